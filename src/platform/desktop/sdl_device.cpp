#include "platform/desktop/sdl_device.h"

#include <SDL.h>

namespace tidewell::platform::desktop {

void SdlDevice::SetKeepAwake(bool keepAwake) {
  if (keepAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlDevice::SetVSync(bool on) { SDL_RenderSetVSync(&renderer_, on ? 1 : 0); }

void SdlDevice::MoveToBackground() { SDL_MinimizeWindow(&window_); }

}  // namespace tidewell::platform::desktop
