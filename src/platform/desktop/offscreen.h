// Renders a scene without a display: the same renderer as the window, drawing
// into memory with SDL's software renderer. Screenshots and tests use it.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/color.h"
#include "platform/desktop/canvas_view.h"

namespace tidewell::platform {
class Scene;
}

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

// Draws `scene` into a picture of that size, the canvas fitted as in a window.
// Throws std::runtime_error when SDL cannot draw.
Picture RenderOffscreen(const Scene& scene, const std::filesystem::path& imageDir,
                        int width = static_cast<int>(CANVAS_WIDTH), int height = static_cast<int>(CANVAS_HEIGHT));
// Throws std::runtime_error naming the file when it cannot be written.
void SavePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace tidewell::platform::desktop
