/*
 * Turns positions relative to a parent into canvas positions and back by walking up the parents;
 * their rotation does not turn the offsets.
 */
#include "platform/canvas_position.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"

namespace tidewell::platform {

Vec2 CanvasPosition(const GameObject& object) {
  Vec2 position;
  // The root's own position is left out: under a root at (400, 300), a child at (10, 20) gives
  // (10, 20).
  for (const GameObject* o = &object; o && o->Parent(); o = o->Parent())
    if (const auto* rect = o->GetComponent<RectTransform>()) position = position + rect->localPosition;
  return position;
}

void SetCanvasPosition(GameObject& object, Vec2 position) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  const Vec2 parent = object.Parent() ? CanvasPosition(*object.Parent()) : Vec2{};
  rect->localPosition = position - parent;
}

float CanvasRotation(const GameObject& object) {
  float rotation = 0;
  // Unlike in CanvasPosition, the root counts here too.
  for (const GameObject* o = &object; o; o = o->Parent())
    if (const auto* rect = o->GetComponent<RectTransform>()) rotation += rect->rotation;
  return rotation;
}

}  // namespace tidewell::platform
