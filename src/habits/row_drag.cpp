#include "habits/row_drag.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"

namespace tidewell::habits {

namespace {

// Canvas position of an object's centre: the sum of the offsets up to the root.
platform::Vec2 CanvasPosition(const platform::GameObject& object) {
  platform::Vec2 position;
  for (const platform::GameObject* o = &object; o && o->Parent(); o = o->Parent())
    if (const auto* rect = o->GetComponent<platform::RectTransform>()) position = position + rect->localPosition;
  return position;
}

}  // namespace

void DragRowToPointer(platform::GameObject& row, platform::Vec2 pointer) {
  if (!row.Parent()) return;
  auto& rect = row.Get<platform::RectTransform>();
  const float parentY = CanvasPosition(*row.Parent()).y;
  rect.localPosition = {rect.localPosition.x, pointer.y + DRAG_POINTER_OFFSET_Y - parentY};
}

}  // namespace tidewell::habits
