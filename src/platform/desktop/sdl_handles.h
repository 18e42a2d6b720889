// Owning handles for SDL objects, and the SDL error as an exception.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tidewell::platform::desktop {

struct SdlError : std::runtime_error {
  // SDL_GetError is read while the exception is built, so throw straight after the failing call,
  // before another SDL call can replace the message.
  explicit SdlError(const std::string& what) : std::runtime_error(what + ": " + SDL_GetError()) {}
};

// The release function is part of the type, so the handle stores no function pointer; unique_ptr
// skips it for null.
template <auto Release>
struct SdlDeleter {
  template <class T>
  void operator()(T* handle) const {
    Release(handle);
  }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;

}  // namespace tidewell::platform::desktop
