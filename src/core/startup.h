// The calls the core's own steps make into the other subsystems. They are
// defined in startup.cpp, the composition of the game beside Main::Start and
// the one core file that includes habits/ and pet/, so the rest of the core
// stays below them.
#pragma once

#include <optional>
#include <string_view>

namespace tidewell {

struct OwnedItem;

namespace subsystems {

// Store::DisplayOwnedItems: the rooms and the pet made to match the owned items.
void DisplayOwnedItems();
// Store::RandomiseCatPoses and Store::RandomiseDogPoses.
void RandomiseCatPoses();
void RandomiseDogPoses();
// Store::MultipleUnlockableDefaultItemShowHideOptions.
void MultipleUnlockableDefaultItemShowHideOptions(const OwnedItem& unlockableItem, std::string_view action);
// The level that unlocks a catalogue row, by its id; none for an unknown id.
std::optional<int> CatalogueLevelReq(std::string_view id);
// Whether some catalogue row unlocks at exactly this level.
bool CatalogueUnlocksAtLevel(int level);
// SetHabitTimer::habitTimerTimeRemaining: the focus timer's seconds left.
float& FocusTimerRemaining();
// SetHabitTimer::Conclude: the running focus timer ends and completes its habit for today.
void ConcludeFocusTimer();

}  // namespace subsystems
}  // namespace tidewell
