// Motions played by the frame clock: what a gain, a mark and a panel show at
// each moment, starting over, and cut short.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/motion.h"
#include "platform/rect_transform.h"
#include "support/scene_fixture.h"

namespace tidewell::testing {
namespace {

using platform::GameObject;

// "Gain" rises by 60 over a second, fading in over half of it and half out
// again; "Mark" pops only when played; "Panel" eases only its drawing.
constexpr std::string_view SCREEN = R"({"roots": [{"name": "Canvas", "children": [
  {"name": "Gain", "active": false, "rect": {"x": 10, "y": 100, "w": 50, "h": 20},
   "text": {"text": "+5", "color": "112233CC"},
   "motion": {"tracks": [{"property": "y", "keys": [[0, 0], [1, 60]]},
                         {"property": "alpha", "keys": [[0, 0], [0.5, 1], [1, 0.5]]}]}},
  {"name": "Mark", "rect": {"w": 40, "h": 40, "scaleX": 2}, "image": {"color": "FFFFFF"},
   "motion": {"playOnEnable": false, "tracks": [{"property": "scale", "keys": [[0, 0.5], [0.2, 1, "out"]]}]}},
  {"name": "Panel", "active": false, "rect": {"x": 5, "w": 100, "h": 100}, "image": {"color": "000000"},
   "motion": {"tracks": [{"property": "shownAlpha", "keys": [[0, 0], [0.15, 1]]},
                         {"property": "shownScale", "keys": [[0, 0.5], [0.15, 1]]}]}}
]}]})";

// Each test gets its own freshly loaded scene, so motions played in one cannot shift the clock or
// the resting values of another.
class MotionTest : public SceneFixture {
 protected:
  // Runs one frame before a test begins. Gain and Panel are inactive at that point, so their
  // motions start when a test activates them, not at loading.
  MotionTest() {
    Load(SCREEN);
    Frame();
  }
  float Y(std::string_view path) { return Find(path).Get<platform::RectTransform>().localPosition.y; }
  int TextAlpha(std::string_view path) { return Find(path).Get<platform::Text>().color.a; }
  platform::Motion& MotionOf(std::string_view path) { return Find(path).Get<platform::Motion>(); }
};

// The y keys are added to the resting 100, so a quarter of a second gives 100 + 60 * 0.25 = 115.
// The alpha keys multiply the text's own alpha of 204: at 0.25 s the factor is 0.5 and the result
// 102, at 0.75 s it is 0.75 and the result 153.
TEST_F(MotionTest, AGainRisesAndFadesByTheFrameClock) {
  Find("Canvas/Gain").SetActive(true);
  struct Step {
    double frame;  // seconds since the last step
    float y;
    int alpha;  // of the text's 0xCC
  };
  const Step steps[] = {
      {0, 100, 0},  {0.25, 115, 102}, {0.25, 130, 204}, {0.25, 145, 153},
      {0.25, 160, 102}, {0.25, 160, 102},  // ended: it stays where it ended
  };
  for (const Step& step : steps) {
    // The first step runs no frame: it checks that activating the object already applies the keys
    // at time 0, before the clock moves.
    if (step.frame > 0) Frame(step.frame);
    const double at = Scene().Time().time;
    EXPECT_FLOAT_EQ(Y("Canvas/Gain"), step.y) << "at " << at;
    EXPECT_EQ(TextAlpha("Canvas/Gain"), step.alpha) << "at " << at;
  }
  EXPECT_FALSE(MotionOf("Canvas/Gain").IsPlaying());
  // 0x66 is 102, half of 0xCC, as the last alpha key asks.
  EXPECT_EQ(Find("Canvas/Gain").Get<platform::Text>().color.ToHex(), "11223366") << "only the alpha changes";
  EXPECT_FLOAT_EQ(Find("Canvas/Gain").Get<platform::RectTransform>().localPosition.x, 10);
}

// A restart must count from the resting values, not from those on display. Were the 160 left by
// hiding taken as the new rest, the second showing would begin at 160 and end at 220.
TEST_F(MotionTest, ShowingAgainMidWayStartsOverFromWhereItRested) {
  GameObject& gain = Find("Canvas/Gain");
  gain.SetActive(true);
  Frame(0.5);
  // Hiding finishes the motion at once: y goes to 100 + 60 and alpha to half of 204, although only
  // half the second has passed.
  gain.SetActive(false);
  EXPECT_FLOAT_EQ(Y("Canvas/Gain"), 160) << "hidden mid-way, it jumps to its end";
  EXPECT_EQ(TextAlpha("Canvas/Gain"), 102);
  EXPECT_FALSE(MotionOf("Canvas/Gain").IsPlaying());
  gain.SetActive(true);
  EXPECT_FLOAT_EQ(Y("Canvas/Gain"), 100);
  EXPECT_EQ(TextAlpha("Canvas/Gain"), 0);
  Frame(0.25);
  EXPECT_FLOAT_EQ(Y("Canvas/Gain"), 115);
  Frame(0.25);
  // Here y is 130, half a second in. Play puts it back to 100 and takes the current moment as the
  // new start.
  MotionOf("Canvas/Gain").Play();  // while playing
  EXPECT_FLOAT_EQ(Y("Canvas/Gain"), 100);
  // Counted from the first start this would be 1.25 s, past the end and at 160; counted from the
  // restart it is 0.75 s, hence 145.
  Frame(0.75);
  EXPECT_NEAR(Y("Canvas/Gain"), 145, 1e-3) << "timed from the restart, not from the first start";
  EXPECT_TRUE(MotionOf("Canvas/Gain").IsPlaying());
  Frame(0.3);
  EXPECT_FLOAT_EQ(Y("Canvas/Gain"), 160);
  EXPECT_FALSE(MotionOf("Canvas/Gain").IsPlaying());
}

TEST_F(MotionTest, AMotionThatWaitsToBePlayedPopsOnlyWhenAsked) {
  auto& rect = Find("Canvas/Mark").Get<platform::RectTransform>();
  // Hiding and showing again would start a motion that plays on enable; this one has that switched
  // off and must stay at rest.
  Find("Canvas/Mark").SetActive(false);
  Find("Canvas/Mark").SetActive(true);
  Frame();
  EXPECT_FALSE(MotionOf("Canvas/Mark").IsPlaying());
  EXPECT_FLOAT_EQ(rect.scale.x, 2);
  MotionOf("Canvas/Mark").Play();
  EXPECT_FLOAT_EQ(rect.scale.x, 1) << "half its resting scale";
  EXPECT_FLOAT_EQ(rect.scale.y, 0.5f);
  // This is half of the 0.2 s. Without easing the factor would be 0.75 and the scale exactly 1.5,
  // so a larger value shows that "out" is applied.
  Frame(0.1);
  EXPECT_GT(rect.scale.x, 1.5f) << "eased out: most of the way at half the time";
  Frame(0.15);
  EXPECT_FLOAT_EQ(rect.scale.x, 2);
  EXPECT_FLOAT_EQ(rect.scale.y, 1);
  EXPECT_FALSE(MotionOf("Canvas/Mark").IsPlaying());
}

// The shown tracks are read from the motion itself, so the transform and the image colour must
// keep their loaded values while it plays.
TEST_F(MotionTest, ShownValuesEaseTheDrawingAndLeaveTheObjectAsItIs) {
  Find("Canvas/Panel").SetActive(true);
  const platform::Motion& motion = MotionOf("Canvas/Panel");
  EXPECT_EQ(motion.ShownAlpha(), 0);
  EXPECT_EQ(motion.ShownScale(), 0.5f);
  const auto& rect = Find("Canvas/Panel").Get<platform::RectTransform>();
  EXPECT_FLOAT_EQ(rect.scale.x, 1);
  EXPECT_FLOAT_EQ(rect.localPosition.x, 5);
  EXPECT_EQ(Find("Canvas/Panel").Get<platform::Image>().color.ToHex(), "000000FF");
  // 0.1 of 0.15 s is two thirds of the way, so alpha is about 0.667, between the two bounds.
  Frame(0.1);
  EXPECT_GT(motion.ShownAlpha(), 0.6f);
  EXPECT_LT(motion.ShownAlpha(), 0.7f);
  // Brings the total to 0.16 s, just past the last key, where the values must be exactly 1.
  Frame(0.06);
  EXPECT_EQ(motion.ShownAlpha(), 1);
  EXPECT_EQ(motion.ShownScale(), 1);
}

// Gain is still inactive here. Play must throw and also leave the motion stopped, not half
// started.
TEST_F(MotionTest, OnlyAShownObjectCanPlay) {
  EXPECT_THROW(MotionOf("Canvas/Gain").Play(), platform::SceneError);
  EXPECT_FALSE(MotionOf("Canvas/Gain").IsPlaying());
}

// A copy takes its resting place when it is activated and has a start time of its own, although it
// was made from an object in the middle of its motion.
TEST_F(MotionTest, ACopyWakesAndPlaysAfresh) {
  GameObject& gain = Find("Canvas/Gain");
  gain.SetActive(true);
  Frame(0.25);
  // Made inactive so that it can be moved before its motion starts. By then the original has
  // already risen to 115.
  GameObject& copy = Scene().InstantiateInactive(gain, Find("Canvas"));
  copy.Get<platform::RectTransform>().localPosition.y = 300;  // placed somewhere else before it shows
  copy.SetActive(true);
  EXPECT_FLOAT_EQ(copy.Get<platform::RectTransform>().localPosition.y, 300);
  // The copy is 0.5 s in, at 300 + 30; the original is 0.75 s in, at 100 + 45.
  Frame(0.5);
  EXPECT_FLOAT_EQ(copy.Get<platform::RectTransform>().localPosition.y, 330);
  EXPECT_FLOAT_EQ(Y("Canvas/Gain"), 145) << "the original plays on by its own start";
}

}  // namespace
}  // namespace tidewell::testing
