// Where each drawn object of a scene lies on the canvas, in draw order. The
// renderer walks this list forwards and hit testing walks it backwards, so
// both always agree on what is on top.
#pragma once

#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace tidewell::platform {
class GameObject;
class RectTransform;
class Scene;
}  // namespace tidewell::platform

namespace tidewell::platform::desktop {

// An object's rectangle on the canvas: centre, own size, accumulated scale
// and rotation (degrees, counter-clockwise).
struct Placement {
  Vec2 centre;
  Vec2 size;
  Vec2 scale{1, 1};
  float rotation = 0;

  Vec2 Extent() const { return {size.x * scale.x, size.y * scale.y}; }
  bool Contains(Vec2 point) const;
};

// An axis-aligned canvas rectangle (a scroll view's viewport).
struct Box {
  float left, bottom, right, top;
  bool Contains(Vec2 point) const { return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top; }
  Box Intersect(const Box& other) const;
};

struct LaidOutObject {
  GameObject* object;
  Placement placement;
  std::optional<Box> clip;  // set inside scroll views
  float opacity = 1;        // what motions fading it or a parent leave of its colours' alpha
};

// Drawing shows what motions ease (their shown scale and opacity); input goes
// by where everything will be when they end, so a tap during a transition
// acts as if it had ended.
enum class LayoutFor { Input, Drawing };

// The placement of a child under `parent`; an object without a rect shares its parent's.
Placement PlaceChild(const Placement& parent, const RectTransform* rect);

// Active objects under the scene's roots that have a rect, in tree (draw) order.
std::vector<LaidOutObject> LayOut(const Scene& scene, LayoutFor purpose = LayoutFor::Input);

}  // namespace tidewell::platform::desktop
