// SDL_image and SDL_ttf, opened while the program runs rather than before it
// starts: their libraries (the image codecs, FreeType, HarfBuzz, GLib) take
// milliseconds to map, which a helper thread spends while the window opens.
// Only the functions the renderer calls are looked up.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/shared_module.h"

namespace tidewell::platform::desktop {

struct ImageFunctions {
  decltype(&IMG_Load) load;
  decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg;
  decltype(&IMG_SavePNG) savePng;
};

struct FontFunctions {
  decltype(&TTF_Init) init;
  decltype(&TTF_Quit) quit;
  decltype(&TTF_OpenFontIndex) openFontIndex;
  decltype(&TTF_CloseFont) closeFont;
  decltype(&TTF_GlyphIsProvided32) glyphIsProvided32;
  decltype(&TTF_GlyphMetrics32) glyphMetrics32;
  decltype(&TTF_SizeUTF8) sizeUtf8;
  decltype(&TTF_RenderUTF8_Blended) renderUtf8Blended;
  decltype(&TTF_RenderUTF8_Shaded) renderUtf8Shaded;
  decltype(&TTF_FontLineSkip) fontLineSkip;
  decltype(&TTF_FontAscent) fontAscent;
};

// Both libraries, kept mapped for the process's life (SDL_ttf keeps FreeType's
// state until it ends).
class DrawingFunctions {
 public:
  // Throws ModuleUnavailable saying which library is missing, or which function it lacks.
  DrawingFunctions();
  const ImageFunctions& Images() const { return images_; }
  const FontFunctions& Fonts() const { return fonts_; }

 private:
  SharedModule imageModule_;
  SharedModule fontModule_;
  ImageFunctions images_;
  FontFunctions fonts_;
};

// Begins opening the libraries on a helper thread, once per process; the
// first call of Drawing() waits for it.
void StartOpeningDrawingLibraries();
// The libraries' functions, opening them first when nothing has started to.
// Safe from any thread. Throws ModuleUnavailable when they cannot be opened,
// again at every call.
const DrawingFunctions& Drawing();

}  // namespace tidewell::platform::desktop
