// Turns pointer and keyboard input at canvas positions into the scene's
// pointer gestures and input-field edits. Call it from the engine's input
// step (Engine::QueueInput), so that hit tests see the scene of that frame.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace tidewell::platform {
class GameObject;
class InputField;
class Scene;
}  // namespace tidewell::platform

namespace tidewell::platform::desktop {

// Where the caret can go in an input field as it was last drawn; offsets are
// bytes of the field's text. Nullopt for a field not drawn yet.
class FieldGeometry {
 public:
  virtual ~FieldGeometry() = default;
  virtual std::optional<std::size_t> OffsetAt(const InputField& field, Vec2 canvasPoint) = 0;
  // `lines` lines below (negative: above) the caret, as near its x as the line allows.
  virtual std::optional<std::size_t> OffsetOnLine(const InputField& field, int lines) = 0;
  // The start or the end of the caret's line.
  virtual std::optional<std::size_t> LineEdge(const InputField& field, bool end) = 0;
};

// The editing keys of a field.
enum class EditKey { Left, Right, Up, Down, LineStart, LineEnd, Backspace, Delete, Enter, SelectAll };

class PointerRouter {
 public:
  // Without a geometry, presses and the keys that need the drawn lines leave the caret alone.
  explicit PointerRouter(FieldGeometry* geometry = nullptr) : geometry_(geometry) {}

  // Movement below this many canvas units keeps a press a click, not a drag.
  static constexpr float DRAG_THRESHOLD = 12;
  // Canvas units scrolled per wheel notch.
  static constexpr float WHEEL_STEP = 80;

  // A press lands on the object under the pointer; a press anywhere else than
  // the field being edited ends that edit, and one on it places the caret
  // (`extend`: moves the selection's end there).
  void Down(Scene& scene, Vec2 point, bool extend = false);
  // Drags the pressed object; over the edited field, selects to the pointer.
  void Move(Scene& scene, Vec2 point);
  // Goes to the pressed object wherever the pointer is released.
  void Up(Scene& scene, Vec2 point);
  // Scrolls the scroll view under the pointer; positive notches scroll up.
  void Wheel(Scene& scene, Vec2 point, float notches);

  // The field being edited, or null.
  InputField* EditedField(const Scene& scene) const;
  void TypeText(Scene& scene, std::string_view utf8);
  void Backspace(Scene& scene);
  // `extend` (shift held) keeps the selection's anchor for the moving keys.
  void Key(Scene& scene, EditKey key, bool extend = false);
  // The selected text of the edited field (none of a masked one); `cut` also removes it.
  std::string Copy(Scene& scene, bool cut);
  void EndEdit(Scene& scene);

 private:
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressedAt_;
  Vec2 last_;
  void PlaceCaret(InputField& field, Vec2 point, bool extend);
  FieldGeometry* geometry_;
  bool selecting_ = false;  // the press began on the edited field
  const Scene* editingScene_ = nullptr;
  GameObject* editing_ = nullptr;
};

}  // namespace tidewell::platform::desktop
