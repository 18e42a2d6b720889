/*
 * Carries a press from Down through Move to Up, and passes text and keys to the input field being
 * edited. Down notes whether the press hit an object and whether it began on the edited field;
 * Move then selects text or drags, and Up may start an edit. The edit is remembered as a scene and
 * an object, which EditedField checks again at each use, so a field that died, was deactivated or
 * lost focus gets no more input.
 */
#include "platform/desktop/pointer_router.h"

#include <cmath>

#include "platform/controls.h"
#include "platform/desktop/hit_test.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tidewell::platform::desktop {

void PointerRouter::Down(Scene& scene, Vec2 point, bool extend) {
  GameObject* target = HitTest(scene, point);
  InputField* field = EditedField(scene);
  if (field && target != &field->Object()) EndEdit(scene);
  selecting_ = field && target == &field->Object();
  if (selecting_) PlaceCaret(*field, point, extend);
  pressed_ = target != nullptr;
  dragging_ = false;
  pressedAt_ = last_ = point;
  if (target) scene.PointerDown(*target, {point, {}});
}

void PointerRouter::Move(Scene& scene, Vec2 point) {
  if (!pressed_ || !scene.Pressed()) return;
  // A selecting press returns before the drag code, so the scene gets no drag for it and last_
  // stays where the press began.
  if (InputField* field = EditedField(scene); selecting_ && field) {
    PlaceCaret(*field, point, true);
    return;
  }
  if (!dragging_) {
    const Vec2 moved = point - pressedAt_;
    // Below the threshold last_ is left alone, so the first drag carries the whole movement:
    // pointer positions 9 and then 13 units from the press give one drag of 13.
    if (std::hypot(moved.x, moved.y) < DRAG_THRESHOLD) return;
    dragging_ = true;
  }
  scene.Drag({point, point - last_});
  last_ = point;
}

void PointerRouter::Up(Scene& scene, Vec2 point) {
  if (!pressed_) return;
  pressed_ = false;
  // Read before the release is passed on, and checked with IsAlive afterwards, as a click may
  // destroy the object.
  GameObject* pressed = scene.Pressed();
  scene.PointerUp(HitTest(scene, point), {point, point - last_});
  // A click on an input field starts its edit; keystrokes go there from now on.
  if (pressed && scene.IsAlive(pressed))
    if (auto* field = pressed->GetComponent<InputField>(); field && field->IsFocused()) {
      // The click that starts an edit puts the caret where it landed.
      if (!selecting_) PlaceCaret(*field, point, false);
      editingScene_ = &scene;
      editing_ = pressed;
    }
  selecting_ = false;
}

void PointerRouter::PlaceCaret(InputField& field, Vec2 point, bool extend) {
  if (!geometry_) return;
  if (const auto offset = geometry_->OffsetAt(field, point)) field.SetCaret(*offset, extend);
}

void PointerRouter::Wheel(Scene& scene, Vec2 point, float notches) {
  GameObject* target = HitTest(scene, point);
  // Two notches up become ScrollBy(-160).
  if (auto* view = target ? target->GetComponentInParent<ScrollView>() : nullptr) view->ScrollBy(-notches * WHEEL_STEP);
}

InputField* PointerRouter::EditedField(const Scene& scene) const {
  // With no edit under way editingScene_ is null and matches no scene, so editing_ is not looked
  // at. IsAlive must come before the dereference, because the object may be gone.
  if (editingScene_ != &scene || !scene.IsAlive(editing_) || !editing_->ActiveInHierarchy()) return nullptr;
  auto* field = editing_->GetComponent<InputField>();
  return field && field->IsFocused() ? field : nullptr;
}

void PointerRouter::TypeText(Scene& scene, std::string_view utf8) {
  if (InputField* field = EditedField(scene)) field->TypeText(utf8);
}

void PointerRouter::Backspace(Scene& scene) { Key(scene, EditKey::Backspace); }

void PointerRouter::Key(Scene& scene, EditKey key, bool extend) {
  InputField* field = EditedField(scene);
  if (!field) return;
  auto moveTo = [&](std::optional<std::size_t> offset) {
    if (offset) field->SetCaret(*offset, extend);
  };
  switch (key) {
    case EditKey::Left:
      field->MoveCaret(-1, extend);
      break;
    case EditKey::Right:
      field->MoveCaret(1, extend);
      break;
    case EditKey::Up:
      if (geometry_) moveTo(geometry_->OffsetOnLine(*field, -1));
      break;
    case EditKey::Down:
      if (geometry_) moveTo(geometry_->OffsetOnLine(*field, 1));
      break;
    case EditKey::LineStart:
      if (geometry_) moveTo(geometry_->LineEdge(*field, false));
      break;
    case EditKey::LineEnd:
      if (geometry_) moveTo(geometry_->LineEdge(*field, true));
      break;
    case EditKey::Backspace:
      field->Backspace();
      break;
    case EditKey::Delete:
      field->DeleteForward();
      break;
    case EditKey::SelectAll:
      field->SelectAll();
      break;
    case EditKey::Enter:
      // A note takes the line break; any other field is done.
      if (field->multiLine) {
        field->TypeText("\n");
      } else {
        EndEdit(scene);
      }
      break;
  }
}

std::string PointerRouter::Copy(Scene& scene, bool cut) {
  InputField* field = EditedField(scene);
  // A masked field returns early, so a cut leaves its text in place too.
  if (!field || field->masked || !field->HasSelection()) return {};
  std::string selected = field->SelectedText();
  if (cut) field->Backspace();
  return selected;
}

void PointerRouter::EndEdit(Scene& scene) {
  // The field is looked up while the edit is still remembered. The members are cleared before the
  // field is told, so anything its EndEdit sets off already finds no edited field.
  InputField* field = EditedField(scene);
  editing_ = nullptr;
  editingScene_ = nullptr;
  if (field) field->EndEdit();
}

}  // namespace tidewell::platform::desktop
