/*
 * Places the wrapped lines of a field's text in its box and converts between text offsets and
 * positions. The constructor fixes the lines, their height and either the alignment shift or the
 * scroll, and the other methods work from these. LineOf finds the line of an offset, XInLine its
 * x, and NearestInLine goes back from an x to an offset; caret, selection, pointer and line moves
 * are built from those three.
 */
#include "platform/desktop/field_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/controls.h"

namespace tidewell::platform::desktop {

FieldLayout::FieldLayout(TextPainter& painter, std::string text, const TextStyle& style, VerticalAlignment alignment,
                         Vec2 size, float scroll, std::optional<std::size_t> keepInView)
    : painter_(painter), text_(std::move(text)), style_(style), size_(size) {
  style_.wrapWidth = std::max(1, static_cast<int>(size.x));
  lines_ = painter_.LayOutLines(text_, style_);
  // At least 1, because VisibleLines and OffsetAt divide by it.
  lineHeight_ = static_cast<float>(std::max(1, painter_.LineHeight(style_)));
  const float height = lineHeight_ * static_cast<float>(lines_.size());
  if (height <= size.y) {
    const float room = size.y - height;
    // Three lines of 20 in a box of 100 leave 40 of room, so text in the middle starts at 20.
    top_ = alignment == VerticalAlignment::Top ? 0 : alignment == VerticalAlignment::Middle ? room / 2 : room;
    return;
  }
  scroll_ = scroll;
  if (keepInView) {
    const float caretTop = lineHeight_ * static_cast<float>(LineOf(*keepInView));
    scroll_ = std::clamp(scroll_, caretTop + lineHeight_ - size.y, caretTop);
  }
  scroll_ = std::clamp(scroll_, 0.0f, height - size.y);
}

std::size_t FieldLayout::LineOf(std::size_t offset) const {
  // The last line that starts at or before the offset.
  const auto after = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                      [](std::size_t at, const TextLine& line) { return at < line.begin; });
  return after == lines_.begin() ? 0 : static_cast<std::size_t>(after - lines_.begin()) - 1;
}

float FieldLayout::LineX(std::size_t line) {
  if (style_.alignment == HorizontalAlignment::Left) return 0;
  const TextLine& range = lines_[line];
  // The line is painted anyway: its painted width comes from the painter's cache.
  const float width = static_cast<float>(
      painter_.Paint(std::string_view(text_).substr(range.begin, range.end - range.begin), LineStyle()).width);
  return style_.alignment == HorizontalAlignment::Center ? (size_.x - width) / 2 : size_.x - width;
}

float FieldLayout::XInLine(std::size_t line, std::size_t offset) {
  const TextLine& range = lines_[line];
  // An offset outside the line gives the nearer edge, which SelectionBoxes relies on for lines the
  // selection began before.
  const std::size_t end = std::clamp(offset, range.begin, range.end);
  if (end == range.begin) return LineX(line);
  return LineX(line) +
         static_cast<float>(painter_.Width(std::string_view(text_).substr(range.begin, end - range.begin), style_));
}

std::size_t FieldLayout::NearestInLine(std::size_t line, float x) {
  const TextLine& range = lines_[line];
  // Every place in the line where the caret can stand, from its begin to its end. The search below
  // then measures only a few of them.
  std::vector<std::size_t> boundaries{range.begin};
  while (boundaries.back() < range.end) boundaries.push_back(Utf8Step(text_, boundaries.back(), 1));
  // Widths grow along the line: the first boundary at or right of x, or the one before it.
  const auto right =
      std::partition_point(boundaries.begin(), boundaries.end(), [&](std::size_t at) { return XInLine(line, at) < x; });
  if (right == boundaries.end()) return range.end;
  if (right == boundaries.begin()) return *right;
  const std::size_t before = *(right - 1);
  // With boundaries at 10 and 20, an x of 14 is 4 from the left and 6 from the right, so the left
  // one wins; a tie goes left too.
  return x - XInLine(line, before) <= XInLine(line, *right) - x ? before : *right;
}

std::vector<FieldLayout::PlacedLine> FieldLayout::VisibleLines() {
  std::vector<PlacedLine> visible;
  // Scrolled by 50 with lines of 20, this is 2, the line partly cut at the top. Text shifted down
  // by `top_` gives a negative row, raised to 0 below.
  const float firstShown = std::floor((scroll_ - top_) / lineHeight_);
  for (auto line = static_cast<std::size_t>(std::max(0.0f, firstShown)); line < lines_.size(); ++line) {
    const float y = LineTop(line);
    if (y >= size_.y) break;
    visible.push_back({lines_[line].begin, lines_[line].end, LineX(line), y});
  }
  return visible;
}

FieldLayout::Box FieldLayout::CaretBox(std::size_t offset) {
  const std::size_t line = LineOf(offset);
  return {XInLine(line, offset), LineTop(line), 0, lineHeight_};
}

std::vector<FieldLayout::Box> FieldLayout::SelectionBoxes(std::size_t begin, std::size_t end) {
  std::vector<Box> boxes;
  if (begin >= end) return boxes;
  const std::size_t last = LineOf(end);
  for (std::size_t line = LineOf(begin); line <= last; ++line) {
    const float y = LineTop(line);
    if (y + lineHeight_ <= 0 || y >= size_.y) continue;
    // An empty line inside the selection still gets a box, a quarter of a line high in width. When
    // the selection ends where a line starts, left equals right and that line gets none.
    const float left = XInLine(line, begin);
    // A selection that runs on past the line shows a little beyond its end.
    const float right = end > lines_[line].end ? XInLine(line, lines_[line].end) + lineHeight_ / 4 : XInLine(line, end);
    if (right > left) boxes.push_back({left, y, right - left, lineHeight_});
  }
  return boxes;
}

std::size_t FieldLayout::OffsetAt(Vec2 point) {
  const float row = std::floor((point.y - top_ + scroll_) / lineHeight_);
  // Points above or below the text go to the first or last line. This counts on `lines_` holding
  // at least one.
  const auto line = static_cast<std::size_t>(std::clamp(row, 0.0f, static_cast<float>(lines_.size() - 1)));
  return NearestInLine(line, point.x);
}

std::size_t FieldLayout::OffsetOnLine(std::size_t offset, int lines) {
  const auto line = static_cast<long>(LineOf(offset)) + lines;
  // Moving up from the first line goes to the start of the text, and down from the last to its
  // end.
  if (line < 0) return 0;
  if (line >= static_cast<long>(lines_.size())) return text_.size();
  return NearestInLine(static_cast<std::size_t>(line), XInLine(LineOf(offset), offset));
}

// The edges are those of the wrapped line as shown, not of the whole paragraph.
std::size_t FieldLayout::LineEdge(std::size_t offset, bool end) const {
  const TextLine& line = lines_[LineOf(offset)];
  return end ? line.end : line.begin;
}

}  // namespace tidewell::platform::desktop
