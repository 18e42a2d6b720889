/*
 * Requests go straight to SDL while the window or renderer they need is there; before that,
 * keep-awake and vsync wait in optionals for Attach, and a minimise is dropped.
 */
#include "platform/desktop/sdl_device.h"

#include <SDL.h>

#include <utility>

namespace tidewell::platform::desktop {

void SdlDevice::SetKeepAwake(bool keepAwake) {
  if (!window_) {
    keepAwake_ = keepAwake;
  } else if (keepAwake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlDevice::SetVSync(bool on) {
  if (renderer_)
    SDL_RenderSetVSync(renderer_, on ? 1 : 0);
  else
    vsync_ = on;
}

void SdlDevice::MoveToBackground() {
  if (window_) SDL_MinimizeWindow(window_);
}

void SdlDevice::Attach(SDL_Window* window, SDL_Renderer* renderer) {
  window_ = window;
  renderer_ = renderer;
  if (!window_ || !renderer_) return;
  // Both pointers are already set, so this call reaches SDL; the exchange empties the slot, so a
  // later Attach does not replay it.
  if (keepAwake_) SetKeepAwake(*std::exchange(keepAwake_, std::nullopt));
  if (vsync_) SetVSync(*std::exchange(vsync_, std::nullopt));
}

}  // namespace tidewell::platform::desktop
