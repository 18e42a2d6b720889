// The soft shadow round a rounded box: rings of its shape, each a little
// larger and fainter than the last, stacked so that the shadow is as dark as
// its colour along the box and fades out at its reach. Computed once per size
// as one mask, so that drawing it is one blended copy rather than a copy per ring.
#pragma once

#include <cstdint>
#include <vector>

namespace tidewell::platform::desktop {

struct ShadowShape {
  float width = 0;   // the box, in pixels
  float height = 0;
  float radius = 0;  // of the box's corners
  float reach = 0;   // how far the shadow reaches out on every side
  std::uint8_t alpha = 0;  // along the box and under it
};

// The rings the shadow is made of.
inline constexpr int SHADOW_RINGS = 16;

// The shadow's alpha over a picture of `pixelsWide` x `pixelsHigh`, rows from
// the top, with the box's top-left corner at (reach, reach).
std::vector<std::uint8_t> ShadowMask(const ShadowShape& shape, int pixelsWide, int pixelsHigh);

}  // namespace tidewell::platform::desktop
