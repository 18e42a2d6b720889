// Which areas of the screen a frame draws again, from the steps of the last
// frame and of this one.
#include "platform/desktop/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tidewell::platform::desktop {
namespace {

// A million pixels, against which the area limits below are measured.
constexpr PixelRect SCREEN{0, 0, 1000, 1000};

// Stands for a texture: steps only compare it.
SDL_Texture* Texture(int n) { return reinterpret_cast<SDL_Texture*>(static_cast<std::uintptr_t>(n) * 64); }

// The texture is given the target's own size, so nothing is stretched. Bounded gives no step when
// nothing would show; the result is used unchecked, so targets here must not be empty.
DrawStep Copy(int texture, FloatRect target, Color color = {255, 255, 255, 255}) {
  DrawStep step{.texture = Texture(texture), .target = target, .color = color};
  return *Bounded(step, static_cast<int>(target.w), static_cast<int>(target.h));
}

DrawStep Turned(int texture, FloatRect target, double angle) {
  DrawStep step{.texture = Texture(texture), .target = target, .angle = angle};
  return *Bounded(step, static_cast<int>(target.w), static_cast<int>(target.h));
}

// A screen of ten boxes in a row, 100 apart.
std::vector<DrawStep> Row() {
  // The background comes first, so box i is step i + 1 and starts at x = 100 * i + 10. The cases
  // below change steps by that index.
  std::vector<DrawStep> steps{Copy(99, {0, 0, 1000, 1000})};
  for (int i = 0; i < 10; ++i) steps.push_back(Copy(i, {i * 100.0f + 10, 450, 40, 40}));
  return steps;
}

std::string Describe(const std::vector<PixelRect>& areas) {
  std::string text;
  for (const PixelRect& a : areas)
    text += "{" + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.w) + "," +
            std::to_string(a.h) + "}";
  return text;
}

// One area must hold the whole rectangle; two that cover it only together do not count.
bool Covers(const std::vector<PixelRect>& areas, const PixelRect& rect) {
  for (const PixelRect& a : areas)
    if (Contains(a, rect)) return true;
  return false;
}

// Pixels in two areas count twice, as they would be drawn twice.
std::int64_t TotalArea(const std::vector<PixelRect>& areas) {
  std::int64_t total = 0;
  for (const PixelRect& a : areas) total += static_cast<std::int64_t>(a.w) * a.h;
  return total;
}

TEST(DrawListTest, AnUnchangedFrameDrawsNothing) {
  EXPECT_TRUE(DamagedAreas(Row(), Row(), SCREEN).empty());
  EXPECT_TRUE(DamagedAreas({}, {}, SCREEN).empty());
}

// Each change draws again the pixels of what changed, with a margin, and no
// more than a small part of the screen.
TEST(DrawListTest, AChangeDrawsAgainOnlyWhereItWasAndIs) {
  // The steps of the new frame, compared with an unchanged Row(), and the rectangles that must be
  // drawn again.
  struct Case {
    std::string what;
    std::vector<DrawStep> after;
    std::vector<PixelRect> mustCover;
  };
  const auto row = Row;
  std::vector<Case> cases;
  {
    auto after = row();
    // Step 4 is box 3. Texture and place stay the same, so the colour alone must count as a
    // difference.
    after[4] = Copy(3, {310, 450, 40, 40}, {255, 0, 0, 255});
    cases.push_back({"recoloured", after, {{310, 450, 40, 40}}});
  }
  {
    auto after = row();
    after[4] = Copy(3, {330, 470, 40, 40});
    // The old place spans x 310 to 350 and the new one 330 to 370, likewise 450 to 510 down: a
    // single 60 by 60 area must hold both.
    cases.push_back({"moved a little", after, {{310, 450, 60, 60}}});
  }
  {
    auto after = row();
    after[2] = Copy(1, {110, 850, 40, 40});
    cases.push_back({"moved far", after, {{110, 450, 40, 40}, {110, 850, 40, 40}}});
  }
  {
    auto after = row();
    // Goes in just before box 5, the one checked as untouched. The steps after it move by one
    // index, so comparing index by index would wrongly find them all changed.
    after.insert(after.begin() + 6, Copy(50, {700, 100, 30, 30}));
    cases.push_back({"appeared between others", after, {{700, 100, 30, 30}}});
  }
  {
    auto after = row();
    // Step 8 is box 7, at x = 710; what it leaves behind must be drawn again though the new frame
    // has no step there.
    after.erase(after.begin() + 8);
    cases.push_back({"gone", after, {{710, 450, 40, 40}}});
  }
  {
    auto after = row();
    after[1] = Copy(70, {10, 450, 40, 40});
    // Boxes 0 and 8. One area round both would be 840 by 40, or 33,600 pixels, over the limit and
    // across the untouched box: the two must stay apart.
    after[9] = Copy(80, {810, 450, 40, 40});
    cases.push_back({"two apart", after, {{10, 450, 40, 40}, {810, 450, 40, 40}}});
  }
  for (const Case& c : cases) {
    const auto areas = DamagedAreas(Row(), c.after, SCREEN);
    ASSERT_FALSE(areas.empty()) << c.what;
    for (const PixelRect& rect : c.mustCover) EXPECT_TRUE(Covers(areas, rect)) << c.what << ": " << Describe(areas);
    // 2% of the screen, which leaves room for margins.
    EXPECT_LT(TotalArea(areas), 20'000) << c.what << ": " << Describe(areas);
    // The untouched box in the middle is not drawn again.
    const PixelRect untouched{510, 450, 40, 40};
      for (const PixelRect& area : areas) EXPECT_FALSE(Intersection(area, untouched)) << c.what;
  }
}

// Boxes that overlap and trade places show the other on top: where they
// overlap is drawn again, with all of one of them.
TEST(DrawListTest, StepsThatTradePlacesAreDrawnAgainWhereTheyOverlap) {
  // The boxes share the 30 by 30 pixels from (120, 120). Neither step has changed in itself; only
  // the order has.
  const std::vector<DrawStep> before{Copy(1, {100, 100, 50, 50}), Copy(2, {120, 120, 50, 50})};
  const std::vector<DrawStep> after{before[1], before[0]};
  const auto areas = DamagedAreas(before, after, SCREEN);
  EXPECT_TRUE(Covers(areas, *Intersection(before[0].bounds, before[1].bounds))) << Describe(areas);
  // Either box may be taken as the one that moved in the order, so the test accepts both answers.
  EXPECT_TRUE(Covers(areas, before[0].bounds) || Covers(areas, before[1].bounds)) << Describe(areas);
}

TEST(DrawListTest, MuchChangeDrawsTheWholeScreen) {
  std::vector<DrawStep> many;
  // Ten boxes lie on each of ten places. The pixels concerned are few, about 2,000 in both frames
  // together, so it is the number of differing steps that leads to the whole screen here.
  for (int i = 0; i < 100; ++i) many.push_back(Copy(i, {static_cast<float>(i % 10) * 100, 0, 10, 10}));
  std::vector<DrawStep> others;
  for (int i = 0; i < 100; ++i) others.push_back(Copy(i + 1000, {static_cast<float>(i % 10) * 100, 500, 10, 10}));
  struct Case {
    std::string what;
    std::vector<DrawStep> before, after;
  };
  const std::vector<Case> cases{
      {"more differing steps than are worth comparing", many, others},
      {"most of the screen", Row(), {Copy(99, {0, 0, 1000, 1000}, {0, 0, 0, 255})}},
  };
  for (const Case& c : cases) {
    const auto areas = DamagedAreas(c.before, c.after, SCREEN);
    ASSERT_EQ(areas.size(), 1u) << c.what;
    EXPECT_TRUE(Covers(areas, SCREEN)) << c.what << ": " << Describe(areas);
  }
}

// A turned step cut by an area would be drawn a little otherwise than whole:
// the area grows to all of it.
TEST(DrawListTest, AnAreaCuttingATurnedStepTakesAllOfIt) {
  // The small box that changes colour lies inside the turned one's bounds, so its own area would
  // cut the turned step.
  std::vector<DrawStep> before{Turned(1, {100, 100, 300, 300}, 30), Copy(2, {120, 120, 20, 20})};
  std::vector<DrawStep> after{before[0], Copy(2, {120, 120, 20, 20}, {0, 0, 255, 255})};
  // Makes sure that the case applies: a step that is exact when clipped would not need the area to
  // grow.
  EXPECT_FALSE(before[0].exactWhenClipped);
  const auto areas = DamagedAreas(before, after, SCREEN);
  EXPECT_TRUE(Covers(areas, before[0].bounds)) << Describe(areas);
}

TEST(DrawListTest, BoundsFollowTheTargetAndTheClip) {
  const DrawStep plain = Copy(1, {10, 20, 30, 40});
  EXPECT_TRUE(plain.exactWhenClipped);
  // The bounds may be wider than the target by a margin but must not be narrower, or edge pixels
  // would be left stale.
  EXPECT_LE(plain.bounds.x, 10);
  EXPECT_LE(plain.bounds.y, 20);
  EXPECT_GE(plain.bounds.x + plain.bounds.w, 40);
  EXPECT_GE(plain.bounds.y + plain.bounds.h, 60);

  // The target reaches from x = 10 to 40 and the clip ends at 25. The margin must not reach past
  // the clip.
  DrawStep clipped{.texture = Texture(1), .target = {10, 20, 30, 40}, .clip = PixelRect{0, 0, 25, 100}};
  const auto cut = Bounded(clipped, 30, 40);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->bounds.x + cut->bounds.w, 25) << "no pixel past the clip";

  clipped.clip = PixelRect{500, 500, 10, 10};
  EXPECT_FALSE(Bounded(clipped, 30, 40)) << "all of it clipped away";
  EXPECT_FALSE(Bounded(DrawStep{.texture = Texture(1), .target = {10, 10, 0, 5}}, 1, 1)) << "empty";

  struct Exactness {
    std::string what;
    DrawStep step;
    int textureWidth, textureHeight;
    bool exact;
  };
  // A step may be drawn in part when each of its pixels comes out the same as in the whole: an
  // unscaled copy at whole pixels, or one colour throughout. That is why a 1 by 1 texture stays
  // exact though stretched and half a pixel off, and a fill needs no texture size. Scaling, a
  // half-pixel offset or a flip of a larger texture rules it out.
  for (const Exactness& c : {
           Exactness{"stretched", {.texture = Texture(1), .target = {0, 0, 60, 40}}, 30, 40, false},
           Exactness{"between pixels", {.texture = Texture(1), .target = {0.5f, 0, 30, 40}}, 30, 40, false},
           Exactness{"a stretched pixel", {.texture = Texture(1), .target = {0.5f, 0, 60, 40}}, 1, 1, true},
           Exactness{"flipped", {.texture = Texture(1), .target = {0, 0, 30, 40}, .flip = Flip::Horizontal}, 30, 40,
                     false},
           Exactness{"a fill", {.kind = DrawStep::Kind::Fill, .target = {0, 0, 30, 40}}, 0, 0, true},
       })
    EXPECT_EQ(Bounded(c.step, c.textureWidth, c.textureHeight)->exactWhenClipped, c.exact) << c.what;
}

}  // namespace
}  // namespace tidewell::platform::desktop
