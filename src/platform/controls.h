// The interactive controls. Each is a behaviour that receives pointer events
// and calls the handlers bound to it in the screen data.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handler_registry.h"

namespace tidewell::platform {

class GameObject;

// What every control shares: the interactable flag and the pressed look.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  bool ReceivesPointerEvents() const override { return true; }
  bool IsPressed() const { return pressed_; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  // Runs `bindings` with the scene's registry; the control becomes the one just pressed.
  void Fire(const std::vector<HandlerBinding>& bindings, const HandlerValue& value = {});

 private:
  bool pressed_ = false;
};

class Button final : public Cloneable<Button, Selectable> {
 public:
  std::string_view TypeName() const override { return "button"; }
  // A click from code: runs the handlers even when not interactable.
  void Click();
  void OnPointerClick(const PointerEvent& event) override;

  std::vector<HandlerBinding> onClick;
};

class Toggle final : public Cloneable<Toggle, Selectable> {
 public:
  std::string_view TypeName() const override { return "toggle"; }
  bool IsOn() const { return isOn_; }
  // Setting a different value, by code or by user, fires onValueChanged at once.
  void SetIsOn(bool on);
  // Sets the value from the screen data, firing nothing.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void OnPointerClick(const PointerEvent& event) override;

  // The switch is drawn at the right end of the control: a track this high and this wide for the
  // control's height. A caption beside it keeps to the left of SwitchWidth.
  static constexpr float SwitchHeight(float controlHeight) { return controlHeight * 0.56f; }
  static constexpr float SwitchWidth(float controlHeight) { return SwitchHeight(controlHeight) * 1.8f; }

  std::vector<HandlerBinding> onValueChanged;

 private:
  bool isOn_ = false;
};

class Slider final : public Cloneable<Slider, Selectable> {
 public:
  std::string_view TypeName() const override { return "slider"; }
  float Value() const { return value_; }
  // Clamps into [minValue, maxValue], rounds for whole numbers, fires on change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void OnDrag(const PointerEvent& event) override;
  bool HandlesDrag() const override { return true; }

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  std::vector<HandlerBinding> onValueChanged;

 private:
  float Constrain(float value) const;
  float value_ = 0;
};

class InputField final : public Cloneable<InputField, Selectable> {
 public:
  std::string_view TypeName() const override { return "inputField"; }
  const std::string& Text() const { return text_; }
  // Text set by code fires neither onValueChanged nor onEndEdit; the caret goes to its end.
  void SetText(std::string text);
  bool IsFocused() const { return focused_; }

  // Editing as a user does it: focus, keystrokes (each fires onValueChanged),
  // then end of the edit (fires onEndEdit with the text).
  void BeginEdit();                      // the caret starts at the end of the text
  void TypeText(std::string_view utf8);  // replaces the selection; inserts at the caret up to the character limit
  void Backspace();                      // the selection, else the character before the caret
  void DeleteForward();                  // the selection, else the character after the caret
  void EndEdit();
  // Replaces the text keystroke by keystroke, as the headless runner types.
  void TypeReplacing(std::string_view utf8);
  void OnPointerClick(const PointerEvent& event) override;

  // The caret and the selection, as byte offsets into Text() on character
  // boundaries: the selection runs between its anchor and the caret.
  std::size_t Caret() const { return caret_; }
  std::size_t SelectionBegin() const { return std::min(caret_, anchor_); }
  std::size_t SelectionEnd() const { return std::max(caret_, anchor_); }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const;
  // Moves the caret to `offset` (clamped, moved back onto a character
  // boundary); with `extend` the selection's anchor stays where it was.
  void SetCaret(std::size_t offset, bool extend = false);
  // Moves the caret by whole characters; without `extend` a selection
  // collapses to its end in the direction of the move.
  void MoveCaret(int characters, bool extend = false);
  void SelectAll();

  std::string placeholder;
  int characterLimit = 0;  // in characters; 0: no limit
  bool masked = false;     // shows bullets, for passwords
  bool multiLine = false;  // takes line breaks; a single-line field turns them into spaces
  std::vector<HandlerBinding> onValueChanged;
  std::vector<HandlerBinding> onEndEdit;

 private:
  // Removes the selection; true when there was one.
  bool EraseSelection();
  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  bool focused_ = false;
};

// A clipped viewport over its child "content", scrolled vertically.
class ScrollView final : public Cloneable<ScrollView, Behaviour> {
 public:
  std::string_view TypeName() const override { return "scrollView"; }
  bool ReceivesPointerEvents() const override { return true; }
  void OnDrag(const PointerEvent& event) override;
  bool HandlesDrag() const override { return true; }
  void RemapReferences(const ObjectRemap& remap) override { content = remap(content); }

  float VerticalNormalizedPosition() const { return verticalNormalizedPosition_; }
  // 1 shows the top of the content, 0 its bottom; moves the content to match.
  void SetVerticalNormalizedPosition(float position);
  // Scrolls by a distance in canvas units (positive: towards the bottom).
  void ScrollBy(float distance);

  GameObject* content = nullptr;

 private:
  float ScrollRange() const;
  float verticalNormalizedPosition_ = 1;
};

// Number of UTF-8 code points in `text`.
std::size_t Utf8Length(std::string_view text);
// The offset of the character boundary at or before `offset` (clamped to the text).
std::size_t Utf8Boundary(std::string_view text, std::size_t offset);
// The boundary `characters` code points away from the boundary `offset`, held within the text.
std::size_t Utf8Step(std::string_view text, std::size_t offset, int characters);

}  // namespace tidewell::platform
