// A frame as the list of drawing steps the renderer takes, kept until the
// next frame: what differs between the two lists is all that changed on
// screen, so only the areas those steps touch are drawn again.
#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <vector>

#include "platform/color.h"

namespace tidewell::platform::desktop {

struct DrawStep {
  enum class Kind : std::uint8_t {
    Copy,  // a texture, tinted by `color`, into `target`
    Fill,  // `target` covered in the opaque `color`
  };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  std::optional<SDL_Rect> source = std::nullopt;  // the part of the texture; none: all of it
  SDL_FRect target{};
  double angle = 0;  // degrees clockwise, about the target's centre
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  Color color;
  std::optional<SDL_Rect> clip = std::nullopt;
  // The pixels the step may change; set by Bounded.
  SDL_Rect bounds{};
  // Cut by a clip, the step draws the same pixels as it does whole: not
  // turned, flipped or stretched, or a stretched texture of one pixel.
  bool exactWhenClipped = true;

  friend bool operator==(const DrawStep& a, const DrawStep& b);
};

// `step` with its bounds and exactness set from its target, clip and the
// texture's size; none when it touches no pixel.
std::optional<DrawStep> Bounded(DrawStep step, SDL_Point textureSize);

// The areas to draw again so that a picture drawn by `before` shows what
// `after` draws: the bounds of the steps of either list that the other does
// not take in the same order, merged into a few rectangles, widened to the
// whole of any inexact step they cut, and all of `screen` when that is
// cheaper or the lists have little in common. Empty when nothing changed.
std::vector<SDL_Rect> DamagedAreas(const std::vector<DrawStep>& before, const std::vector<DrawStep>& after,
                                   const SDL_Rect& screen);

// Draws the steps that touch `area`, clipped to it, on the renderer's target.
void DrawArea(SDL_Renderer* renderer, std::span<const DrawStep> steps, const SDL_Rect& area);

}  // namespace tidewell::platform::desktop
