// The drawn components: texts and images.
#pragma once

#include <string>

#include "platform/color.h"
#include "platform/component.h"

namespace tidewell::platform {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

class Text final : public Cloneable<Text> {
 public:
  std::string_view TypeName() const override { return "text"; }

  std::string text;
  Color color{0, 0, 0, 255};
  float fontSize = 36;
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  bool bold = false;
  // The most lines drawn; a text that wraps into more ends its last line with "…" (a word too long
  // for a line breaks anywhere). 0: no limit.
  int maxLines = 0;
  float outlineSize = 0;  // 0: no outline
  Color outlineColor{0, 0, 0, 255};
  bool enabled = true;
};

class Image final : public Cloneable<Image> {
 public:
  std::string_view TypeName() const override { return "image"; }

  std::string sprite;  // file under assets/images/ without extension; empty: a flat shape
  Color color;
  float cornerRadius = 0;  // rounds a flat shape
  // Cards: a line along a flat shape's border and a soft shadow round it, in canvas units; 0 draws none.
  float edgeWidth = 0;
  Color edgeColor;
  float shadowReach = 0;
  Color shadowColor{0, 0, 0, 64};  // its darkest part, next to the shape
  bool enabled = true;
  bool catchesPointer = true;  // false: a light laid over the screen that taps go through
};

}  // namespace tidewell::platform
