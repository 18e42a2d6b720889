// The device as the desktop window sees it: screen saver, vertical sync and
// frame rate, minimising for the back key, and the request to quit. It exists
// before the window opens (the app is built meanwhile): what is asked of it
// until then takes effect once the window is there.
#pragma once

#include <optional>

#include "platform/device.h"

struct SDL_Window;
struct SDL_Renderer;

namespace tidewell::platform::desktop {

class SdlDevice final : public Device {
 public:
  void SetKeepAwake(bool keepAwake) override;  // the screen saver stays off while true
  void SetVSync(bool on) override;             // on the window's renderer
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  void MoveToBackground() override;            // minimises the window
  void Quit() override { quitRequested_ = true; }

  int TargetFrameRate() const { return targetFrameRate_; }
  bool QuitRequested() const { return quitRequested_; }

  // The window has opened (both set) or closed (both null).
  void Attach(SDL_Window* window, SDL_Renderer* renderer);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Asked before the window opened, for when it does.
  std::optional<bool> keepAwake_;
  std::optional<bool> vsync_;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
};

}  // namespace tidewell::platform::desktop
