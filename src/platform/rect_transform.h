// Placement of an object: the offset of its pivot from its parent's anchor
// point (canvas units, y up), its size, z rotation and scale. Anchor and pivot
// are fractions of the parent's and the object's own rectangle (0 left or
// bottom, 1 right or top); both default to the centre.
#pragma once

#include "platform/component.h"
#include "platform/geometry.h"

namespace tidewell::platform {

class RectTransform final : public Cloneable<RectTransform> {
 public:
  std::string_view TypeName() const override { return "rect"; }

  Vec2 localPosition;
  Vec2 size{100, 100};
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
  bool stretch = false;  // fills its parent's rectangle; size is then ignored
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  bool mask = false;     // children are drawn only inside its rectangle
  bool drawnOnTop = false;  // drawn, and hit, after its siblings: a row being dragged
};

}  // namespace tidewell::platform
