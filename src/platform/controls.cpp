#include "platform/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell::platform {

std::size_t Utf8Length(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = interactable; }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::Fire(const std::vector<HandlerBinding>& bindings, const HandlerValue& value) {
  Scene& scene = GetScene();
  GameObject& control = Object();
  scene.SetSelected(&control);
  // Copied: a handler may destroy or rebuild the control it was bound on.
  const std::vector<HandlerBinding> toRun = bindings;
  for (const HandlerBinding& binding : toRun) {
    try {
      scene.Handlers().Invoke(binding, control, value);
    } catch (const std::exception& failure) {
      scene.ReportFailure(binding.handler, failure.what());
    }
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
  isOn_ = on;
  Fire(onValueChanged, on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable) SetIsOn(!isOn_);
}

// --- Slider -------------------------------------------------------------------------

float Slider::Constrain(float value) const {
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
  SetValue(value_ + event.delta.x / rect->size.x * (maxValue - minValue));
}

// --- InputField ---------------------------------------------------------------------

void InputField::BeginEdit() { focused_ = true; }

void InputField::TypeText(std::string_view utf8) {
  if (!focused_) BeginEdit();
  std::size_t length = Utf8Length(text_);
  std::size_t accepted = 0;
  // Insert whole code points only, up to the limit.
  while (accepted < utf8.size()) {
    std::size_t next = accepted + 1;
    while (next < utf8.size() && (utf8[next] & 0xC0) == 0x80) ++next;
    if (characterLimit > 0 && length >= static_cast<std::size_t>(characterLimit)) break;
    ++length;
    accepted = next;
  }
  if (accepted == 0) return;
  text_.append(utf8.substr(0, accepted));
  Fire(onValueChanged, text_);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && (text_[cut] & 0xC0) == 0x80) --cut;
  text_.erase(cut);
  Fire(onValueChanged, text_);
}

void InputField::EndEdit() {
  if (!focused_) return;
  focused_ = false;
  Fire(onEndEdit, text_);
}

void InputField::TypeReplacing(std::string_view utf8) {
  BeginEdit();
  while (!text_.empty()) Backspace();
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t next = at + 1;
    while (next < utf8.size() && (utf8[next] & 0xC0) == 0x80) ++next;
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
  return std::max(0.0f, rect->size.y - view->size.y);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  verticalNormalizedPosition_ = std::clamp(position, 0.0f, 1.0f);
  const auto* view = Object().GetComponent<RectTransform>();
  auto* rect = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!view || !rect) return;
  // The content's top meets the viewport's top at 1 and its bottom meets the viewport's bottom at 0.
  const float topAligned = view->size.y / 2 - rect->size.y / 2;
  rect->localPosition.y = topAligned + (1 - verticalNormalizedPosition_) * ScrollRange();
}

void ScrollView::ScrollBy(float distance) {
  const float range = ScrollRange();
  if (range <= 0) return;
  SetVerticalNormalizedPosition(verticalNormalizedPosition_ - distance / range);
}

void ScrollView::OnDrag(const PointerEvent& event) { ScrollBy(event.delta.y); }

}  // namespace tidewell::platform
