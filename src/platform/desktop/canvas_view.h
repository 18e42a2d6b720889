// Where the 1080 x 1920 canvas sits in a window: scaled to fit, centred,
// letterboxed. Window positions are in drawable pixels, origin top-left, y down;
// canvas positions are in canvas units from the canvas centre, y up.
#pragma once

#include <cstddef>

#include "platform/color.h"
#include "platform/geometry.h"

namespace tidewell::platform::desktop {

inline constexpr float CANVAS_WIDTH = 1080;
inline constexpr float CANVAS_HEIGHT = 1920;
// The colour around the canvas when the window's shape differs from it.
inline constexpr Color LETTERBOX_COLOR{74, 54, 48, 255};
// The renderer keeps sprites and shapes as textures, at most this many and
// this many bytes of pixels: each drawn size of a vector sprite is a texture
// of its own.
inline constexpr std::size_t TEXTURE_CACHE_LIMIT = 512;
inline constexpr std::size_t TEXTURE_CACHE_BYTES = std::size_t{32} << 20;

struct CanvasView {
  float scale = 1;    // drawable pixels per canvas unit
  float offsetX = 0;  // left edge of the canvas in the window
  float offsetY = 0;  // top edge of the canvas in the window
};

// The largest uniform scale at which the whole canvas fits the window.
CanvasView FitCanvas(int windowWidth, int windowHeight);
Vec2 WindowToCanvas(const CanvasView& view, Vec2 windowPixel);
Vec2 CanvasToWindow(const CanvasView& view, Vec2 canvasPoint);
// A pointer position as the system reports it, in window points, on the
// canvas; a high-DPI window has more than one drawable pixel per point.
Vec2 PointerToCanvas(const CanvasView& view, Vec2 windowPoint, Vec2 pixelsPerPoint);

}  // namespace tidewell::platform::desktop
