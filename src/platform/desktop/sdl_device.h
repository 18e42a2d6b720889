// The device as the desktop window sees it: screen saver, vertical sync and
// frame rate, minimising for the back key, and the request to quit.
#pragma once

#include "platform/device.h"

struct SDL_Window;
struct SDL_Renderer;

namespace tidewell::platform::desktop {

class SdlDevice final : public Device {
 public:
  SdlDevice(SDL_Window& window, SDL_Renderer& renderer) : window_(window), renderer_(renderer) {}

  void SetKeepAwake(bool keepAwake) override;  // the screen saver stays off while true
  void SetVSync(bool on) override;             // on the window's renderer
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  void MoveToBackground() override;            // minimises the window
  void Quit() override { quitRequested_ = true; }

  int TargetFrameRate() const { return targetFrameRate_; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  SDL_Window& window_;
  SDL_Renderer& renderer_;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
};

}  // namespace tidewell::platform::desktop
