// The desktop's clipboard and screen capture.
#pragma once

#include <filesystem>
#include <string>

#include "platform/clipboard.h"
#include "platform/screen_capture.h"

namespace tidewell::platform::desktop {

// The system clipboard, through SDL (needs SDL's video to be running).
class SdlClipboard final : public Clipboard {
 public:
  void SetText(std::string_view text) override;
  std::string Text() const override;
};

// Draws the scene with the window's renderer into memory, at the canvas's
// size, so a capture looks as the window does whatever its size.
class OffscreenScreenCapture final : public ScreenCapture {
 public:
  explicit OffscreenScreenCapture(std::filesystem::path imageDir) : imageDir_(std::move(imageDir)) {}
  ScreenImage Capture(const Scene& scene) override;
  void WritePng(const ScreenImage& image, const std::filesystem::path& file) override;

 private:
  std::filesystem::path imageDir_;
};

}  // namespace tidewell::platform::desktop
