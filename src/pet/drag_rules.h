// The rules of dragging the pet and placed items, on plain values.
#pragma once

#include <optional>
#include <string_view>

#include "core/state.h"
#include "platform/geometry.h"

namespace tidewell {

// The screen in pixels, and how far above the pointer the held pet floats
// (a tenth of the screen's height, so the finger does not hide it).
struct ScreenMeasure {
  float width = 0;
  float height = 0;
  float dragHeightOffset = 0;
  platform::Vec2 scale{1, 1};  // pixels per canvas unit
};
ScreenMeasure MeasureScreen(platform::Vec2 canvasSize, platform::Vec2 canvasScale);

// Where the held pet goes for a pointer at `pointer` (canvas units from the
// canvas centre): above it, while both the pointer's x and the pet's point
// are strictly inside the screen; none when the pet stays where it was.
std::optional<platform::Vec2> HeldPetPosition(platform::Vec2 pointer, const ScreenMeasure& screen);

// The first owned entry with this id, or none.
OwnedItem* FirstOwnedItem(State& state, std::string_view id);

// The one drag of the pet or a placed item that runs at a time: a press that
// starts while another drag is held is ignored.
class DragHold {
 public:
  static bool TryTake(const void* holder);
  static void Release(const void* holder);
  static bool IsHeld() { return holder_ != nullptr; }
  static void ResetStatics() { holder_ = nullptr; }

 private:
  static inline const void* holder_ = nullptr;
};

}  // namespace tidewell
