// Keyed curves: the values between keys, the exact ends, and what bad keys say.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/tween.h"

namespace tidewell::platform {
namespace {

TEST(TweenTest, ValuesFollowTheKeysAndTheirEases) {
  // Up from 10 to 30 in a straight line, then easing out down to 0, then holding.
  const Tween tween({{0, 10}, {2, 30}, {4, 0, Ease::Out}, {6, 0}});
  struct Case {
    double time;
    float value;
  };
  const Case cases[] = {
      {-1, 10},   {0, 10},  {0.5, 15}, {1, 20}, {2, 30},
      {3, 3.75f},  // halfway down an ease-out: 1 - 0.5^3 = 7/8 of the way
      {4, 0},     {5, 0},   {6, 0},    {60, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(tween.ValueAt(c.time), c.value, 1e-5) << "at " << c.time << " s";
  EXPECT_EQ(tween.Duration(), 6);
}

TEST(TweenTest, EndsExactlyAtItsEndValue) {
  // 0.1 steps do not add up exactly in floating point; the end must still be exact.
  const Tween tween = Tween::Between(0.1f, 0.7f, 0.15, Ease::InOut);
  double time = 0;
  for (int frame = 0; frame < 9; ++frame) time += 1.0 / 60;
  EXPECT_EQ(tween.ValueAt(time), 0.7f);
  EXPECT_EQ(tween.ValueAt(0.15), 0.7f);
  EXPECT_EQ(tween.ValueAt(std::numeric_limits<double>::infinity()), 0.7f);
  EXPECT_EQ(tween.ValueAt(std::nan("")), 0.1f) << "a time that is no number reads as the start";
}

TEST(TweenTest, EveryEaseRunsFromZeroToOneAndOnlyForwards) {
  for (const Ease ease : {Ease::Linear, Ease::In, Ease::Out, Ease::InOut}) {
    EXPECT_EQ(Eased(ease, 0), 0) << static_cast<int>(ease);
    EXPECT_EQ(Eased(ease, 1), 1) << static_cast<int>(ease);
    EXPECT_EQ(Eased(ease, -2), 0) << static_cast<int>(ease);
    EXPECT_EQ(Eased(ease, 3), 1) << static_cast<int>(ease);
    float previous = 0;
    for (int step = 1; step <= 100; ++step) {
      const float value = Eased(ease, step / 100.0f);
      EXPECT_GE(value, previous) << static_cast<int>(ease) << " at " << step;
      previous = value;
    }
  }
  EXPECT_LT(Eased(Ease::In, 0.5f), 0.5f);
  EXPECT_GT(Eased(Ease::Out, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Eased(Ease::InOut, 0.5f), 0.5f);
}

TEST(TweenTest, KeysThatMakeNoCurveAreRefused) {
  const std::vector<std::vector<TweenKey>> bad{
      {},
      {{0.5, 1}, {1, 2}},
      {{0, 1}, {1, 2}, {1, 3}},
      {{0, 1}, {2, 2}, {1, 3}},
      {{0, 1}, {std::nan(""), 2}},
  };
  for (const auto& keys : bad) EXPECT_THROW(Tween{keys}, std::invalid_argument) << keys.size() << " keys";
  EXPECT_EQ(Tween({{0, 4}}).ValueAt(1), 4) << "one key holds its value";
}

}  // namespace
}  // namespace tidewell::platform
