/*
 * Opens the two SDL add-on libraries once per process and hands out a table of their functions.
 * Either public function starts the opening through the one Opening object, and Drawing() also
 * waits for the result, so starting early only shortens that wait. The table is built complete or
 * not at all.
 */
#include "platform/desktop/drawing_libraries.h"

#include <future>
#include <memory>
#include <mutex>
#include <string>

namespace tidewell::platform::desktop {

namespace {

// Rethrows a failure with the library and its package in front, as in "drawing needs SDL_ttf
// (Debian package libsdl2-ttf-2.0-0): " and then the reason.
SharedModule OpenLibrary(const std::string& file, const char* what, const char* package) {
  try {
    return SharedModule(file, SharedModule::Lifetime::Process);
  } catch (const ModuleUnavailable& failure) {
    throw ModuleUnavailable(std::string("drawing needs ") + what + " (Debian package " + package +
                            "): " + failure.what());
  }
}

ImageFunctions FindImageFunctions(const SharedModule& module) {
  return {module.Find<decltype(IMG_Load)>("IMG_Load"),
          module.Find<decltype(IMG_LoadSizedSVG_RW)>("IMG_LoadSizedSVG_RW"),
          module.Find<decltype(IMG_SavePNG)>("IMG_SavePNG")};
}

// The order has to match the fields of FontFunctions. TTF_FontLineSkip and TTF_FontAscent have the
// same type, so swapping those two would still compile.
FontFunctions FindFontFunctions(const SharedModule& module) {
  return {module.Find<decltype(TTF_Init)>("TTF_Init"),
          module.Find<decltype(TTF_Quit)>("TTF_Quit"),
          module.Find<decltype(TTF_OpenFontIndex)>("TTF_OpenFontIndex"),
          module.Find<decltype(TTF_CloseFont)>("TTF_CloseFont"),
          module.Find<decltype(TTF_GlyphIsProvided32)>("TTF_GlyphIsProvided32"),
          module.Find<decltype(TTF_GlyphMetrics32)>("TTF_GlyphMetrics32"),
          module.Find<decltype(TTF_SizeUTF8)>("TTF_SizeUTF8"),
          module.Find<decltype(TTF_RenderUTF8_Blended)>("TTF_RenderUTF8_Blended"),
          module.Find<decltype(TTF_RenderUTF8_Shaded)>("TTF_RenderUTF8_Shaded"),
          module.Find<decltype(TTF_FontLineSkip)>("TTF_FontLineSkip"),
          module.Find<decltype(TTF_FontAscent)>("TTF_FontAscent")};
}

// The one opening of the process; the future hands its result, or its
// failure, to every thread that asks.
class Opening {
 public:
  void Start() {
    // Concurrent callers wait here until `opened_` is set, so Get never reads an empty future.
    std::call_once(started_, [this] {
      opened_ = std::async(std::launch::async, [] { return std::make_unique<const DrawingFunctions>(); }).share();
    });
  }
  const DrawingFunctions& Get() {
    Start();
    // A failure stays stored in the future and is thrown again to each caller; the opening is not
    // retried.
    return *opened_.get();
  }

 private:
  std::once_flag started_;
  std::shared_future<std::unique_ptr<const DrawingFunctions>> opened_;
};

// Created on first use. When it is destroyed at exit, the future from std::async waits for an
// opening still under way.
Opening& TheOpening() {
  static Opening opening;
  return opening;
}

}  // namespace

// SDL2's libraries keep these names across its releases.
DrawingFunctions::DrawingFunctions()
    : imageModule_(OpenLibrary("libSDL2_image-2.0.so.0", "SDL_image", "libsdl2-image-2.0-0")),
      fontModule_(OpenLibrary("libSDL2_ttf-2.0.so.0", "SDL_ttf", "libsdl2-ttf-2.0-0")),
      images_(FindImageFunctions(imageModule_)),
      fonts_(FindFontFunctions(fontModule_)) {}

void StartOpeningDrawingLibraries() { TheOpening().Start(); }

const DrawingFunctions& Drawing() { return TheOpening().Get(); }

}  // namespace tidewell::platform::desktop
