// Renders a scene without a display: the same renderer as the window, drawing
// into memory with SDL's software renderer. Screenshots and tests use it.
#pragma once

#include <filesystem>
#include <memory>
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
};

class FieldGeometry;

// Draws scenes frame after frame into one picture in memory, keeping its
// caches between frames as a window does. Throws std::runtime_error when SDL
// cannot draw.
class OffscreenRenderer {
 public:
  OffscreenRenderer(const std::filesystem::path& imageDir, int width = static_cast<int>(CANVAS_WIDTH),
                    int height = static_cast<int>(CANVAS_HEIGHT));
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  void Draw(const Scene& scene);
  Picture Read() const;
  // Where carets go in the input fields as last drawn.
  FieldGeometry& Fields();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Draws `scene` into a picture of that size, the canvas fitted as in a window.
// Throws std::runtime_error when SDL cannot draw.
Picture RenderOffscreen(const Scene& scene, const std::filesystem::path& imageDir,
                        int width = static_cast<int>(CANVAS_WIDTH), int height = static_cast<int>(CANVAS_HEIGHT));
// Throws std::runtime_error naming the file when it cannot be written.
void SavePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace tidewell::platform::desktop
