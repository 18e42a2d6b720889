#include "platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tidewell::platform::desktop {
namespace {

TEST(FramePacerTest, SleepsUntilTheNextFrameIsDueAndMeasuresEachFrame) {
  FramePacer pacer(10.0);
  pacer.SetTargetFrameRate(60);
  EXPECT_NEAR(pacer.TimeUntilNextFrame(10.005), 1.0 / 60 - 0.005, 1e-9);
  EXPECT_EQ(pacer.TimeUntilNextFrame(10.5), 0) << "a late frame is due at once";
  EXPECT_NEAR(pacer.BeginFrame(10.02), 0.02, 1e-9);
  EXPECT_NEAR(pacer.BeginFrame(10.05), 0.03, 1e-9);
}

TEST(FramePacerTest, TimeInTheBackgroundIsNoFramesTime) {
  FramePacer pacer(0.0);
  pacer.BeginFrame(1.0);
  pacer.Reset(3600.0);  // back after an hour away
  EXPECT_NEAR(pacer.BeginFrame(3600.016), 0.016, 1e-9);
}

// However long ago the last frame began, the next one is at most a tenth of a second.
TEST(FramePacerTest, CapsTheLengthOfAFrame) {
  struct Case {
    double gap;
    double length;
  };
  const Case cases[] = {
      {1.0 / 60, 1.0 / 60},
      {0.0999, 0.0999},
      {0.1, 0.1},
      {0.35, 0.1},           // a hitch
      {8 * 3600.0, 0.1},     // a night asleep
      {400 * 86400.0, 0.1},  // a laptop in a drawer
  };
  for (const Case& c : cases) {
    FramePacer pacer(1000.0);
    EXPECT_NEAR(pacer.BeginFrame(1000.0 + c.gap), c.length, 1e-9) << "after " << c.gap << " s";
    EXPECT_NEAR(pacer.BeginFrame(1000.0 + c.gap + 0.02), 0.02, 1e-6) << "the next frame is measured anew";
  }
}

// An idle scene sleeps until its next timer: the frame that ends the sleep is
// as long as the sleep, and at most a frame's cap beyond it.
TEST(FramePacerTest, AnIdleSleepLastsUntilTheSceneHasWork) {
  struct Case {
    double idle;
    double gap;
    double length;
  };
  const Case cases[] = {
      {2.25, 2.25, 2.25},
      {2.25, 0.5, 0.5},          // woken early by input
      {2.25, 2.3, 2.3},          // a late wake-up
      {2.25, 8 * 3600.0, 2.35},  // asleep overnight: the timer is reached, not run for every period missed
      {0.0, 0.35, 0.1},
  };
  for (const Case& c : cases) {
    FramePacer pacer(50.0);
    pacer.SetTargetFrameRate(60);
    EXPECT_NEAR(pacer.TimeUntilNextFrame(50.0, c.idle), std::max(c.idle, 1.0 / 60), 1e-9) << c.idle;
    EXPECT_NEAR(pacer.BeginFrame(50.0 + c.gap, c.idle), c.length, 1e-9) << "idle " << c.idle << ", after " << c.gap;
  }
}

TEST(FramePacerTest, WithoutATargetFramesRunAsFastAsTheyAreDrawn) {
  FramePacer pacer(0.0);
  pacer.SetTargetFrameRate(0);
  EXPECT_EQ(pacer.TimeUntilNextFrame(0.0), 0);
}

}  // namespace
}  // namespace tidewell::platform::desktop
