/*
 * Passes clipboard text to and from SDL, and captures a scene by rendering it offscreen.
 */
#include "platform/desktop/desktop_services.h"

#include <SDL.h>

#include "platform/desktop/offscreen.h"

namespace tidewell::platform::desktop {

void SdlClipboard::SetText(std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); }

std::string SdlClipboard::Text() const {
  char* text = SDL_GetClipboardText();
  // SDL hands over a buffer the caller must free, so the text is copied out first; null becomes an
  // empty string.
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

ScreenImage OffscreenScreenCapture::Capture(const Scene& scene) {
  return ToScreenImage(RenderOffscreen(scene, imageDir_));
}

void OffscreenScreenCapture::WritePng(const ScreenImage& image, const std::filesystem::path& file) {
  SavePng(image, file);
}

}  // namespace tidewell::platform::desktop
