// Renders a scene without a display: the same renderer as the window, drawing
// into memory with SDL's software renderer. Screenshots and tests use it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/desktop/canvas_view.h"
#include "platform/desktop/picture.h"
#include "platform/screen_capture.h"

namespace tidewell::platform {
class Scene;
}

namespace tidewell::platform::desktop {

class FieldGeometry;

// One off-screen target drawn frame after frame, with the renderer's caches
// kept between frames as in a window. Throws std::runtime_error when SDL
// cannot draw.
class OffscreenTarget {
 public:
  OffscreenTarget(const std::filesystem::path& imageDir, int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  Picture Draw(const Scene& scene);  // Render, then Read
  // Draws a frame without reading it back, as a window presents one; false
  // when nothing changed since the last frame.
  bool Render(const Scene& scene);
  Picture Read() const;
  std::size_t CachedTextures() const;  // sprites and shapes kept for the next frames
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
// Throw std::runtime_error naming the file when it cannot be written.
void SavePng(const Picture& picture, const std::filesystem::path& file);
void SavePng(const ScreenImage& image, const std::filesystem::path& file);

}  // namespace tidewell::platform::desktop
