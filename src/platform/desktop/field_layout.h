// Where the text of an input field sits in its box: the wrapped lines, the
// scroll that keeps the caret in view, the caret and selection boxes, and the
// offset under a point. Pixels from the box's top-left corner; offsets are
// bytes of the laid-out text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/text_painter.h"
#include "platform/geometry.h"
#include "platform/graphics.h"

namespace tidewell::platform::desktop {

class FieldLayout {
 public:
  struct Box {
    float x = 0, y = 0, w = 0, h = 0;
  };
  struct PlacedLine {
    std::size_t begin = 0, end = 0;  // bytes of the text
    float x = 0, y = 0;              // the line's left end and top
  };

  // Lays `text` out in a box of `size` pixels. A text taller than the box is
  // scrolled by `scroll` pixels, moved as little as needed to show the line
  // of `keepInView`.
  FieldLayout(TextPainter& painter, std::string text, const TextStyle& style, VerticalAlignment alignment, Vec2 size,
              float scroll, std::optional<std::size_t> keepInView);

  const std::string& Text() const { return text_; }
  const TextStyle& Style() const { return style_; }
  // How each line is painted: on its own, not wrapped, from its left end.
  TextStyle LineStyle() const {
    TextStyle line = style_;
    line.alignment = HorizontalAlignment::Left;
    line.wrapWidth = 0;
    return line;
  }
  float Scroll() const { return scroll_; }
  float LineHeight() const { return lineHeight_; }

  // The lines inside the box, top first.
  std::vector<PlacedLine> VisibleLines();
  Box CaretBox(std::size_t offset);
  // One box per visible line the range [begin, end) covers.
  std::vector<Box> SelectionBoxes(std::size_t begin, std::size_t end);
  // The character boundary nearest a point of the box.
  std::size_t OffsetAt(Vec2 point);
  // The boundary `lines` lines below (negative: above) `offset`, as near its x
  // as the line allows; the text's ends past the first and last line.
  std::size_t OffsetOnLine(std::size_t offset, int lines);
  // The start or the end of the line holding `offset`.
  std::size_t LineEdge(std::size_t offset, bool end) const;

 private:
  std::size_t LineOf(std::size_t offset) const;
  float LineTop(std::size_t line) const { return top_ + lineHeight_ * static_cast<float>(line) - scroll_; }
  float LineX(std::size_t line);
  float XInLine(std::size_t line, std::size_t offset);
  std::size_t NearestInLine(std::size_t line, float x);

  TextPainter& painter_;
  std::string text_;
  TextStyle style_;  // wraps at the box's width
  Vec2 size_;
  std::vector<TextLine> lines_;
  float lineHeight_ = 1;
  float top_ = 0;
  float scroll_ = 0;
};

}  // namespace tidewell::platform::desktop
