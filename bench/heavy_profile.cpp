// Writes a profile folder holding the heavy saved game (years of habits,
// notes, moods and items), past the first-run prompts, for measuring the
// desktop app on it: heavy_profile DIR. Its items are the store's own room
// items and placeables, so the main screen shows them rather than a report
// of unknown ones; the pet wears nothing, so it blinks as it does by default.
#include <filesystem>
#include <iostream>

#include <vector>

#include "core/state.h"
#include "platform/json_record.h"
#include "platform/profile_files.h"
#include "platform/sqlite_preferences.h"
#include "pet/store_catalogue.h"
#include "support/heavy_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: heavy_profile DIR\n";
    return 2;
  }
  const std::filesystem::path profile = argv[1];
  std::filesystem::create_directories(profile);
  tidewell::State state = tidewell::testing::HeavyRecord();
  state.finishedTutorial = true;
  state.askedBunnyName = true;
  state.askedWeekPreference = true;
  state.announcement = 45;
  std::vector<const tidewell::StoreItem*> rows;
  for (const tidewell::StoreItem& row : tidewell::Store::storeInventory())
    if (!row.isBunnyCostume) rows.push_back(&row);
  for (std::size_t i = 0; i < state.ownedItems.size(); ++i) {
    tidewell::OwnedItem& item = state.ownedItems[i];
    const tidewell::StoreItem& row = *rows[i * 7 % rows.size()];
    item.id = row.id;
    item.category = row.category;
    item.multipleUnlockableGroup = row.multipleUnlockableGroup;
    item.isSingleUnlockable = row.isSingleUnlockable;
    item.isMultipleUnlockable = row.isMultipleUnlockable;
    item.isDraggable = row.isDraggable;
  }
  tidewell::platform::SqlitePreferences preferences(tidewell::platform::ProfileFiles(profile).Preferences());
  preferences.SetString("STATE", tidewell::platform::WriteJson(state));
  preferences.Flush();
  return 0;
}
