#include "platform/desktop/soft_shadow.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tidewell::platform::desktop {

namespace {

// Signed distance from (x, y) to a rounded box centred at the origin: negative inside.
float RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float qx = std::abs(x) - (halfWidth - radius);
  const float qy = std::abs(y) - (halfHeight - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

std::vector<std::uint8_t> ShadowMask(const ShadowShape& shape, int pixelsWide, int pixelsHigh) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(std::max(pixelsWide, 0)) * std::max(pixelsHigh, 0), 0);
  if (shape.reach <= 0 || shape.alpha == 0) return mask;
  // Each ring's alpha, as a texture would hold it, so that all of them stacked give the shadow's.
  const float ringAlpha =
      std::round((1 - std::pow(1 - shape.alpha / 255.0f, 1.0f / SHADOW_RINGS)) * 255) / 255;
  std::array<float, SHADOW_RINGS> grow{};
  for (int i = 0; i < SHADOW_RINGS; ++i) grow[i] = shape.reach * static_cast<float>(i + 1) / SHADOW_RINGS;
  // A ring grown by g round a box of corner radius r is the box's outline at
  // distance g, with corners of r + g: its edge is where the box's distance is g.
  const float halfWidth = shape.width / 2;
  const float halfHeight = shape.height / 2;
  const float radius = std::clamp(shape.radius, 0.0f, std::min(halfWidth, halfHeight));
  const float centreX = shape.reach + halfWidth;
  const float centreY = shape.reach + halfHeight;
  for (int y = 0; y < pixelsHigh; ++y)
    for (int x = 0; x < pixelsWide; ++x) {
      const float distance = RoundedBoxDistance(static_cast<float>(x) + 0.5f - centreX,
                                                static_cast<float>(y) + 0.5f - centreY, halfWidth, halfHeight, radius);
      if (distance - grow.back() >= 0.5f) continue;
      float clear = 1;  // the share of the background left showing
      for (const float g : grow) clear *= 1 - ringAlpha * std::clamp(0.5f - (distance - g), 0.0f, 1.0f);
      mask[static_cast<std::size_t>(y) * pixelsWide + x] = static_cast<std::uint8_t>(std::lround((1 - clear) * 255));
    }
  return mask;
}

}  // namespace tidewell::platform::desktop
