/*
 * Fits the canvas into a window and converts points between the two; both directions use the same
 * scale and offsets, so they undo each other.
 */
#include "platform/desktop/canvas_view.h"

#include <algorithm>

namespace tidewell::platform::desktop {

// A 1000 x 1000 window gives scale min(0.926, 0.521) = 0.521 and offsets 218.75 and 0. Sizes below
// 1 count as 1, which keeps the scale above zero for WindowToCanvas to divide by.
CanvasView FitCanvas(int windowWidth, int windowHeight) {
  const float width = static_cast<float>(std::max(windowWidth, 1));
  const float height = static_cast<float>(std::max(windowHeight, 1));
  const float scale = std::min(width / CANVAS_WIDTH, height / CANVAS_HEIGHT);
  return {scale, (width - CANVAS_WIDTH * scale) / 2, (height - CANVAS_HEIGHT * scale) / 2};
}

Vec2 WindowToCanvas(const CanvasView& view, Vec2 windowPixel) {
  return {(windowPixel.x - view.offsetX) / view.scale - CANVAS_WIDTH / 2,
          CANVAS_HEIGHT / 2 - (windowPixel.y - view.offsetY) / view.scale};
}

Vec2 CanvasToWindow(const CanvasView& view, Vec2 canvasPoint) {
  return {view.offsetX + (canvasPoint.x + CANVAS_WIDTH / 2) * view.scale,
          view.offsetY + (CANVAS_HEIGHT / 2 - canvasPoint.y) * view.scale};
}

Vec2 PointerToCanvas(const CanvasView& view, Vec2 windowPoint, Vec2 pixelsPerPoint) {
  return WindowToCanvas(view, {windowPoint.x * pixelsPerPoint.x, windowPoint.y * pixelsPerPoint.y});
}

}  // namespace tidewell::platform::desktop
