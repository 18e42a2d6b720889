/*
 * Checks the daily luck in three stages: drawing amounts and a prize from random numbers, paying
 * the draw into the state, and deciding from a stored time stamp whether a new day has begun. The
 * draw is fed scripted numbers, which makes rare wins repeatable. Paying may change the draw as
 * well as the state, and the window check may rewrite the stamp, so the tests look at those
 * arguments afterwards too.
 */
#include "core/daily_luck.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripted_random.h"

namespace tidewell::testing {
namespace {

using platform::DateTime;

// The draw asks, in order: energy, carrots, the real draw, lucky energy, lucky
// carrots, jackpot energy, jackpot carrots, the skin; a "1 in N" chance wins
// on 0 and is followed by its amount.
TEST(DailyLuckDraw, ASeededTableOfDraws) {
  struct Case {
    const char* name;
    std::vector<int> ranges;
    float real;
    DailyLuckDraw expected;
  };
  // In "lucky energy" the 0 wins and the 480 after it replaces the 50 drawn first; the remaining
  // 1s all lose. In the jackpot row energy wins twice, and the later 4999 replaces the lucky 400.
  // The last row has a real draw high enough for an extra try, but the skin's 0 decides the prize.
  const Case cases[] = {
      {"ordinary", {60, 55, 1, 1, 1, 1, 1}, 0.5f, {60, 55, ""}},
      {"lucky energy", {50, 70, 0, 480, 1, 1, 1, 1}, 0.1f, {480, 70, ""}},
      {"lucky carrots", {50, 70, 1, 0, 333, 1, 1, 1}, 0.1f, {50, 333, ""}},
      {"jackpot beats lucky", {50, 50, 0, 400, 1, 0, 4999, 0, 9999, 1}, 0.2f, {4999, 9999, ""}},
      {"extra try at exactly 0.85", {50, 50, 1, 1, 1, 1, 1}, 0.85f, {50, 50, "extraTry"}},
      {"just under is none", {50, 50, 1, 1, 1, 1, 1}, 0.8499f, {50, 50, ""}},
      {"the skin beats the extra try", {70, 70, 1, 1, 1, 1, 0}, 1.0f, {70, 70, "rareSkin"}},
  };
  for (const Case& c : cases) {
    platform::ScriptedRandom random;
    for (int value : c.ranges) random.QueueRange(value);
    random.QueueValue01(c.real);
    const DailyLuckDraw draw = DrawDailyLuck(random);
    EXPECT_EQ(draw.coins, c.expected.coins) << c.name;
    EXPECT_EQ(draw.carrots, c.expected.carrots) << c.name;
    EXPECT_EQ(draw.prize, c.expected.prize) << c.name;
    // Numbers left over mean that a chance was not asked, or that a win did not go on to draw its
    // amount.
    EXPECT_TRUE(random.QueuesEmpty()) << c.name << ": the draw asked for fewer numbers than the table gives";
  }
}

TEST(DailyLuckDraw, AmountsAreInclusiveRanges) {
  platform::ScriptedRandom random;
  // Each chance then gets 1 instead of the winning 0, so no amount follows and exactly seven calls
  // are recorded.
  random.SetRangeFallbackOffset(1);  // no chance wins
  (void)DrawDailyLuck(random);
  // The recorded upper ends are exclusive: {50, 71} gives 50 to 70 inclusive, {0, 40} is a chance
  // of 1 in 40 and {0, 2000} one of 1 in 2000.
  const std::vector<std::pair<int, int>> expected{{50, 71},  {50, 71},  {0, 40},  {0, 40},
                                                  {0, 2000}, {0, 2000}, {0, 2000}};
  EXPECT_EQ(random.RangeCalls(), expected);
}

TEST(DailyLuckDraw, PayingCountsCapsHealthAndGivesTheSkinOnce) {
  struct Case {
    const char* name;
    int watchedBefore;
    int healthBefore;
    bool ownsSkin;
    std::string prize;
    int watchedAfter;
    int healthAfter;
    std::string prizeAfter;
    std::size_t ownedAfter;
  };
  // Each payment adds 2 health up to the cap of 100. An extra try still pays in full but leaves
  // the count of watched ads alone. A skin that is already owned clears the prize and adds no
  // second item.
  const Case cases[] = {
      {"ordinary", 0, 50, false, "", 1, 52, "", 0},
      {"health 99 stops at 100", 1, 99, false, "", 2, 100, "", 0},
      {"health 100 stays", 2, 100, false, "", 3, 100, "", 0},
      {"an extra try does not count", 2, 40, false, "extraTry", 2, 42, "extraTry", 0},
      {"the skin, first time", 0, 40, false, "rareSkin", 1, 42, "rareSkin", 1},
      {"the skin again is no prize", 0, 40, true, "rareSkin", 1, 42, "", 1},
  };
  for (const Case& c : cases) {
    State state;
    state.dailyLuckRewardAdsWatched = c.watchedBefore;
    state.health = c.healthBefore;
    state.coins = 10;
    state.carrots = 20;
    if (c.ownsSkin) {
      // This item is left without a category, so the check below can tell it from one that the
      // payment added.
      OwnedItem won;
      won.isBunnyCostume = true;
      won.id = RARE_SKIN_ID;
      state.ownedItems.push_back(won);
    }
    DailyLuckDraw draw{55, 66, c.prize};
    // The result is false only for the skin already owned; an ordinary draw without a prize still
    // returns true.
    EXPECT_EQ(ApplyDailyLuckDraw(state, draw), !c.ownsSkin) << c.name;
    EXPECT_EQ(state.dailyLuckRewardAdsWatched, c.watchedAfter) << c.name;
    EXPECT_EQ(state.health, c.healthAfter) << c.name;
    EXPECT_EQ(state.coins, 65) << c.name;
    EXPECT_EQ(state.carrots, 86) << c.name;
    EXPECT_EQ(draw.prize, c.prizeAfter) << c.name;
    ASSERT_EQ(state.ownedItems.size(), c.ownedAfter) << c.name;
    if (c.ownedAfter == 1) {
      const OwnedItem& skin = state.ownedItems.front();
      EXPECT_TRUE(skin.isBunnyCostume);
      EXPECT_EQ(skin.bunnyCostumeCategory, c.ownsSkin ? "" : "skin");
      EXPECT_FALSE(skin.visible) << "the user puts it on in the store";
    }
  }
}

TEST(DailyLuckWindow, TheWindowIsTheCalendarDay) {
  // Five minutes past midnight separates calendar days from elapsed time: the stamp at 23:59 is
  // only six minutes old yet counts as a new day. The stamp from last year has the same day and
  // month, so the year must be compared too.
  const DateTime now = *DateTime::FromCivil(2026, 12, 26, 0, 5);
  struct Case {
    const char* name;
    std::string stamp;
    DailyLuckWindow expected;
  };
  const Case cases[] = {
      {"never", "0", DailyLuckWindow::FIRST_TIME},
      {"earlier today", platform::TickStamp(*DateTime::FromCivil(2026, 12, 26, 0, 1)), DailyLuckWindow::SAME_DAY},
      {"a minute before midnight", platform::TickStamp(*DateTime::FromCivil(2026, 12, 25, 23, 59)),
       DailyLuckWindow::NEW_DAY},
      {"last year", platform::TickStamp(*DateTime::FromCivil(2025, 12, 26, 0, 1)), DailyLuckWindow::NEW_DAY},
      {"not a stamp", "26/12/2026 09:30", DailyLuckWindow::UNREADABLE},
      {"empty", "", DailyLuckWindow::UNREADABLE},
      {"later today is the future", platform::TickStamp(*DateTime::FromCivil(2026, 12, 26, 9, 0)),
       DailyLuckWindow::UNREADABLE},
  };
  for (const Case& c : cases) {
    // The check takes the stamp by reference and may overwrite it, so each case works on a copy
    // and keeps the original for comparison.
    std::string stamp = c.stamp;
    EXPECT_EQ(CheckDailyLuckWindow(stamp, now), c.expected) << c.name;
    // Every outcome except SAME_DAY moves the stamp to now. An unreadable or future stamp is
    // therefore replaced, and does not stay unreadable on the next check.
    EXPECT_EQ(stamp, c.expected == DailyLuckWindow::SAME_DAY ? c.stamp : platform::TickStamp(now)) << c.name;
  }
}

TEST(DailyLuckWindow, TriesLeftNeverGoesBelowZero) {
  // The last row has 7 watched against a limit of 3, where plain subtraction would give -4.
  const std::pair<int, std::string> cases[] = {{0, "3 left"}, {2, "1 left"}, {3, "0 left"}, {7, "0 left"}};
  for (const auto& [watched, text] : cases) EXPECT_EQ(TriesLeftText(watched, 3), text) << watched;
}

}  // namespace
}  // namespace tidewell::testing
