#include "platform/desktop/pointer_router.h"

#include <cmath>

#include "platform/controls.h"
#include "platform/desktop/hit_test.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tidewell::platform::desktop {

void PointerRouter::Down(Scene& scene, Vec2 point) {
  GameObject* target = HitTest(scene, point);
  if (InputField* field = EditedField(scene); field && target != &field->Object()) EndEdit(scene);
  pressed_ = target != nullptr;
  dragging_ = false;
  pressedAt_ = last_ = point;
  if (target) scene.PointerDown(*target, {point, {}});
}

void PointerRouter::Move(Scene& scene, Vec2 point) {
  if (!pressed_ || !scene.Pressed()) return;
  if (!dragging_) {
    const Vec2 moved = point - pressedAt_;
    if (std::hypot(moved.x, moved.y) < DRAG_THRESHOLD) return;
    dragging_ = true;
  }
  scene.Drag({point, point - last_});
  last_ = point;
}

void PointerRouter::Up(Scene& scene, Vec2 point) {
  if (!pressed_) return;
  pressed_ = false;
  GameObject* pressed = scene.Pressed();
  scene.PointerUp(HitTest(scene, point), {point, point - last_});
  // A click on an input field starts its edit; keystrokes go there from now on.
  if (pressed && scene.IsAlive(pressed))
    if (auto* field = pressed->GetComponent<InputField>(); field && field->IsFocused()) {
      editingScene_ = &scene;
      editing_ = pressed;
    }
}

void PointerRouter::Wheel(Scene& scene, Vec2 point, float notches) {
  GameObject* target = HitTest(scene, point);
  if (auto* view = target ? target->GetComponentInParent<ScrollView>() : nullptr) view->ScrollBy(-notches * WHEEL_STEP);
}

InputField* PointerRouter::EditedField(const Scene& scene) const {
  if (editingScene_ != &scene || !scene.IsAlive(editing_) || !editing_->ActiveInHierarchy()) return nullptr;
  auto* field = editing_->GetComponent<InputField>();
  return field && field->IsFocused() ? field : nullptr;
}

void PointerRouter::TypeText(Scene& scene, std::string_view utf8) {
  if (InputField* field = EditedField(scene)) field->TypeText(utf8);
}

void PointerRouter::Backspace(Scene& scene) {
  if (InputField* field = EditedField(scene)) field->Backspace();
}

void PointerRouter::EndEdit(Scene& scene) {
  InputField* field = EditedField(scene);
  editing_ = nullptr;
  editingScene_ = nullptr;
  if (field) field->EndEdit();
}

}  // namespace tidewell::platform::desktop
