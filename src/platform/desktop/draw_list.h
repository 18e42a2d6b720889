// A frame as the list of drawing steps the renderer takes, kept until the
// next frame: what differs between the two lists is all that changed on
// screen, so only the areas those steps touch are drawn again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tidewell::platform::desktop {

// Whole pixels, origin top-left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct FloatRect {
  float x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const FloatRect&, const FloatRect&) = default;
};

// As SDL_RendererFlip.
enum class Flip : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

struct DrawStep {
  enum class Kind : std::uint8_t {
    Copy,  // a texture, tinted by `color`, into `target`
    Fill,  // `target` covered in the opaque `color`
  };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  std::optional<PixelRect> source = std::nullopt;  // the part of the texture; none: all of it
  FloatRect target{};
  double angle = 0;  // degrees clockwise, about the target's centre
  Flip flip = Flip::None;
  Color color{};
  std::optional<PixelRect> clip = std::nullopt;
  // The pixels the step may change; set by Bounded.
  PixelRect bounds{};
  // Cut by a clip, the step draws the same pixels as it does whole: not
  // turned, flipped or stretched, or a stretched texture of one pixel.
  bool exactWhenClipped = true;
  bool onePixel = false;  // the texture is a single pixel, stretched

  // The same drawing: bounds and exactness follow from the rest.
  friend bool operator==(const DrawStep& a, const DrawStep& b);
};

// The pixels both cover; none when they do not meet.
std::optional<PixelRect> Intersection(const PixelRect& a, const PixelRect& b);
bool Contains(const PixelRect& outer, const PixelRect& inner);

// `step` with its bounds and exactness set from its target, clip and the
// texture's size; none when it touches no pixel.
std::optional<DrawStep> Bounded(DrawStep step, int textureWidth, int textureHeight);

// The areas to draw again so that a picture drawn by `before` shows what
// `after` draws: the bounds of the steps of either list that the other does
// not take in the same order, merged into a few rectangles, widened to the
// whole of any inexact step they cut, and all of `screen` when that is
// cheaper or the lists have little in common. Empty when nothing changed.
std::vector<PixelRect> DamagedAreas(const std::vector<DrawStep>& before, const std::vector<DrawStep>& after,
                                   const PixelRect& screen);

// Draws the steps that touch `area`, clipped to it, on the renderer's target.
void DrawArea(SDL_Renderer* renderer, std::span<const DrawStep> steps, const PixelRect& area);

}  // namespace tidewell::platform::desktop
