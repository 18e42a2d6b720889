/*
 * Turns clicks on a habit row into calls on the tracker. The row's name is parsed into a habit
 * index, which goes to the completion dialog together with the clicked column, or is stored as the
 * habit to edit before the details panel is filled and shown. A row keeps no pointer to its habit
 * or to the tracker, so its name must match the habit's position in the saved list.
 */
#include "habits/habit_item_prefab.h"

#include <charconv>
#include <string>

#include "core/game.h"
#include "habits/habit_tracker.h"
#include "habits/habit_tracker_paths.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

void HabitItemPrefab::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<HabitItemPrefab>("HabitItemPrefab");
  registry.Register("HabitItemPrefab.HabitCompleteClick", &HabitItemPrefab::HabitCompleteClick);
  registry.Register("HabitItemPrefab.HabitNameMoreOptions", &HabitItemPrefab::HabitNameMoreOptions);
}

std::optional<std::size_t> HabitItemPrefab::RowIndex(const GameObject& row) {
  const std::string& name = row.Name();
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  // Parsing stops at the first character that is no digit: "3x" reads 3 but ends early and is
  // refused. An empty name and "-1" fail outright.
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return index;
}

GameObject* HabitItemPrefab::FindLiveRow(const GameObject& content, std::size_t index) {
  const std::string name = std::to_string(index);
  // After a rebuild, an old and a new row can share a name until the frame ends.
  for (const auto& row : content.Children())
    if (row->Name() == name && !row->IsPendingDestroy()) return row.get();
  return nullptr;
}

HabitTracker& HabitItemPrefab::Tracker() const {
  return GetScene().Find(habit_tracker_paths::PANEL).Get<HabitTracker>();
}

// The argument is the day's column; the habit comes from the row's name.
void HabitItemPrefab::HabitCompleteClick(int index) {
  const auto row = RowIndex(Object());
  if (!row) {
    GetServices().log.Write("HabitCompleteClick catched: row " + Object().Name() + " is no habit index");
    return;
  }
  const std::string& habitName = Object().Find(habit_tracker_paths::ROW_HABIT_NAME).Get<platform::Text>().text;
  Tracker().ShowCompletionDialog(static_cast<int>(*row), index, habitName);
}

void HabitItemPrefab::HabitNameMoreOptions() {
  game::PlayClickAudio();
  const auto row = RowIndex(Object());
  if (!row) {
    GetServices().log.Write("HabitNameMoreOptions catched: row " + Object().Name() + " is no habit index");
    return;
  }
  // Stored first, because PopulateExistingHabitDetails reads it to choose the habit.
  HabitTracker::recentHabitItemIndexTouched = static_cast<int>(*row);
  HabitTracker& tracker = Tracker();
  tracker.PopulateExistingHabitDetails();
  tracker.Object().Find(habit_tracker_paths::EXISTING_HABIT_DETAILS).SetActive(true);
}

}  // namespace tidewell
