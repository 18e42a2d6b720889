// Turns pointer and keyboard input at canvas positions into the scene's
// pointer gestures and input-field edits. Call it from the engine's input
// step (Engine::QueueInput), so that hit tests see the scene of that frame.
#pragma once

#include <string_view>

#include "platform/geometry.h"

namespace tidewell::platform {
class GameObject;
class InputField;
class Scene;
}  // namespace tidewell::platform

namespace tidewell::platform::desktop {

class PointerRouter {
 public:
  // Movement below this many canvas units keeps a press a click, not a drag.
  static constexpr float DRAG_THRESHOLD = 12;
  // Canvas units scrolled per wheel notch.
  static constexpr float WHEEL_STEP = 80;

  // A press lands on the object under the pointer; a press anywhere else than
  // the field being edited ends that edit.
  void Down(Scene& scene, Vec2 point);
  void Move(Scene& scene, Vec2 point);
  // Goes to the pressed object wherever the pointer is released.
  void Up(Scene& scene, Vec2 point);
  // Scrolls the scroll view under the pointer; positive notches scroll up.
  void Wheel(Scene& scene, Vec2 point, float notches);

  // The field being edited, or null.
  InputField* EditedField(const Scene& scene) const;
  void TypeText(Scene& scene, std::string_view utf8);
  void Backspace(Scene& scene);
  void EndEdit(Scene& scene);

 private:
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressedAt_;
  Vec2 last_;
  const Scene* editingScene_ = nullptr;
  GameObject* editing_ = nullptr;
};

}  // namespace tidewell::platform::desktop
