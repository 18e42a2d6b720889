#include "platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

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

TEST(FramePacerTest, WithoutATargetFramesRunAsFastAsTheyAreDrawn) {
  FramePacer pacer(0.0);
  pacer.SetTargetFrameRate(0);
  EXPECT_EQ(pacer.TimeUntilNextFrame(0.0), 0);
}

}  // namespace
}  // namespace tidewell::platform::desktop
