/*
 * Drives routines, repeating timers, the engine's frame and the main-thread queue, and compares
 * the order in which things happened with the expected order. Small coroutines leave notes in a
 * probe's journal between their waits, the test runs frames by hand, and Events() then reads and
 * empties that journal. Time moves only by the frames a test asks for, so waits are counted in
 * frames of 1/60 s. The frame-order test builds its own engine instead, with a behaviour that
 * writes to a list shared through a static pointer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/main_thread_queue.h"
#include "platform/scene.h"
#include "support/scene_fixture.h"

namespace tidewell::testing {
namespace {

using ::testing::ElementsAre;
using platform::EndOfFrame;
using platform::NextFrame;
using platform::Routine;
using platform::Until;
using platform::Wait;

// Passes through each timed kind of wait once. The name is taken by value because a coroutine
// keeps its parameters across suspensions, while a reference to the caller's temporary would
// dangle after the first wait. The probe is only pointed to, so it must outlive the routine.
Routine Steps(const Probe* probe, std::string name) {
  probe->Note(name + " begins");
  co_await NextFrame();
  probe->Note(name + " next frame");
  co_await Wait(0.5);
  probe->Note(name + " after 0.5 s");
  co_await EndOfFrame();
  probe->Note(name + " end of frame");
}

Routine WaitFor(const Probe* probe, std::string name, double seconds) {
  co_await Wait(seconds);
  probe->Note(name + " done");
}

Routine AtEndOfFrame(const Probe* probe, std::string name) {
  co_await EndOfFrame();
  probe->Note(name);
}

// The condition reads the caller's own bool through the pointer at each check, so that variable
// must live until the routine ends.
Routine WaitUntil(const Probe* probe, const bool* flag) {
  co_await Until([flag] { return *flag; });
  probe->Note("flag seen");
}

// Two siblings with a probe each, so that one can be switched off or destroyed while the other
// carries on.
constexpr std::string_view SCREEN = R"({"roots": [
  {"name": "Canvas", "children": [
    {"name": "Panel", "behaviours": ["Probe"]},
    {"name": "Other", "behaviours": ["Probe"]}
  ]}
]})";

class RoutinesTest : public SceneFixture {
 protected:
  void SetUp() override {
    Load(SCREEN);
    // One frame lets the start hooks run, so the journal emptied next takes their entries along
    // and a test sees only what it caused itself.
    Frame();
    TakeJournal();
  }
  Probe& Panel() { return Find("Canvas/Panel").Get<Probe>(); }
  Probe& Other() { return Find("Canvas/Other").Get<Probe>(); }
  // Journal entries that are not per-frame updates.
  std::vector<std::string> Events() {
    // Taking the journal also empties it, so each call reports what happened since the last one.
    // The filter looks for ":update" anywhere in the entry, so a note holding that text would
    // vanish too.
    std::vector<std::string> events;
    for (auto& entry : TakeJournal())
      if (entry.find(":update") == std::string::npos) events.push_back(entry);
    return events;
  }
};

TEST_F(RoutinesTest, RunsAtOnceUpToItsFirstWaitThenByFrames) {
  // Making the coroutine runs none of its body; StartRoutine does, up to the first wait, before it
  // returns.
  Routine routine = Steps(&Panel(), "r");
  EXPECT_TRUE(Events().empty());  // nothing happens until it is started
  Panel().StartRoutine(std::move(routine));
  EXPECT_THAT(Events(), ElementsAre("Panel:r begins"));
  Frame();
  EXPECT_THAT(Events(), ElementsAre("Panel:r next frame"));
  // The half second counts from the frame that resumed the routine: 29 frames make 0.483 s, still
  // short. The wait then ends before the end-of-frame step of the 30th frame, which is why both
  // last notes come from one frame.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_TRUE(Events().empty());
  Frame();  // the 30th frame of 1/60 s reaches 0.5 s
  EXPECT_THAT(Events(), ElementsAre("Panel:r after 0.5 s", "Panel:r end of frame"));
}

TEST_F(RoutinesTest, AZeroWaitResumesInTheNextFrameNotThisOne) {
  Panel().StartRoutine(WaitFor(&Panel(), "zero", 0));
  EXPECT_TRUE(Events().empty());
  Frame();
  EXPECT_THAT(Events(), ElementsAre("Panel:zero done"));
}

TEST_F(RoutinesTest, EndsWhenItsObjectBecomesInactive) {
  Panel().StartRoutine(WaitFor(&Panel(), "hidden", 0.1));
  auto survivor = Other().StartRoutine(WaitFor(&Other(), "other", 0.1));
  Find("Canvas/Panel").SetActive(false);
  Find("Canvas/Panel").SetActive(true);  // coming back does not revive it
  // 12 frames are 0.2 s, twice the wait, so a revived routine would have left its note by now.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_THAT(Events(), ElementsAre("Panel:disable", "Panel:enable", "Other:other done"));
  EXPECT_FALSE(survivor.IsRunning());
}

// The wait of 0.05 s takes three frames, but the object goes at the end of the first one and takes
// the routine with it. The other frames would show a late resume.
TEST_F(RoutinesTest, EndsWhenItsObjectIsDestroyed) {
  Panel().StartRoutine(WaitFor(&Panel(), "destroyed", 0.05));
  Scene().Destroy(Find("Canvas/Panel"));
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_THAT(Events(), ElementsAre("Panel:disable", "Panel:destroy"));
}

TEST_F(RoutinesTest, StopByHandleFromAnywhereRunsNoLaterStep) {
  auto handle = Panel().StartRoutine(Steps(&Panel(), "stopped"));
  // After this frame the routine sits in its 0.5 s wait. The 40 frames below last 0.667 s, long
  // enough for the later notes to appear if the stop had no effect.
  Frame();
  handle.Stop();
  handle.Stop();  // a second stop is harmless
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_THAT(Events(), ElementsAre("Panel:stopped begins", "Panel:stopped next frame"));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutinesTest, StartingOnAnInactiveObjectIsAnError) {
  // Path lookup still finds the inactive panel, so the error expected below comes from starting
  // the routine and not from the search.
  Find("Canvas/Panel").SetActive(false);
  EXPECT_THROW(Panel().StartRoutine(WaitFor(&Panel(), "never", 0)), platform::SceneError);
}

TEST_F(RoutinesTest, UntilChecksOncePerFrameAndPassesAtOnceWhenTrue) {
  bool flag = false;
  Panel().StartRoutine(WaitUntil(&Panel(), &flag));
  Frame();
  EXPECT_TRUE(Events().empty());
  flag = true;
  Frame();
  EXPECT_THAT(Events(), ElementsAre("Panel:flag seen"));
  // The condition already holds, so the routine runs to its end inside StartRoutine and the note
  // is there without another frame.
  Panel().StartRoutine(WaitUntil(&Panel(), &flag));
  EXPECT_THAT(Events(), ElementsAre("Panel:flag seen"));
}

// The order follows the moment each wait began, neither the tree, where Panel comes before Other,
// nor the owner, as Other's two routines are not grouped.
TEST_F(RoutinesTest, EndOfFrameWaitsResumeInTheOrderTheyBegan) {
  Other().StartRoutine(AtEndOfFrame(&Other(), "first"));
  Panel().StartRoutine(AtEndOfFrame(&Panel(), "second"));
  Other().StartRoutine(AtEndOfFrame(&Other(), "third"));
  Frame();
  EXPECT_THAT(Events(), ElementsAre("Other:first", "Panel:second", "Other:third"));
}

TEST_F(RoutinesTest, AFailingRoutineIsLoggedAndEnds) {
  // The lambda captures nothing and gets the probe as a parameter, which the coroutine keeps. A
  // capture would live in the lambda object and not in the coroutine.
  auto failing = [](const Probe* probe) -> Routine {
    co_await NextFrame();
    probe->Note("about to fail");
    throw std::runtime_error("routine broke");
  };
  Panel().StartRoutine(failing(&Panel()));
  // The exception must not leave Frame. The second frame shows that the failed routine is not
  // resumed again.
  Frame();
  Frame();
  EXPECT_THAT(Events(), ElementsAre("Panel:about to fail"));
  EXPECT_TRUE(services.log.Contains("routine broke"));
}

// --- Repeating timers ------------------------------------------------------------------

TEST_F(RoutinesTest, TimerWaitsItsFirstDelayThenRepeats) {
  int calls = 0;
  // The first number is the delay before the first call, the second the period after it. 18 frames
  // reach 0.3 s, and the single frame of 2.25 s then adds exactly one period.
  Panel().InvokeRepeating([&] { ++calls; }, 0.3, 2.25);
  for (int i = 0; i < 17; ++i) Frame();  // 0.283 s
  EXPECT_EQ(calls, 0);
  Frame();  // 0.3 s
  EXPECT_EQ(calls, 1);
  Frame(2.25);
  EXPECT_EQ(calls, 2);
}

// Time left over from a frame has to carry into the next. At 60 fps a period of 0.01 s is due once
// or twice a frame, and only with the remainder kept do the calls add up to 100 in a second. A
// frame of 0.25 s makes 25 calls at once.
TEST_F(RoutinesTest, ShortPeriodsCatchUpWithinOneFrame) {
  struct Case {
    double period;
    double frame;
    int frames;
    int expectedCalls;
  };
  const Case cases[] = {
      {0.01, 1.0 / 60, 60, 100},   // one second at 60 fps
      {0.001, 1.0 / 60, 60, 1000},
      {0.01, 0.25, 4, 100},        // long frames
      {0.5, 1.0 / 60, 60, 2},      // periods longer than a frame
  };
  for (const Case& c : cases) {
    int calls = 0;
    auto timer = Panel().InvokeRepeating([&] { ++calls; }, c.period, c.period);
    for (int i = 0; i < c.frames; ++i) Frame(c.frame);
    // The callback refers to this pass's counter, so the timer must be gone before the counter
    // leaves scope.
    timer.Cancel();
    EXPECT_EQ(calls, c.expectedCalls) << "period " << c.period << " frame " << c.frame;
  }
}

TEST_F(RoutinesTest, CancelInsideACallStopsTheRestOfThatFrame) {
  int calls = 0;
  // Declared first because the callback cancels through it. The first call comes after a delay,
  // when the handle has been assigned.
  platform::TimerHandle timer;
  timer = Panel().InvokeRepeating([&] {
    if (++calls == 3) timer.Cancel();
  }, 0.001, 0.001);
  Frame();  // would be 16 calls
  Frame();
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(timer.IsActive());
}

TEST_F(RoutinesTest, TimerEndsWithItsObject) {
  int calls = 0;
  // With no first delay the call comes in the next frame, and the second would be due 0.1 s later.
  // The long frame below spans several periods, yet the count stays at 1 because the object is
  // inactive.
  Panel().InvokeRepeating([&] { ++calls; }, 0, 0.1);
  Frame();
  Find("Canvas/Panel").SetActive(false);
  Frame(1);
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(Panel().InvokeRepeating([] {}, 0, 0), platform::SceneError);
}

// --- The frame -----------------------------------------------------------------------------

class FrameOrderProbe final : public platform::Cloneable<FrameOrderProbe, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "FrameOrderProbe"; }
  void Update() override {
    journal->push_back("update");
    // Only the first update starts the routines. Both wait for the next frame, so their steps fall
    // in the second one.
    if (!started) {
      started = true;
      StartRoutine(Sequence());
      StartRoutine(EndOfFrameThenDestroyed());
    }
  }
  Routine Sequence() {
    co_await NextFrame();
    journal->push_back("routine resumes");
    // Destroy only marks the object, so the search right after it still succeeds.
    GetScene().Destroy(GetScene().Find("Canvas/Doomed"));
    journal->push_back(GetScene().TryFind("Canvas/Doomed") ? "doomed still findable" : "doomed gone");
  }
  Routine EndOfFrameThenDestroyed() {
    co_await NextFrame();
    co_await EndOfFrame();
    journal->push_back(GetScene().TryFind("Canvas/Doomed") ? "end of frame: doomed there" : "end of frame: doomed gone");
    // Doomed was removed before rendering, so this later request needs another removal pass after
    // the end-of-frame step in the same frame.
    GetScene().Destroy(GetScene().Find("Canvas/Late"));
  }
  // Static because the registry creates the behaviour by its type name, which gives the test no
  // instance to hand the list to. It must be set before the first frame runs.
  static std::vector<std::string>* journal;
  bool started = false;
};
std::vector<std::string>* FrameOrderProbe::journal = nullptr;

TEST(FrameLoopTest, RunsEachStepInItsOrder) {
  TestServices services;
  platform::HandlerRegistry registry;
  registry.RegisterBehaviour<FrameOrderProbe>("FrameOrderProbe");
  std::vector<std::string> journal;
  FrameOrderProbe::journal = &journal;
  const TempDir folder("tidewell-frame-order");
  const auto file = folder.Path() / "screen.json";
  std::ofstream(file) << R"({"roots": [{"name": "Canvas", "behaviours": ["FrameOrderProbe"],
      "children": [{"name": "Doomed"}, {"name": "Late"}]}]})";
  platform::Engine engine(services.services, registry, {file});
  engine.SetRenderer([&](platform::Scene& scene) {
    journal.push_back(scene.TryFind("Canvas/Doomed") ? "render: doomed drawn" : "render: doomed not drawn");
  });
  // This frame starts the routines; its entries are dropped so that only the second frame is
  // compared.
  engine.RunFrame(1.0 / 60);
  journal.clear();

  services.mainThread.Post([&] { journal.push_back("queue"); });
  engine.QueueInput([&](platform::Scene&) { journal.push_back("input"); });
  engine.RunFrame(1.0 / 60);
  EXPECT_THAT(journal, ElementsAre("queue", "input", "update", "routine resumes", "doomed still findable",
                                   "render: doomed not drawn", "end of frame: doomed gone"));
  EXPECT_EQ(engine.CurrentScene().TryFind("Canvas/Late"), nullptr);  // destroyed after the end-of-frame step
  // The list is local to this test, so the static pointer must not keep pointing to it.
  FrameOrderProbe::journal = nullptr;
}

TEST(FrameLoopTest, TimeAdvancesOnlyThroughFrames) {
  TestServices services;
  platform::HandlerRegistry registry;
  const TempDir folder("tidewell-frame-time");
  const auto file = folder.Path() / "screen.json";
  std::ofstream(file) << R"({"roots": [{"name": "Canvas"}]})";
  platform::Engine engine(services.services, registry, {file});
  // Only the difference is checked, so the clock need not start at zero. deltaTime holds the last
  // frame alone, 0.5, not the sum.
  const double before = engine.CurrentScene().Time().time;
  engine.RunFrame(0.25);
  engine.RunFrame(0.5);
  EXPECT_DOUBLE_EQ(engine.CurrentScene().Time().time - before, 0.75);
  EXPECT_DOUBLE_EQ(engine.CurrentScene().Time().deltaTime, 0.5);
}

TEST(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsOnlyWhenDrained) {
  platform::MainThreadQueue queue;
  std::vector<int> ran;
  std::thread worker([&] {
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] { ran.push_back(2); });
  });
  // Joining first makes sure both posts are in the queue and that the vector is touched by this
  // thread alone once Drain runs the work.
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(queue.Empty());
  queue.Drain();
  EXPECT_THAT(ran, ElementsAre(1, 2));
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace tidewell::testing
