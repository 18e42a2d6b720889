// A drawn screen in memory, as the off-screen renderer makes it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/color.h"
#include "platform/desktop/canvas_view.h"
#include "platform/screen_capture.h"

namespace tidewell::platform::desktop {

// Rows from the top, left to right.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
  Color At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
  // The pixel under a canvas position, the canvas fitted to the picture as in a window.
  Color AtCanvas(Vec2 canvasPoint) const {
    const Vec2 pixel = CanvasToWindow(FitCanvas(width, height), canvasPoint);
    return At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }
};

// The picture as a screen capture gives it: its colours without their opacity.
ScreenImage ToScreenImage(const Picture& picture);

}  // namespace tidewell::platform::desktop
