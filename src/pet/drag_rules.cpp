/*
 * Works out where a held pet floats and which object owns the running drag. MeasureScreen converts
 * canvas units to pixels, and HeldPetPosition tests in pixels but answers in canvas units.
 */
#include "pet/drag_rules.h"

namespace tidewell {

ScreenMeasure MeasureScreen(platform::Vec2 canvasSize, platform::Vec2 canvasScale) {
  return {.width = canvasSize.x * canvasScale.x,
          .height = canvasSize.y * canvasScale.y,
          .dragHeightOffset = canvasSize.y * canvasScale.y * 0.1f,
          .scale = canvasScale};
}

std::optional<platform::Vec2> HeldPetPosition(platform::Vec2 pointer, const ScreenMeasure& screen) {
  if (screen.scale.x == 0 || screen.scale.y == 0) return std::nullopt;
  // Screen pixels have their origin at the bottom-left corner.
  const float x = pointer.x * screen.scale.x + screen.width / 2;
  const float y = pointer.y * screen.scale.y + screen.height / 2;
  const float heldY = y + screen.dragHeightOffset;
  // On a 1000 by 2000 screen at scale 1 the offset is 200: pointer (0, 700) gives height 1900 and
  // the answer (0, 900), while (0, 850) gives 2050 and none.
  if (!(x > 0 && x < screen.width && heldY > 0 && heldY < screen.height)) return std::nullopt;
  return platform::Vec2{pointer.x, pointer.y + screen.dragHeightOffset / screen.scale.y};
}

OwnedItem* FirstOwnedItem(State& state, std::string_view id) {
  for (OwnedItem& item : state.ownedItems)
    if (item.id == id) return &item;
  return nullptr;
}

bool DragHold::TryTake(const void* holder) {
  if (holder_ && holder_ != holder) return false;
  holder_ = holder;
  return true;
}

void DragHold::Release(const void* holder) {
  // A release by anyone but the holder changes nothing.
  if (holder_ == holder) holder_ = nullptr;
}

}  // namespace tidewell
