/*
 * Finds which parts of the screen differ between two frames and draws just those again. Bounded
 * gives a step the pixel bounds and exactness that the other functions read, so steps go through
 * it first. DamagedAreas compares the old and new lists and turns the bounds of unshared steps
 * into a few rectangles, or the whole screen. DrawArea then replays a list inside one rectangle,
 * in list order, so later steps still land on top.
 */
#include "platform/desktop/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tidewell::platform::desktop {

namespace {

// Beyond this many differing steps the lists have little in common: the whole screen is drawn.
constexpr int MOST_EDITS = 64;
// More changed steps than this are taken together as the box round them.
constexpr std::size_t MOST_PIECES = 64;
// The areas drawn again in one frame; more are merged.
constexpr std::size_t MOST_AREAS = 8;
// Two areas this close are drawn as one: a step of each costs more than the pixels between them.
constexpr int NEAR = 16;

// Widened before the multiplication, so a product beyond the range of int does not overflow.
std::int64_t Area(const PixelRect& rect) { return static_cast<std::int64_t>(rect.w) * rect.h; }

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// Intersection wants at least one shared pixel, so with `a` grown by NEAR a gap of 15 pixels
// counts as close and one of 16 does not.
bool Close(const PixelRect& a, const PixelRect& b) {
  return Intersection({a.x - NEAR, a.y - NEAR, a.w + 2 * NEAR, a.h + 2 * NEAR}, b).has_value();
}

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

bool Integral(float value) { return std::floor(value) == value; }

// The steps of `before` and `after` outside a longest common subsequence of
// the two, found by Myers' difference algorithm; none when there are more
// than MOST_EDITS of them.
std::optional<std::vector<PixelRect>> UnsharedBounds(const std::vector<DrawStep>& before,
                                                    const std::vector<DrawStep>& after) {
  // Equal steps at both ends stay out of the search. From A B C to A C the prefix takes A and the
  // suffix C, which leaves n = 1 and m = 0: only B is unshared.
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  const int n = static_cast<int>(before.size() - prefix - suffix);
  const int m = static_cast<int>(after.size() - prefix - suffix);
  auto a = [&](int i) -> const DrawStep& { return before[prefix + i]; };
  auto b = [&](int j) -> const DrawStep& { return after[prefix + j]; };
  std::vector<PixelRect> unshared;
  if (n == 0 || m == 0) {
    for (int i = 0; i < n; ++i) unshared.push_back(a(i).bounds);
    for (int j = 0; j < m; ++j) unshared.push_back(b(j).bounds);
    return n + m > MOST_EDITS ? std::nullopt : std::optional(std::move(unshared));
  }
  const int most = std::min(n + m, MOST_EDITS);
  // Shifts diagonals, which run from -most to most, to valid indexes. Round 0 reads diagonal 1
  // before any is written, and its initial 0 starts the search at x = 0.
  const int offset = most + 1;
  std::vector<int> furthest(2 * most + 3, 0);  // by diagonal k = x - y: the furthest x reached
  std::vector<std::vector<int>> trace;
  for (int d = 0; d <= most; ++d) {
    // Copied before round d changes it, because the way back needs the values the round started
    // from.
    trace.push_back(furthest);
    for (int k = -d; k <= d; k += 2) {
      // Diagonal k is reached from k + 1 by taking a step of `after` (x stays) or from k - 1 by
      // dropping a step of `before` (x grows by one), whichever got further.
      const bool down = k == -d || (k != d && furthest[offset + k - 1] < furthest[offset + k + 1]);
      int x = down ? furthest[offset + k + 1] : furthest[offset + k - 1] + 1;
      int y = x - k;
      while (x < n && y < m && a(x) == b(y)) ++x, ++y;
      furthest[offset + k] = x;
      // The first round to reach both ends leaves the fewest steps unshared. From A B to B A that
      // is round 2, and the way back yields the bounds of A twice, once as added and once as
      // removed.
      if (x < n || y < m) continue;
      // Back along the path: each step off a diagonal is a step one list has alone.
      for (int back = d; back > 0; --back) {
        const std::vector<int>& previous = trace[back];
        const int kk = x - y;
        // The same choice from the same values as on the way out, so the walk retraces the path.
        const bool fromAbove =
            kk == -back || (kk != back && previous[offset + kk - 1] < previous[offset + kk + 1]);
        const int px = previous[offset + (fromAbove ? kk + 1 : kk - 1)];
        const int py = px - (fromAbove ? kk + 1 : kk - 1);
        if (fromAbove)
          unshared.push_back(b(py).bounds);
        else
          unshared.push_back(a(px).bounds);
        x = px;
        y = py;
      }
      return unshared;
    }
  }
  return std::nullopt;
}

// Merges areas that overlap or lie close, then the cheapest pairs, until there are at most MOST_AREAS.
void Merge(std::vector<PixelRect>& areas) {
  for (bool merged = true; merged;) {
    // Each merge restarts the scan, because the larger rectangle may now lie close to one already
    // passed over.
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (Close(areas[i], areas[j])) {
          areas[i] = Union(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  while (areas.size() > MOST_AREAS) {
    std::size_t bestI = 0;
    std::size_t bestJ = 1;
    std::int64_t bestGrowth = INT64_MAX;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        // The pixels a union adds beyond the two areas: two of 10 x 10, side by side with 30
        // pixels between them, make 50 x 10, a growth of 500 - 200 = 300.
        const std::int64_t growth = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
        if (growth < bestGrowth) {
          bestGrowth = growth;
          bestI = i;
          bestJ = j;
        }
      }
    areas[bestI] = Union(areas[bestI], areas[bestJ]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
}

}  // namespace

// Textures are compared by address, not by their pixels. A step that moved is unequal to its old
// self, so both its old and its new bounds are drawn again.
bool operator==(const DrawStep& a, const DrawStep& b) {
  return a.kind == b.kind && a.texture == b.texture && a.color == b.color && a.target == b.target &&
         a.angle == b.angle && a.flip == b.flip && a.clip == b.clip && a.source == b.source;
}

// Right and bottom edges are exclusive: rectangles that merely touch share nothing, and an empty
// one meets nothing.
std::optional<PixelRect> Intersection(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  if (right <= left || bottom <= top) return std::nullopt;
  return PixelRect{left, top, right - left, bottom - top};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

std::optional<DrawStep> Bounded(DrawStep step, int textureWidth, int textureHeight) {
  const FloatRect& t = step.target;
  // Written as a negation so that NaN sizes are refused along with zero and negative ones.
  if (!(t.w > 0 && t.h > 0)) return std::nullopt;
  float left = t.x;
  float top = t.y;
  float right = t.x + t.w;
  float bottom = t.y + t.h;
  float margin = 1;  // renderers round edges their own way
  // The upright box round the turned target, about the same centre. A 100 x 20 target at 0, 0
  // turned by 90 degrees spans x 40 to 60 and y -40 to 60 before the margin.
  if (step.angle != 0) {
    const double radians = step.angle * std::numbers::pi / 180;
    const auto halfWide = static_cast<float>((std::abs(std::cos(radians)) * t.w + std::abs(std::sin(radians)) * t.h) / 2);
    const auto halfHigh = static_cast<float>((std::abs(std::sin(radians)) * t.w + std::abs(std::cos(radians)) * t.h) / 2);
    const float cx = t.x + t.w / 2;
    const float cy = t.y + t.h / 2;
    left = cx - halfWide;
    right = cx + halfWide;
    top = cy - halfHigh;
    bottom = cy + halfHigh;
    margin = 2;
  }
  // Rounded outwards: a target 20 wide at x = 10.5 has edges 9.5 and 31.5 with a margin of 1, so
  // its bounds run from 9 to 32.
  PixelRect bounds{static_cast<int>(std::floor(left - margin)), static_cast<int>(std::floor(top - margin)), 0, 0};
  bounds.w = static_cast<int>(std::ceil(right + margin)) - bounds.x;
  bounds.h = static_cast<int>(std::ceil(bottom + margin)) - bounds.y;
  if (step.clip) {
    const auto shown = Intersection(bounds, *step.clip);
    if (!shown) return std::nullopt;
    bounds = *shown;
  }
  step.bounds = bounds;
  const int fromWidth = step.source ? step.source->w : textureWidth;
  const int fromHeight = step.source ? step.source->h : textureHeight;
  // At whole coordinates and in its own size, each texture pixel lands on one screen pixel, so a
  // clip cannot change how it is sampled.
  const bool unscaled = Integral(t.x) && Integral(t.y) && t.w == static_cast<float>(fromWidth) &&
                        t.h == static_cast<float>(fromHeight);
  step.onePixel = step.kind == DrawStep::Kind::Copy && textureWidth == 1 && textureHeight == 1;
  step.exactWhenClipped = step.kind == DrawStep::Kind::Fill ||
                          (step.angle == 0 && step.flip == Flip::None && (unscaled || step.onePixel));
  return step;
}

std::vector<PixelRect> DamagedAreas(const std::vector<DrawStep>& before, const std::vector<DrawStep>& after,
                                   const PixelRect& screen) {
  const std::vector<PixelRect> everything{screen};
  std::optional<std::vector<PixelRect>> unshared = UnsharedBounds(before, after);
  if (!unshared) return everything;
  std::vector<PixelRect> areas;
  // Parts outside the screen are dropped, so lists that differ only there give no area at all.
  for (const PixelRect& bounds : *unshared)
    if (const auto shown = Intersection(bounds, screen)) areas.push_back(*shown);
  if (areas.empty()) return areas;
  if (areas.size() > MOST_PIECES) {
    PixelRect box = areas.front();
    for (const PixelRect& area : areas) box = Union(box, area);
    areas = {box};
  }
  Merge(areas);
  // A step that would come out otherwise when cut is drawn whole.
  for (bool widened = true; widened;) {
    // Repeated until nothing widens, because an area grown for one step can cut another that was
    // checked before it.
    widened = false;
    for (const DrawStep& step : after) {
      if (step.exactWhenClipped) continue;
      const bool cut = std::ranges::any_of(areas, [&](const PixelRect& area) {
        return Intersection(area, step.bounds) && !Contains(area, step.bounds);
      });
      if (!cut) continue;
      const auto whole = Intersection(step.bounds, screen);
      // A step reaching past the screen's edge is never contained whole, so it is enough that one
      // area covers its visible part. Without this test such a step would be added again on every
      // pass and the loop would not end.
      if (!whole || std::ranges::any_of(areas, [&](const PixelRect& area) { return Contains(area, *whole); }))
        continue;
      areas.push_back(*whole);
      Merge(areas);
      widened = true;
    }
  }
  std::int64_t total = 0;
  for (const PixelRect& area : areas) total += Area(area);
  // On a screen of 1000 x 600, areas totalling 300000 pixels are kept, while 300001 draw
  // everything.
  if (total * 2 > Area(screen)) return everything;
  return areas;
}

void DrawArea(SDL_Renderer* renderer, std::span<const DrawStep> steps, const PixelRect& area) {
  for (const DrawStep& step : steps) {
    if (!Intersection(step.bounds, area)) continue;
    const auto clip = step.clip ? Intersection(area, *step.clip) : area;
    if (!clip) continue;
    const SDL_Rect clipRect = ToSdl(*clip);
    SDL_RenderSetClipRect(renderer, &clipRect);
    SDL_FRect target{step.target.x, step.target.y, step.target.w, step.target.h};
    // One pixel stretched has the same colour throughout, so a smaller target changes nothing
    // inside the clip. A turned copy keeps its target, as cutting it before the turn would give
    // another shape.
    if (step.onePixel && step.angle == 0) {
      // SDL's software renderer drops a stretched copy whose clipped part
      // rounds to no pixel of the texture: a single pixel is cut by hand.
      const SDL_FRect cut{static_cast<float>(clip->x), static_cast<float>(clip->y), static_cast<float>(clip->w),
                          static_cast<float>(clip->h)};
      if (!SDL_IntersectFRect(&target, &cut, &target)) continue;
    }
    if (step.kind == DrawStep::Kind::Fill) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, step.color.r, step.color.g, step.color.b, 255);
      SDL_RenderFillRectF(renderer, &target);
      continue;
    }
    // Colour and alpha stay set on the texture after a copy, so each step sets its own.
    SDL_SetTextureColorMod(step.texture, step.color.r, step.color.g, step.color.b);
    SDL_SetTextureAlphaMod(step.texture, step.color.a);
    const std::optional<SDL_Rect> part = step.source ? std::optional(ToSdl(*step.source)) : std::nullopt;
    // Points into `part`, which therefore has to live until the copy is made.
    const SDL_Rect* source = part ? &*part : nullptr;
    if (step.angle == 0 && step.flip == Flip::None)
      SDL_RenderCopyF(renderer, step.texture, source, &target);
    else
      SDL_RenderCopyExF(renderer, step.texture, source, &target, step.angle, nullptr,
                        static_cast<SDL_RendererFlip>(step.flip));
  }
  // The clip belongs to the renderer and would otherwise cut whatever is drawn next.
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace tidewell::platform::desktop
