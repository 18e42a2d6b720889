#include "habits/reorder_list_item_prefab.h"

#include "habits/habit_tracker.h"
#include "habits/habit_tracker_paths.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell {

using platform::GameObject;

namespace {

// Canvas position of an object's centre: the sum of the offsets up to the root.
platform::Vec2 CanvasPosition(const GameObject& object) {
  platform::Vec2 position;
  for (const GameObject* o = &object; o && o->Parent(); o = o->Parent())
    if (const auto* rect = o->GetComponent<platform::RectTransform>()) position = position + rect->localPosition;
  return position;
}

}  // namespace

void ReorderListItemPrefab::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<ReorderListItemPrefab>("ReorderListItemPrefab");
}

void ReorderListItemPrefab::OnDrag(const platform::PointerEvent& event) {
  GameObject* row = Object().Parent();
  if (!row || !row->Parent()) return;
  auto& rect = row->Get<platform::RectTransform>();
  const float parentY = CanvasPosition(*row->Parent()).y;
  rect.localPosition = {rect.localPosition.x, event.position.y + POINTER_OFFSET_Y - parentY};
}

void ReorderListItemPrefab::OnEndDrag(const platform::PointerEvent&) {
  GetScene().Find(habit_tracker_paths::PANEL).Get<HabitTracker>().UpdateReorderList();
}

}  // namespace tidewell
