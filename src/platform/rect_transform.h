// Placement of an object: the offset of its centre from its parent's centre
// (canvas units, y up), its size, z rotation and scale.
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
  bool mask = false;     // children are drawn only inside its rectangle
};

}  // namespace tidewell::platform
