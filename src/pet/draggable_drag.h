// A placed item follows the pointer while held; a window above it shows the
// rooms and the pet around it, and its spot is kept when let go.
#pragma once

#include "platform/behaviour.h"

namespace tidewell::platform {
class GameObject;
class HandlerRegistry;
}  // namespace tidewell::platform

namespace tidewell {

class DraggableDrag final : public platform::Cloneable<DraggableDrag, platform::Behaviour> {
 public:
  DraggableDrag() = default;
  // A copy (a new placed copy, or the one inside the preview) is never mid-drag.
  DraggableDrag(const DraggableDrag& other) : Cloneable(other) {}
  DraggableDrag& operator=(const DraggableDrag&) = delete;

  std::string_view TypeName() const override { return "DraggableDrag"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  bool ReceivesPointerEvents() const override { return true; }
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnDrag(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;
  // Switched off or destroyed mid-drag (the rooms were redressed): the
  // preview closes and nothing is saved.
  void OnDisable() override;

  void DragPreviewInit();
  void DragPreviewUpdate();
  void DragPreviewDestroy();

  // The preview window opens this far above the item and moves this far above it.
  static constexpr float PREVIEW_OPEN_HEIGHT = 200;
  static constexpr float PREVIEW_HEIGHT = 220;

 private:
  void EndDrag();

  bool dragging = false;
  platform::GameObject* dragPreviewCache = nullptr;
  platform::GameObject* previewItemCache = nullptr;
  platform::GameObject* roomsCloneCache = nullptr;
  platform::GameObject* bunnyCloneCache = nullptr;
  platform::GameObject* bunnyCache = nullptr;
};

}  // namespace tidewell
