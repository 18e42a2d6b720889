/*
 * Pins down the clicker's pure rules with tables: which room and tool belong to a level, how long
 * the bar may be, what a level-up pays and how fast the bar steps. The functions are called
 * directly with numbers, so no scene or saved state is involved. Most rows sit on both sides of a
 * boundary, where an off-by-one error would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/clicker_rules.h"

namespace tidewell {
namespace {

// Levels across the room boundaries: the room cleaned, the tool shown, the bar
// sizes a level-up to that level draws from (fewer than 4 habits), the carrots
// it pays and whether each room may be visited.
TEST(ClickerRulesTest, LevelsAcrossTheRoomBoundaries) {
  // The upper end of an IntRange is exclusive, so {200, 201} always gives 200 and {50, 76} gives
  // 50 to 75.
  struct Case {
    int level;
    int room;
    std::string tool;
    IntRange bar;
    IntRange carrots;
    bool gardenOpen;
    bool kitchenOpen;
    bool livingRoomOpen;
  };
  // Rooms change at 26, 51 and 76. From 100 on the room is the level modulo 4: 100 gives 0, 103
  // gives 3, 126 gives 2 and 1101 gives 1. Entering a new band at 26, 51, 76 or 100 pays a fixed
  // 200 carrots, and a room once opened stays open even while another is being cleaned.
  const Case cases[] = {
      {0, 0, "bin", {1000, 1100}, {0, 0}, false, false, false},
      {1, 0, "bin", {40, 70}, {50, 76}, false, false, false},
      {15, 0, "bin", {40, 70}, {50, 76}, false, false, false},
      {16, 0, "bin", {60, 90}, {50, 76}, false, false, false},
      {25, 0, "duster", {60, 90}, {50, 76}, false, false, false},
      {26, 1, "trashbag", {100, 150}, {200, 201}, true, false, false},
      {50, 1, "rake", {100, 150}, {50, 76}, true, false, false},
      {51, 2, "scrub", {120, 170}, {200, 201}, true, true, false},
      {75, 2, "trashbag", {120, 170}, {50, 76}, true, true, false},
      {76, 3, "bin", {140, 190}, {200, 201}, true, true, true},
      {99, 3, "bin", {140, 190}, {50, 76}, true, true, true},
      {100, 0, "trashbag", {200, 300}, {200, 201}, true, true, true},
      {101, 1, "trashbag", {200, 300}, {75, 126}, true, true, true},
      {102, 2, "trashbag", {200, 300}, {75, 126}, true, true, true},
      {103, 3, "trashbag", {200, 300}, {75, 126}, true, true, true},
      {126, 2, "trashbag", {300, 400}, {75, 126}, true, true, true},
      {199, 3, "trashbag", {500, 600}, {75, 126}, true, true, true},
      {200, 0, "trashbag", {1000, 1100}, {75, 126}, true, true, true},
      {1101, 1, "trashbag", {1000, 1100}, {75, 126}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(CleaningRoomForLevel(c.level), c.room);
    EXPECT_EQ(ClickerToolForLevel(c.level), c.tool);
    EXPECT_EQ(ClickerBarRange(c.level, 1), c.bar);
    EXPECT_EQ(LevelUpCarrotRange(c.level), c.carrots);
    EXPECT_TRUE(RoomUnlockedAtLevel(0, c.level));
    EXPECT_EQ(RoomUnlockedAtLevel(1, c.level), c.gardenOpen);
    EXPECT_EQ(RoomUnlockedAtLevel(2, c.level), c.kitchenOpen);
    EXPECT_EQ(RoomUnlockedAtLevel(3, c.level), c.livingRoomOpen);
  }
}

TEST(ClickerRulesTest, MoreHabitsMakeLongerBars) {
  struct Case {
    int level;
    int habits;
    IntRange bar;
  };
  // Only the upper end grows with the habits. For level 30 it is 150 up to 3 habits, 450 from 4 to
  // 15 and 750 from 16, which is three and five times the base; level 200 with 16 habits likewise
  // goes from 1100 to 5500.
  const Case cases[] = {
      {30, 3, {100, 150}}, {30, 4, {100, 450}}, {30, 15, {100, 450}}, {30, 16, {100, 750}}, {200, 16, {1000, 5500}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClickerBarRange(c.level, c.habits), c.bar) << c.level << " with " << c.habits << " habits";
}

TEST(ClickerRulesTest, ToolIconsOfTheLivingRoom) {
  // The living room switches tools nearly every level.
  const std::string expected[] = {"bin",   "duster", "scrub",    "spray", "scrub",    "bin",      "trashbag",
                                  "scrub", "scrub",  "duster",   "scrub", "spray",    "trashbag", "scrub",
                                  "bin",   "trashbag", "scrub",  "trashbag", "bin",   "scrub",    "scrub",
                                  "trashbag", "scrub", "bin"};
  for (int level = 76; level <= 99; ++level) EXPECT_EQ(ClickerToolForLevel(level), expected[level - 76]) << level;
  // Every level up to 1000 must yield a name from ClickerTools(), which catches a misspelt or
  // unlisted tool outside the levels spelled out above.
  for (int level = 0; level <= 1000; ++level) {
    const std::string_view tool = ClickerToolForLevel(level);
    EXPECT_NE(std::ranges::find(ClickerTools(), tool), ClickerTools().end()) << level;
  }
}

TEST(ClickerRulesTest, StepsSpeedUpForLongBars) {
  // The limit of 200 belongs to the slow side. At one step per unit, a bar of 200 takes 2 seconds
  // while a bar of 201 takes about 0.2.
  EXPECT_DOUBLE_EQ(ClickerStepPeriod(200), 0.01);
  EXPECT_DOUBLE_EQ(ClickerStepPeriod(201), 0.001);
}

TEST(ClickerRulesTest, DirtyItemsLieInTheRoomOfTheirBand) {
  // Both ends of each band are listed, since the item numbers change room at the same points as
  // the levels below 100.
  const std::pair<int, int> cases[] = {{0, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {75, 2}, {76, 3}, {99, 3}};
  for (const auto& [item, room] : cases) EXPECT_EQ(RoomOfDirtyItem(item), room) << item;
}

TEST(ClickerRulesTest, MilestonesAreTheHundredsFrom200To1000) {
  for (int level : {200, 300, 900, 1000}) EXPECT_TRUE(IsMilestoneLevel(level)) << level;
  // 100 and 1100 are hundreds too, but lie just outside the range on either side.
  for (int level : {100, 199, 250, 1100}) EXPECT_FALSE(IsMilestoneLevel(level)) << level;
}

}  // namespace
}  // namespace tidewell
