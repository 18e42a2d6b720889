/*
 * Answers questions about a clicker level by comparing it with fixed limits or by scanning a
 * constant table, so the results depend on the arguments alone. A band scan takes the first row
 * whose maxLevel is not below the level, which means the rows must stay in ascending order. The
 * room limits drive cleaning, unlocking and carrots together, while the bar and tool tables hold
 * their own numbers and do not follow a changed limit.
 */
#include "core/clicker_rules.h"

#include <algorithm>
#include <array>
#include <climits>

namespace tidewell {

namespace {

constexpr std::array<std::string_view, ROOM_COUNT> ROOM_OBJECT_NAMES{"Bedroom", "Garden", "Kitchen", "LivingRoom"};

constexpr std::array<std::string_view, 8> TOOLS{"bin", "duster", "scrub", "trashbag", "rake", "shovel", "seedbag",
                                                "spray"};

struct BarBand {
  int maxLevel;
  int low;
  int high;
};
// maxLevel is inclusive: level 15 uses the first row and level 16 the second.
constexpr std::array BAR_BANDS{
    BarBand{15, 40, 70},    BarBand{25, 60, 90},    BarBand{50, 100, 150}, BarBand{75, 120, 170},
    BarBand{99, 140, 190},  BarBand{125, 200, 300}, BarBand{150, 300, 400}, BarBand{175, 400, 500},
    BarBand{199, 500, 600},
};
constexpr BarBand OTHER_LEVELS{INT_MAX, 1000, 1100};  // level 0, and 200 on

// The tool of each level up to 99, by ranges of levels.
struct ToolBand {
  int maxLevel;
  std::string_view tool;
};
constexpr std::array TOOL_BANDS{
    ToolBand{17, "bin"},      ToolBand{18, "duster"},   ToolBand{21, "scrub"},    ToolBand{25, "duster"},
    ToolBand{26, "trashbag"}, ToolBand{28, "rake"},     ToolBand{34, "shovel"},   ToolBand{38, "seedbag"},
    ToolBand{42, "trashbag"}, ToolBand{50, "rake"},     ToolBand{58, "scrub"},    ToolBand{59, "trashbag"},
    ToolBand{72, "scrub"},    ToolBand{73, "trashbag"}, ToolBand{74, "scrub"},    ToolBand{75, "trashbag"},
    ToolBand{76, "bin"},      ToolBand{77, "duster"},   ToolBand{78, "scrub"},    ToolBand{79, "spray"},
    ToolBand{80, "scrub"},    ToolBand{81, "bin"},      ToolBand{82, "trashbag"}, ToolBand{84, "scrub"},
    ToolBand{85, "duster"},   ToolBand{86, "scrub"},    ToolBand{87, "spray"},    ToolBand{88, "trashbag"},
    ToolBand{89, "scrub"},    ToolBand{90, "bin"},      ToolBand{91, "trashbag"}, ToolBand{92, "scrub"},
    ToolBand{93, "trashbag"}, ToolBand{94, "bin"},      ToolBand{96, "scrub"},    ToolBand{97, "trashbag"},
    ToolBand{98, "scrub"},    ToolBand{99, "bin"},
};
constexpr std::string_view TOOL_AFTER_99 = "trashbag";

// The seed rows end with the garden's levels, at 50; the INT_MAX rows have no upper end.
constexpr std::array FURNITURE{
    LevelFurniture{"Bedroom", "shoerack", 24, INT_MAX},
    LevelFurniture{"Bedroom", "hangingclothes", 21, INT_MAX},
    LevelFurniture{"Garden", "seeds/seeds0", 36, GARDEN_MAXLEVEL},
    LevelFurniture{"Garden", "seeds/seeds1", 37, GARDEN_MAXLEVEL},
    LevelFurniture{"Garden", "seeds/seeds2", 38, GARDEN_MAXLEVEL},
    LevelFurniture{"Garden", "seeds/seeds3", 39, GARDEN_MAXLEVEL},
    LevelFurniture{"Kitchen", "leftshelfkitchenware", 72, INT_MAX},
    LevelFurniture{"Kitchen", "leftcounterpantry", 73, INT_MAX},
};

// More habits make for longer bars.
int BarMultiplier(int habitCount) { return habitCount < 4 ? 1 : habitCount <= 15 ? 3 : 5; }

}  // namespace

// A room outside 0 to 3 makes at() throw std::out_of_range; a negative one turns into a huge index
// and throws too.
std::string_view RoomObjectName(int room) { return ROOM_OBJECT_NAMES.at(static_cast<std::size_t>(room)); }

int CleaningRoomForLevel(int level) {
  // From 100 on the rooms take turns: 100 gives room 0, 101 gives 1, and 104 is back at 0. Below
  // that the level doubles as the item number.
  if (level >= LIVINGROOM_MAXLEVEL) return level % ROOM_COUNT;
  return RoomOfDirtyItem(level);
}

int RoomOfDirtyItem(int item) {
  if (item <= BEDROOM_MAXLEVEL) return 0;
  if (item <= GARDEN_MAXLEVEL) return 1;
  if (item <= KITCHEN_MAXLEVEL) return 2;
  return 3;
}

bool RoomUnlockedAtLevel(int room, int level) { return level >= RoomUnlockLevel(room); }

int RoomUnlockLevel(int room) {
  // INT_MIN keeps RoomUnlockedAtLevel true for room 0 at any level, even a negative one; room 1
  // opens at 26.
  constexpr std::array<int, ROOM_COUNT> FIRST_OPEN_LEVEL{INT_MIN, BEDROOM_MAXLEVEL + 1, GARDEN_MAXLEVEL + 1,
                                                         KITCHEN_MAXLEVEL + 1};
  return FIRST_OPEN_LEVEL.at(static_cast<std::size_t>(room));
}

// Only the upper bound grows with the habit count, so more habits widen the range instead of
// shifting it. Level 30 with 5 habits finds the band 100 to 150, multiplies by 3 and returns {100,
// 450}.
IntRange ClickerBarRange(int level, int habitCount) {
  BarBand band = OTHER_LEVELS;
  // Without this test a level of 0 or less would match the first band instead of keeping
  // OTHER_LEVELS.
  if (level >= 1) {
    const auto it = std::ranges::find_if(BAR_BANDS, [level](const BarBand& b) { return level <= b.maxLevel; });
    if (it != BAR_BANDS.end()) band = *it;
  }
  return {band.low, band.high * BarMultiplier(habitCount)};
}

double ClickerStepPeriod(int clickerBarMax) { return clickerBarMax > 200 ? 0.001 : 0.01; }

// Level 19 passes the rows ending at 17 and 18 and stops at 21, "scrub". Levels below 1 get the
// first row's "bin".
std::string_view ClickerToolForLevel(int level) {
  const auto it = std::ranges::find_if(TOOL_BANDS, [level](const ToolBand& b) { return level <= b.maxLevel; });
  return it == TOOL_BANDS.end() ? TOOL_AFTER_99 : it->tool;
}

std::span<const std::string_view> ClickerTools() { return TOOLS; }

IntRange LevelUpCarrotRange(int level) {
  // Must come first, because level 100 also fits the next range. The upper bound is exclusive, so
  // {200, 201} pays exactly 200.
  if (IsRoomUnlockLevel(level)) return {200, 201};
  if (level >= 1 && level <= LIVINGROOM_MAXLEVEL) return {50, 76};
  if (level >= LIVINGROOM_MAXLEVEL + 1) return {75, 126};
  return {0, 0};
}

bool IsRoomUnlockLevel(int level) {
  return level == BEDROOM_MAXLEVEL + 1 || level == GARDEN_MAXLEVEL + 1 || level == KITCHEN_MAXLEVEL + 1 ||
         level == LIVINGROOM_MAXLEVEL;
}

bool ShowsChangeRoomTutorial(int level) {
  // Level 100 is left out although it pays the unlock bonus, as no further room opens there.
  return level == BEDROOM_MAXLEVEL + 1 || level == GARDEN_MAXLEVEL + 1 || level == KITCHEN_MAXLEVEL + 1;
}

bool IsMilestoneLevel(int level) { return level >= 200 && level <= 1000 && level % 100 == 0; }

std::span<const LevelFurniture> LevelFurnitureTable() { return FURNITURE; }

}  // namespace tidewell
