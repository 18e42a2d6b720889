// What lets a front end sleep: how long the scene has no work, and whether a
// frame changed anything that the last render step did not show.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/main_thread_queue.h"
#include "platform/scene.h"
#include "support/scene_fixture.h"

namespace tidewell::testing {
namespace {

using platform::EndOfFrame;
using platform::NextFrame;
using platform::Routine;
using platform::Until;
using platform::Wait;

constexpr double FRAME = 1.0 / 60;

Routine Sleeps(double seconds) { co_await Wait(seconds); }
Routine EveryFrame() {
  while (true) co_await NextFrame();
}
Routine Polls(const bool* flag) {
  co_await Until([flag] { return *flag; });
}
Routine AfterRender(Probe* probe) {
  co_await EndOfFrame();
  probe->value = 1;
}

class IdleFramesTest : public SceneFixture {
 protected:
  void SetUp() override {
    Load(R"({"roots": [{"name": "Canvas", "children": [{"name": "Panel", "behaviours": ["Probe"]},
      {"name": "Fading", "active": false, "motion": {"tracks": [{"property": "shownAlpha", "keys": [[0, 0], [0.09, 1]]}]}}
    ]}]})");
    engine->SetRenderer([this](platform::Scene&) { rendersChanged.push_back(engine->ChangedSinceRendered()); });
    Frame();
    Frame();  // the first frames show the new screen; this one runs nothing
    rendersChanged.clear();
  }
  Probe& Panel() { return Find("Canvas/Panel").Get<Probe>(); }

  std::vector<bool> rendersChanged;
};

TEST_F(IdleFramesTest, AQuietSceneWaitsForInputOnly) {
  EXPECT_EQ(engine->TimeUntilWork(), std::nullopt);
  Frame();
  EXPECT_EQ(rendersChanged, std::vector<bool>{false});
}

// Anything that can change the scene in the next frame makes that frame due at once.
TEST_F(IdleFramesTest, LiveWorkMakesTheNextFrameDue) {
  bool flag = false;
  struct Case {
    std::string what;
    std::function<void()> begin;
  };
  const std::vector<Case> cases{
      {"queued input", [this] { engine->QueueInput([](platform::Scene&) {}); }},
      {"the back key", [this] { engine->PressBackKey(); }},
      {"work posted from another thread", [this] { services.mainThread.Post([] {}); }},
      {"a routine waiting for the next frame", [this] { Panel().StartRoutine(EveryFrame()); }},
      {"a routine polling a condition", [this, &flag] { Panel().StartRoutine(Polls(&flag)); }},
      {"a behaviour asking for every frame", [this] { Panel().live = true; }},
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_EQ(engine->TimeUntilWork(), std::nullopt) << c.what;
    c.begin();
    if (c.what == "a behaviour asking for every frame") Frame();  // heard at its next update
    EXPECT_EQ(engine->TimeUntilWork(), 0.0) << c.what;
  }
}

TEST_F(IdleFramesTest, TimedWorkIsDueAtItsSceneTime) {
  Panel().InvokeRepeating([] {}, 0.3, 2.25);
  Panel().StartRoutine(Sleeps(1.0));
  EXPECT_NEAR(*engine->TimeUntilWork(), 0.3, 1e-9);
  Frame(0.3);  // the timer's first call
  EXPECT_EQ(engine->TimeUntilWork(), 0.0) << "a frame that ran something is followed by another";
  Frame(FRAME);
  EXPECT_NEAR(*engine->TimeUntilWork(), 0.7 - FRAME, 1e-9) << "the routine's wait ends first";
  Frame(0.7 - FRAME);
  Frame(FRAME);
  EXPECT_NEAR(*engine->TimeUntilWork(), 2.55 - 1.0 - FRAME, 1e-9) << "then the timer's next call";
}

TEST_F(IdleFramesTest, OnlyFramesThatRanSomethingAreShownAnew) {
  Panel().InvokeRepeating([] {}, 0.05, 10);
  Frame();
  Frame();
  Frame();  // the timer's call
  Frame();
  engine->QueueInput([](platform::Scene&) {});
  Frame();
  Frame();
  EXPECT_EQ(rendersChanged, (std::vector<bool>{false, false, true, false, true, false}));
}

TEST_F(IdleFramesTest, WhatRunsAfterTheRenderStepIsShownInTheNextFrame) {
  Panel().StartRoutine(AfterRender(&Panel()));  // begins waiting: nothing ran in a frame yet
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(Panel().value, 1);
  EXPECT_EQ(rendersChanged, (std::vector<bool>{false, true, false}));
}

// An idle app costs nothing again once an animation has ended; the frame
// that shows its end is drawn too.
TEST_F(IdleFramesTest, AMotionIsLiveWhileItPlaysAndNoLonger) {
  engine->QueueInput([](platform::Scene& scene) { scene.Find("Canvas/Fading").SetActive(true); });
  for (int frame = 1; frame <= 7; ++frame) {  // the seventh reaches 0.09 s after the first
    Frame();
    EXPECT_EQ(engine->TimeUntilWork(), 0.0) << "frame " << frame;
  }
  Frame();
  EXPECT_EQ(engine->TimeUntilWork(), std::nullopt);
  Frame();
  EXPECT_EQ(rendersChanged, (std::vector<bool>{true, true, true, true, true, true, true, false, false}));
}

TEST_F(IdleFramesTest, PausingShowsTheSceneAnew) {
  engine->SetPaused(true);
  EXPECT_EQ(engine->TimeUntilWork(), 0.0);
  Frame();
  EXPECT_EQ(rendersChanged, std::vector<bool>{true});
}

}  // namespace
}  // namespace tidewell::testing
