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

TEST(FramePacerTest, WithoutATargetFramesRunAsFastAsTheyAreDrawn) {
  FramePacer pacer(0.0);
  pacer.SetTargetFrameRate(0);
  EXPECT_EQ(pacer.TimeUntilNextFrame(0.0), 0);
}

}  // namespace
}  // namespace tidewell::platform::desktop
