/*
 * Turns pointer events and edits made by code into changes of a control's state, and those into
 * calls of the handlers bound to it. The controls that hold a value store the new one first and
 * then call Fire, so a handler sees the finished state. In the text field, caret_ and anchor_ are
 * byte offsets into text_ that the Utf8 helpers keep on code point boundaries. The scroll view
 * fires nothing: it keeps a position from 0 to 1 and moves its content's rect to match.
 */
#include "platform/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell::platform {

// Counts every byte that does not have the form 10xxxxxx, the mark of a continuation byte: "é" is
// C3 A9 and counts once.
std::size_t Utf8Length(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// A disabled control never takes the pressed look, while a release clears it even if the control
// was disabled in between.
void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = interactable; }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::Fire(const std::vector<HandlerBinding>& bindings, const HandlerValue& value) {
  Scene& scene = GetScene();
  GameObject& control = Object();
  // Changes made by code select the control too, since SetIsOn and SetValue also end here.
  scene.SetSelected(&control);
  // Copied: a handler may destroy or rebuild the control it was bound on.
  const std::vector<HandlerBinding> toRun = bindings;
  for (const HandlerBinding& binding : toRun) {
    try {
      scene.Handlers().Invoke(binding, control, value);
    } catch (const std::exception& failure) {
      // A handler that throws is reported under its own name, and the bindings after it still run.
      scene.ReportFailure(binding.handler, failure.what());
    }
    // The control may be gone after any handler; the remaining bindings are then dropped, because
    // they would be invoked with a dead object.
    if (!scene.IsAlive(&control)) return;
  }
}

// --- Button -------------------------------------------------------------------------

void Button::Click() { Fire(onClick); }

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) Click();
}

// --- Toggle -------------------------------------------------------------------------

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  // Stored before firing, so a handler that sets the same value again returns at the check above
  // instead of recursing.
  isOn_ = on;
  Fire(onValueChanged, on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable) SetIsOn(!isOn_);
}

// --- Slider -------------------------------------------------------------------------

float Slider::Constrain(float value) const {
  // std::clamp requires its lower bound not to exceed the upper, so the two limits are sorted
  // first.
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float constrained = Constrain(value);
  if (constrained == value_) return;
  value_ = constrained;
  Fire(onValueChanged, value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Constrain(value); }

void Slider::OnDrag(const PointerEvent& event) {
  if (!interactable) return;
  const auto* rect = Object().GetComponent<RectTransform>();
  if (!rect || rect->size.x <= 0) return;
  // Dragging across the full width covers the full range: with a width of 200 and limits 0 and 10,
  // a move of 20 adds 1.
  SetValue(value_ + event.delta.x / rect->size.x * (maxValue - minValue));
}

// --- InputField ---------------------------------------------------------------------

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Line breaks as the field takes them: "\r\n" and "\r" become "\n", and a
// single-line field gets a space instead.
std::string NormaliseBreaks(std::string_view utf8, bool multiLine) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    if (c == '\r') {
      // Only the '\r' is skipped; the '\n' after it is handled on the next pass, so the pair
      // yields one break.
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
      c = '\n';
    }
    out.push_back(c == '\n' && !multiLine ? ' ' : c);
  }
  return out;
}

}  // namespace

std::size_t Utf8Boundary(std::string_view text, std::size_t offset) {
  // The end of the text counts as a boundary, and no byte is read there.
  offset = std::min(offset, text.size());
  while (offset > 0 && offset < text.size() && IsContinuation(text[offset])) --offset;
  return offset;
}

std::size_t Utf8Step(std::string_view text, std::size_t offset, int characters) {
  offset = Utf8Boundary(text, offset);
  // Each step passes one byte and then its continuation bytes. In "aé" (3 bytes) a step forward
  // from 1 lands on 3, and a step back from 3 passes 2 and lands on 1.
  for (; characters > 0 && offset < text.size(); --characters) do
      ++offset;
    while (offset < text.size() && IsContinuation(text[offset]));
  for (; characters < 0 && offset > 0; ++characters) do
      --offset;
    while (offset > 0 && IsContinuation(text[offset]));
  return offset;
}

void InputField::SetText(std::string text) {
  // The text is taken as given: the character limit and the line break rules apply to typing only.
  text_ = std::move(text);
  caret_ = anchor_ = text_.size();
}

std::string InputField::SelectedText() const {
  return text_.substr(SelectionBegin(), SelectionEnd() - SelectionBegin());
}

void InputField::SetCaret(std::size_t offset, bool extend) {
  caret_ = Utf8Boundary(text_, offset);
  if (!extend) anchor_ = caret_;
}

void InputField::MoveCaret(int characters, bool extend) {
  if (HasSelection() && !extend) {
    // The move only collapses the selection, whatever the number of characters asked for.
    SetCaret(characters < 0 ? SelectionBegin() : SelectionEnd());
    return;
  }
  SetCaret(Utf8Step(text_, caret_, characters), extend);
}

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

void InputField::BeginEdit() {
  // A field that already has the focus keeps its caret and selection when it is clicked again.
  if (!focused_) caret_ = anchor_ = text_.size();
  focused_ = true;
}

bool InputField::EraseSelection() {
  if (!HasSelection()) return false;
  // Taken before the erase, since both ends are computed from the caret and anchor, which must
  // then move back inside the shortened text.
  const std::size_t begin = SelectionBegin();
  text_.erase(begin, SelectionEnd() - begin);
  caret_ = anchor_ = begin;
  return true;
}

void InputField::TypeText(std::string_view utf8) {
  if (!focused_) BeginEdit();
  const std::string typed = NormaliseBreaks(utf8, multiLine);
  const bool erased = EraseSelection();
  // Measured after the selection is gone, so the replaced characters make room: a full field with
  // two characters selected accepts two new ones.
  std::size_t length = Utf8Length(text_);
  std::size_t accepted = 0;
  // Insert whole code points only, up to the limit.
  while (accepted < typed.size()) {
    if (characterLimit > 0 && length >= static_cast<std::size_t>(characterLimit)) break;
    accepted = Utf8Step(typed, accepted, 1);
    ++length;
  }
  // Typing that only removed a selection still counts as a change and fires.
  if (accepted == 0 && !erased) return;
  text_.insert(caret_, typed, 0, accepted);
  caret_ = anchor_ = caret_ + accepted;
  Fire(onValueChanged, text_);
}

void InputField::Backspace() {
  if (!EraseSelection()) {
    if (caret_ == 0) return;
    const std::size_t cut = Utf8Step(text_, caret_, -1);
    text_.erase(cut, caret_ - cut);
    caret_ = anchor_ = cut;
  }
  Fire(onValueChanged, text_);
}

void InputField::DeleteForward() {
  if (!EraseSelection()) {
    if (caret_ >= text_.size()) return;
    text_.erase(caret_, Utf8Step(text_, caret_, 1) - caret_);
  }
  Fire(onValueChanged, text_);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before firing, so a handler that calls EndEdit again does not fire onEndEdit twice.
  focused_ = false;
  anchor_ = caret_;
  Fire(onEndEdit, text_);
}

void InputField::TypeReplacing(std::string_view utf8) {
  BeginEdit();
  while (!text_.empty()) Backspace();
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t next = Utf8Step(utf8, at, 1);
    TypeText(utf8.substr(at, next - at));
    at = next;
  }
  EndEdit();
}

void InputField::OnPointerClick(const PointerEvent&) {
  if (interactable) BeginEdit();
}

// --- ScrollView ---------------------------------------------------------------------

float ScrollView::ScrollRange() const {
  const auto* view = Object().GetComponent<RectTransform>();
  const auto* rect = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!view || !rect) return 0;
  // Content shorter than the viewport has no range and stays aligned to the top.
  return std::max(0.0f, rect->size.y - view->size.y);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  verticalNormalizedPosition_ = std::clamp(position, 0.0f, 1.0f);
  const auto* view = Object().GetComponent<RectTransform>();
  auto* rect = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!view || !rect) return;
  // The content's top meets the viewport's top at 1 and its bottom meets the viewport's bottom at 0.
  const float topAligned = view->size.y / 2 - rect->size.y / 2;
  // With y up, a larger y shows lower content. For a view of 400 and content of 1000, topAligned
  // is -300 and the range 600, so y runs from -300 at position 1 to 300 at position 0.
  rect->localPosition.y = topAligned + (1 - verticalNormalizedPosition_) * ScrollRange();
}

void ScrollView::ScrollBy(float distance) {
  const float range = ScrollRange();
  if (range <= 0) return;
  // Position falls as the view moves down: with a range of 600, a distance of 60 lowers it by 0.1
  // and raises the content by 60, so dragged content follows the pointer.
  SetVerticalNormalizedPosition(verticalNormalizedPosition_ - distance / range);
}

void ScrollView::OnDrag(const PointerEvent& event) { ScrollBy(event.delta.y); }

}  // namespace tidewell::platform
