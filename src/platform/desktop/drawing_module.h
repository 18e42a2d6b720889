// The off-screen drawing of a program that does not link SDL (the headless
// runner): the drawing module beside the program, opened on the first
// picture, so runs that draw none load neither it nor SDL.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/desktop/canvas_view.h"
#include "platform/desktop/picture.h"
#include "platform/screen_capture.h"

namespace tidewell::platform {
class Scene;
}

namespace tidewell::platform::desktop {

class DrawingModule {
 public:
  // `file`: the module; empty, the one installed beside the running program.
  explicit DrawingModule(std::filesystem::path file = {});
  ~DrawingModule();
  DrawingModule(const DrawingModule&) = delete;
  DrawingModule& operator=(const DrawingModule&) = delete;

  // The first call loads the module, which then stays for the process's life.
  // Each throws ModuleUnavailable, saying why, when the module cannot be
  // loaded, and std::runtime_error when it cannot draw or write the file.

  // `scene` into a picture of that size, the canvas fitted as in a window.
  Picture Draw(const Scene& scene, const std::filesystem::path& imageDir, int width = static_cast<int>(CANVAS_WIDTH),
               int height = static_cast<int>(CANVAS_HEIGHT));
  void WritePng(const Picture& picture, const std::filesystem::path& file);
  void WritePng(const ScreenImage& image, const std::filesystem::path& file);

 private:
  struct Loaded;
  const Loaded& Load();

  std::filesystem::path file_;
  std::unique_ptr<Loaded> loaded_;
};

// Captures the screen through the drawing module.
class ModuleScreenCapture final : public ScreenCapture {
 public:
  ModuleScreenCapture(DrawingModule& drawing, std::filesystem::path imageDir)
      : drawing_(drawing), imageDir_(std::move(imageDir)) {}
  ScreenImage Capture(const Scene& scene) override { return ToScreenImage(drawing_.Draw(scene, imageDir_)); }
  void WritePng(const ScreenImage& image, const std::filesystem::path& file) override {
    drawing_.WritePng(image, file);
  }

 private:
  DrawingModule& drawing_;
  std::filesystem::path imageDir_;
};

}  // namespace tidewell::platform::desktop
