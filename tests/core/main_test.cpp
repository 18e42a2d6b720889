/*
 * Checks the app's work in each frame and its link to the device: the focus timer, the back key,
 * the screen settings at start-up, the online readiness answer and the cut of analytics events.
 * Each test starts the app and most then drive it by hand, since the timer, the keys and queued
 * answers are handled only when Frame runs. Sounds, log entries and device requests are read back
 * afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/main.h"
#include "habits/set_habit_timer.h"
#include "platform/analytics.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/main_thread_queue.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

constexpr std::string_view ANSWERED = R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true})";

class MainTest : public AppFixture {
 protected:
  std::string TimerLabel() { return Scene().Find("Canvas/Menu/Timer/TimerText").Get<platform::Text>().text; }
  // Taking the plays also empties the record, so each call counts the chimes since the previous
  // one.
  int TimerEndPlays() {
    int plays = 0;
    for (const auto& source : audio.TakeRecentPlays()) plays += source == "SFX/TimerEnd";
    return plays;
  }
};

TEST_F(MainTest, FocusTimerCountsDownByFramesThatRun) {
  Launch(ANSWERED);
  struct Case {
    float remaining;
    double frame;
    std::string label;
    float remainingAfter;
    int endPlays;
  };
  // The label rounds down to whole seconds: 1500 less one frame is about 1499.98 and reads 24:59.
  // The second and third rows add one frame to their start so that 1500 and 59.9 remain. A frame
  // longer than the time left stops at 0, not below: 0.5 less 0.7 gives 0.
  const Case cases[] = {
      {1500, 1.0 / 60, "24:59", 1500 - 1.0f / 60, 0},  // the first frame already shows 24:59
      {1500.0f + 1.0f / 60, 1.0 / 60, "25:00", 1500, 0},
      {59.9f + 1.0f / 60, 1.0 / 60, "00:59", 59.9f, 0},
      {0.5f, 0.7, "00:00", 0, 1},  // ends at exactly 0 and chimes once
      {0.7f, 0.7, "00:00", 0, 1},
  };
  for (const Case& c : cases) {
    SetHabitTimer::habitTimerTimeRemaining = c.remaining;
    audio.TakeRecentPlays();
    Frame(c.frame);
    EXPECT_EQ(TimerLabel(), c.label) << c.remaining;
    EXPECT_FLOAT_EQ(SetHabitTimer::habitTimerTimeRemaining, c.remainingAfter) << c.remaining;
    EXPECT_EQ(TimerEndPlays(), c.endPlays) << c.remaining;
  }
  // Once at 0 the following frames change nothing.
  Scene().Find("Canvas/Menu/Timer/TimerText").Get<platform::Text>().text = "untouched";
  // Any rewrite of the label, even with the same 00:00, would replace the marker text.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(TimerLabel(), "untouched");
  EXPECT_EQ(TimerEndPlays(), 0);
}

TEST_F(MainTest, TimerEndIsSilentWithSoundEffectsOff) {
  Launch(R"({"announcement":45,"askedBunnyName":true,"sfxToggle":false})");
  SetHabitTimer::habitTimerTimeRemaining = 0.01f;
  Frame();
  EXPECT_EQ(TimerLabel(), "00:00");
  EXPECT_EQ(TimerEndPlays(), 0);
}

TEST_F(MainTest, BackKeySendsTheAppToTheBackgroundWithoutSaving) {
  Launch(ANSWERED);
  // Start-up may have saved already, so the entries are counted before and after the key instead
  // of expecting none.
  const auto savesBefore = std::ranges::count_if(app->GetServices().log.Entries(),
                                                 [](const std::string& entry) { return entry.starts_with("[Saving"); });
  app->GetEngine().PressBackKey();
  Frame();
  EXPECT_TRUE(device.TakeBackgroundRequest());
  Frame();
  EXPECT_FALSE(device.TakeBackgroundRequest());  // only the frame the key went down in
  const auto savesAfter = std::ranges::count_if(app->GetServices().log.Entries(),
                                                [](const std::string& entry) { return entry.starts_with("[Saving"); });
  EXPECT_EQ(savesAfter, savesBefore);
}

TEST_F(MainTest, StartUpAsksForAnAwakeScreenAt60FramesWithoutVSync) {
  Launch(ANSWERED);
  EXPECT_TRUE(device.KeepAwake());
  EXPECT_FALSE(device.VSync());
  EXPECT_EQ(device.TargetFrameRate(), 60);
}

TEST_F(MainTest, ReadinessAnswerReachesTheGameOnlyThroughAFrame) {
  Launch(ANSWERED);
  platform::Services& services = app->GetServices();
  EXPECT_TRUE(services.analytics.CollectionEnabled());  // the fixture's start-up waited for the answer

  // A second check: its answer waits in the queue until a frame drains it.
  services.analytics.SetCollectionEnabled(false);
  bool answered = false;
  services.online.CheckReadiness(services.mainThread, [&](const platform::ReadinessStatus&) { answered = true; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The answer comes from another thread in real time, so the test waits without running a frame.
  // The deadline turns a missing answer into a failed check instead of an endless wait.
  while (services.mainThread.Empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(services.mainThread.Empty());
  EXPECT_FALSE(answered);
  Frame();
  EXPECT_TRUE(answered);
}

TEST_F(MainTest, AnalyticsEventsAreCutToFortyCharacters) {
  Launch(ANSWERED);
  struct Case {
    std::string message;
    std::string sent;
  };
  const std::string long55 = "cc_99999_abcdefghijklmnopqrstuvwxyz0123456789abcdefghij";
  // Characters are counted, not bytes. In the last case the fortieth character takes two bytes, so
  // a cut after 40 bytes would split it; 41 bytes are sent and only the z is dropped.
  for (const Case& c : {Case{"cc_1000_beret0", "cc_1000_beret0"}, Case{long55, long55.substr(0, 40)},
                        Case{std::string(39, 'a') + "\xC3\xA9z", std::string(39, 'a') + "\xC3\xA9"}}) {
    Main::LogEvent(c.message);
    ASSERT_FALSE(app->Analytics().Events().empty());
    EXPECT_EQ(app->Analytics().Events().back(), c.sent);
  }
}

}  // namespace
}  // namespace tidewell::testing
