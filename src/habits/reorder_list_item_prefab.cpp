/*
 * Passes pointer drags on a reorder handle to its parent row and, at the drop, has the habit
 * tracker update its order.
 */
#include "habits/reorder_list_item_prefab.h"

#include "habits/habit_tracker.h"
#include "habits/habit_tracker_paths.h"
#include "habits/row_drag.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"

namespace tidewell {

using platform::GameObject;

void ReorderListItemPrefab::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<ReorderListItemPrefab>("ReorderListItemPrefab");
}

void ReorderListItemPrefab::OnDrag(const platform::PointerEvent& event) {
  // The handle is a child of the row, so the parent is what moves; a handle without a parent
  // ignores the drag.
  if (GameObject* row = Object().Parent()) habits::DragRowToPointer(*row, event.position);
}

void ReorderListItemPrefab::OnEndDrag(const platform::PointerEvent&) {
  GetScene().Find(habit_tracker_paths::PANEL).Get<HabitTracker>().UpdateReorderList();
}

}  // namespace tidewell
