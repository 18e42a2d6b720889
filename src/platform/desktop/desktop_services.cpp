#include "platform/desktop/desktop_services.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/desktop/offscreen.h"
#include "platform/desktop/sdl_handles.h"

namespace tidewell::platform::desktop {

void SdlClipboard::SetText(std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); }

std::string SdlClipboard::Text() const {
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

ScreenImage OffscreenScreenCapture::Capture(const Scene& scene) {
  const Picture picture = RenderOffscreen(scene, imageDir_);
  ScreenImage image{picture.width, picture.height, {}};
  image.rgb.reserve(picture.pixels.size() * 3);
  for (const Color& pixel : picture.pixels) image.rgb.insert(image.rgb.end(), {pixel.r, pixel.g, pixel.b});
  return image;
}

void OffscreenScreenCapture::WritePng(const ScreenImage& image, const std::filesystem::path& file) {
  std::vector<std::uint8_t> rgb = image.rgb;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), image.width, image.height, 24, image.width * 3,
                                                        SDL_PIXELFORMAT_RGB24));
  if (!surface) throw SdlError("cannot wrap the capture for " + file.string());
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) throw SdlError("cannot write " + file.string());
}

}  // namespace tidewell::platform::desktop
