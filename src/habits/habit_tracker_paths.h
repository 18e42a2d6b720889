// The habit tracker panel and the parts of it that several of its files use.
#pragma once

#include "core/game.h"
#include "platform/screen_path.h"

namespace tidewell::habit_tracker_paths {

extern const platform::ScreenPath PANEL;
extern const platform::ScreenPath CONFIRM_HABIT_COMPLETED;
extern const platform::ScreenPath ADD_HABIT;
extern const platform::ScreenPath EXISTING_HABIT_DETAILS;
extern const platform::ScreenPath HABIT_ITEM_PREFAB;
extern const platform::ScreenPath REORDER_LIST_ITEM_PREFAB;
// In a row of the week view (a copy of the template) and of the reorder list.
extern const platform::ScreenPath ROW_HABIT_NAME;
extern const platform::ScreenPath REORDER_ROW_HABIT_NAME;
// The row's day dots "0dot" to "6dot" and marks "0check" to "6check".
extern const platform::ScreenPath ROW_CHECKLIST;

}  // namespace tidewell::habit_tracker_paths
