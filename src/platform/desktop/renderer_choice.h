// Which of SDL's renderers the window draws with. The accelerated one is
// preferred where there is a graphics card to run it on. Without one, SDL's
// accelerated renderer is OpenGL on a software rasteriser (Mesa's llvmpipe):
// SDL's own software renderer draws the same frames with less work, and
// without the tens of megabytes and the start-up the GL driver costs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tidewell::platform::desktop {

struct RendererChoice {
  bool software = false;
  std::string reason;  // why, for the log
};

// `askedDriver`: SDL_RENDER_DRIVER, empty when not set; an explicit choice is followed.
RendererChoice ChooseRenderer(std::string_view askedDriver, bool graphicsDevice);

// A graphics card's device node under `devices`: dri/card*, dri/renderD* or
// nvidia followed by a number. No GL driver draws on hardware without one.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

}  // namespace tidewell::platform::desktop
