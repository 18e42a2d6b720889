/*
 * Turns a scene's object tree into a flat list of canvas placements by walking it depth first,
 * parents before children. LayOut places each root against the canvas, then LayOutSubtree hands
 * placement, clip and opacity down by value, so what one branch changes never reaches its
 * siblings. PlaceChild does the geometry of each step. The list holds raw pointers into the scene,
 * so it must not outlive those objects.
 */
#include "platform/desktop/scene_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/controls.h"
#include "platform/desktop/canvas_view.h"
#include "platform/game_object.h"
#include "platform/motion.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell::platform::desktop {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Grows from the centre over the four turned corners, so a mirrored (negative) extent still gives
// an ordered box. A 200 by 100 rectangle turned 90 degrees yields a box 100 wide and 200 high.
Box BoundingBox(const Placement& placement) {
  const Vec2 half{placement.Extent().x / 2, placement.Extent().y / 2};
  Box box{placement.centre.x, placement.centre.y, placement.centre.x, placement.centre.y};
  for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
    const Vec2 p = placement.centre + Rotate(corner, placement.rotation);
    box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
  }
  return box;
}

void LayOutSubtree(GameObject& object, Placement placement, std::optional<Box> clip, float opacity,
                   LayoutFor purpose, std::vector<LaidOutObject>& out) {
  if (const auto* motion = object.GetComponent<Motion>(); motion && purpose == LayoutFor::Drawing) {
    placement.scale = {placement.scale.x * motion->ShownScale(), placement.scale.y * motion->ShownScale()};
    opacity *= motion->ShownAlpha();
  }
  // Recorded before the clip narrows: a scroll view or mask is cut only by its ancestors, its
  // children by it as well.
  out.push_back({&object, placement, clip, opacity});
  const auto* rect = object.GetComponent<RectTransform>();
  if (object.GetComponent<ScrollView>() || (rect && rect->mask)) {
    const Box viewport = BoundingBox(placement);
    clip = clip ? clip->Intersect(viewport) : viewport;
  }
  for (const auto& child : object.Children())
    if (child->ActiveSelf())
      LayOutSubtree(*child, PlaceChild(placement, child->GetComponent<RectTransform>()), clip, opacity, purpose, out);
}

}  // namespace

bool Placement::Contains(Vec2 point) const {
  // Turning the point back lets the test run along the rectangle's own axes; edges count as
  // inside.
  const Vec2 local = Rotate(point - centre, -rotation);
  const Vec2 extent = Extent();
  return std::abs(local.x) <= std::abs(extent.x) / 2 && std::abs(local.y) <= std::abs(extent.y) / 2;
}

// Boxes that don't overlap give left > right or bottom > top, which contains no point.
Box Box::Intersect(const Box& other) const {
  return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
          std::min(top, other.top)};
}

Placement PlaceChild(const Placement& parent, const RectTransform* rect) {
  if (!rect) return parent;
  Placement child;
  // Sizes stay unscaled here. With a parent 400 wide, anchor and pivot 0, position 10 and a child
  // 100 wide at scale 1, local x is 10 - 200 + 50 = -140, putting the child's left edge 10 inside
  // the parent's.
  child.size = rect->stretch ? parent.size : rect->size;
  // From the parent's anchor point to this object's pivot, then on to its centre.
  const Vec2 local{rect->localPosition.x + (rect->anchor.x - 0.5f) * parent.size.x +
                       (0.5f - rect->pivot.x) * child.size.x * rect->scale.x,
                   rect->localPosition.y + (rect->anchor.y - 0.5f) * parent.size.y +
                       (0.5f - rect->pivot.y) * child.size.y * rect->scale.y};
  const Vec2 offset{local.x * parent.scale.x, local.y * parent.scale.y};
  child.centre = parent.centre + Rotate(offset, parent.rotation);
  child.scale = {parent.scale.x * rect->scale.x, parent.scale.y * rect->scale.y};
  child.rotation = parent.rotation + rect->rotation;
  return child;
}

std::vector<LaidOutObject> LayOut(const Scene& scene, LayoutFor purpose) {
  std::vector<LaidOutObject> out;
  for (const auto& root : scene.Roots()) {
    const auto* rect = root->GetComponent<RectTransform>();
    // A root without a rect drops its whole subtree, unlike a child without one.
    if (!rect || !root->ActiveSelf()) continue;
    // A root's rect is placed on the canvas as if the canvas were its parent.
    const Placement canvas{{0, 0}, {CANVAS_WIDTH, CANVAS_HEIGHT}};
    LayOutSubtree(*root, PlaceChild(canvas, rect), std::nullopt, 1, purpose, out);
  }
  return out;
}

}  // namespace tidewell::platform::desktop
