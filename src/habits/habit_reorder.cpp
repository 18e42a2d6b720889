// The reorder popup "ReorderList": one row per habit, dragged into a new order.
#include <algorithm>
#include <string>

#include "core/game.h"
#include "habits/habit_tracker.h"
#include "habits/habit_tracker_paths.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;

namespace {

// Also the distance between the centres of neighbouring rows.
constexpr float REORDER_ROW_HEIGHT = 100;
constexpr float REORDER_LIST_WIDTH = 968;
// The content never gets shorter than this; it sets the height for up to 12 rows (1200), and from
// 13 rows (1300) the rows do.
constexpr float REORDER_LIST_MIN_HEIGHT = 1268.994f;

}  // namespace

void HabitTracker::ToggleReorderListPopup() {
  reorderList->SetActive(!reorderList->ActiveSelf());
  // Closing neither rebuilds the rows nor plays the sound.
  if (!reorderList->ActiveSelf()) return;
  RefreshReorderList();
  game::PlayClickAudio();
}

void HabitTracker::RefreshReorderList() {
  platform::Scene& scene = GetScene();
  // All rows are replaced, not reused. Destroyed rows can remain among the children for a while,
  // which is why UpdateReorderList skips those pending destruction.
  for (const auto& row : reorderListContent->Children()) scene.Destroy(*row);
  const auto& habitList = game::SavedGame().habitList;
  const float rows = static_cast<float>(habitList.size());
  const float height = std::max(REORDER_ROW_HEIGHT * rows, REORDER_LIST_MIN_HEIGHT);
  reorderListContent->Get<platform::RectTransform>().size = {REORDER_LIST_WIDTH, height};
  RealignScrollContent(*reorderListContent);
  // Rows hang from the content's top edge; positions are centre offsets.
  const float top = height / 2 - REORDER_ROW_HEIGHT / 2;
  for (std::size_t k = 0; k < habitList.size(); ++k) {
    GameObject& row = scene.Instantiate(*reorderListItemPrefab, *reorderListContent);
    // The name carries the habit's index in the saved list; UpdateReorderList turns it back into
    // that index after a drag.
    row.SetName(std::to_string(k));
    row.Get<platform::RectTransform>().localPosition = {0, top - REORDER_ROW_HEIGHT * static_cast<float>(k)};
    row.Find(habit_tracker_paths::REORDER_ROW_HABIT_NAME).Get<platform::Text>().text = habitList[k].name;
    row.SetActive(true);
  }
}

void HabitTracker::UpdateReorderList() {
  std::vector<habits::ReorderRow> rows;
  for (const auto& row : reorderListContent->Children())
    if (!row->IsPendingDestroy()) rows.push_back({row->Name(), row->Get<platform::RectTransform>().localPosition.y});
  auto& habitList = game::SavedGame().habitList;
  // The order comes from the rows' heights alone, highest first, whatever their order among the
  // children.
  const auto order = habits::ReorderedIndices(std::move(rows), habitList.size());
  // The saved list is untouched so far, so redrawing the rows from it drops the drag.
  if (!order) {
    Services().log.Write("UpdateReorderList catched: the rows do not match the habit list");
    RefreshReorderList();
    return;
  }
  std::vector<HabitItem> reordered;
  reordered.reserve(habitList.size());
  // Moving out of the old list is sound because the order holds each index exactly once, so no
  // habit is taken twice or lost.
  for (std::size_t index : *order) reordered.push_back(std::move(habitList[index]));
  habitList = std::move(reordered);
  game::Save("Saving Reordered Habit List");
  // Both lists name their rows by index, and those indices have just changed meaning, so both are
  // rebuilt.
  RefreshReorderList();
  GenerateHabitTracker();
}

}  // namespace tidewell
