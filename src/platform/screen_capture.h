// Screen capture: the screen as it is drawn, into an RGB image, and that
// image as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tidewell::platform {

class Scene;

struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows from the top, three bytes a pixel
};

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // Draws the scene as the window shows it. Throws std::runtime_error when it cannot.
  virtual ScreenImage Capture(const Scene& scene) = 0;
  // Writes the image as PNG, replacing the file. Throws std::runtime_error naming the file.
  virtual void WritePng(const ScreenImage& image, const std::filesystem::path& file) = 0;
};

}  // namespace tidewell::platform
