// The pet follows the pointer a little above it while held, wiggles, and
// keeps its spot in the current room when let go.
#pragma once

#include "pet/drag_rules.h"
#include "platform/behaviour.h"

namespace tidewell::platform {
class HandlerRegistry;
}

namespace tidewell {

class BunnyDraggable final : public platform::Cloneable<BunnyDraggable, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "BunnyDraggable"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  bool ReceivesPointerEvents() const override { return true; }
  void Start() override;
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnDrag(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;
  // Switched off or removed mid-drag: the drag ends and nothing is saved.
  void OnDisable() override;

  // The held look ("hands/wiggle") instead of the resting hands.
  void ToggleWiggleAnimation(bool flag);
  bool Dragging() const { return dragging; }

 private:
  void EndDrag();

  bool dragging = false;
  ScreenMeasure screen;        // of the frame the pet is held in
  platform::Vec2 frameCentre;  // that frame's centre on the canvas
};

}  // namespace tidewell
