// The rules of the cleaning clicker as plain functions of the level: which room
// holds the dirty item, the bar sizes, the tool icon, the level-up carrots and
// the rooms and furniture a level unlocks.
#pragma once

#include <span>
#include <string_view>

namespace tidewell {

inline constexpr int BEDROOM_MAXLEVEL = 25;     // last level cleaned in the bedroom
inline constexpr int GARDEN_MAXLEVEL = 50;      // last level cleaned in the garden
inline constexpr int KITCHEN_MAXLEVEL = 75;     // last level cleaned in the kitchen
inline constexpr int LIVINGROOM_MAXLEVEL = 100;  // first level of the rotation through all rooms
inline constexpr int ROOM_COUNT = 4;
inline constexpr int DIRTY_ITEMS_AFTER_100 = 4;  // alternatives per room from level 100 on

// Scene names of the rooms by Main::Rooms value: "Bedroom", "Garden", "Kitchen", "LivingRoom".
std::string_view RoomObjectName(int room);

// The room whose dirty item the level cleans.
int CleaningRoomForLevel(int level);
// The room whose "ITEMSTOCLEAN" holds the dirty item "i" (0 to 99).
int RoomOfDirtyItem(int item);
// Whether the room may be visited at the level (the bedroom always may).
bool RoomUnlockedAtLevel(int room, int level);
// The first level at which the room may be visited (the bedroom: INT_MIN).
int RoomUnlockLevel(int room);

// The bar sizes a level-up to `level` draws from: [low, highExclusive).
struct IntRange {
  int low;
  int highExclusive;
  friend bool operator==(const IntRange&, const IntRange&) = default;
};
IntRange ClickerBarRange(int level, int habitCount);
// Seconds between cleaning steps while the clicker is held.
double ClickerStepPeriod(int clickerBarMax);

// The tool the clicker shows at the level, one of ClickerTools().
std::string_view ClickerToolForLevel(int level);
std::span<const std::string_view> ClickerTools();

// Carrots paid for reaching `level`, drawn from [low, highExclusive) ({0, 0}: none).
IntRange LevelUpCarrotRange(int level);
// Levels that open a room: a bonus popup, and (26, 51, 76) the change-room hint.
bool IsRoomUnlockLevel(int level);
bool ShowsChangeRoomTutorial(int level);
bool IsMilestoneLevel(int level);

// Room furniture that comes with levels rather than from the store.
struct LevelFurniture {
  std::string_view room;  // scene name of the room
  std::string_view path;  // below the room's "Background"
  int minLevel;           // shown from this level
  int maxLevel;           // up to this level
};
std::span<const LevelFurniture> LevelFurnitureTable();

}  // namespace tidewell
