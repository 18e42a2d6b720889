// The first-run tutorial: its script, its pristine copy for replays, and the
// reward of its first completion.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/scene.h"
#include "settings/tutorial.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using platform::GameObject;

// Objects are looked up by path at each use instead of being kept, because a relaunch destroys the
// app and everything in its scene.
class TutorialTest : public AppFixture {
 protected:
  // The saved 5 coins and 7 carrots differ from each other and from the sums the script displays,
  // so a check can tell real counters from demonstrated ones.
  void LaunchNew(bool finished = false) {
    Launch(nlohmann::json{{"announcement", 45}, {"askedBunnyName", true}, {"coins", 5}, {"carrots", 7},
                          {"finishedTutorial", finished}}
               .dump());
  }
  GameObject& Overlay() { return Object("Canvas/Tutorial"); }
  Tutorial& Script() { return Overlay().Get<Tutorial>(); }
  std::string Text(std::string_view path) {
    return Object("Canvas/Tutorial/" + std::string(path)).Get<platform::Text>().text;
  }
  // Time passes only in whole frames of 1/60 second, so a wait is rounded up: Wait(0.01) still
  // runs one frame.
  void Wait(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
  }
  // Walks the whole script as a user would, waiting out each demonstration.
  void PlayThrough() {
    // The index is the step before the call, so index 2 waits after the third Next. The long waits
    // outlast the demonstrations timed in the step-order test: its countdown reads 00:00 after
    // 1.05 + 2.1 = 3.15 seconds, and its habit tracker is gone after 4.8 + 0.4 = 5.2. The walk
    // stops on the last step; finishing takes one more Next by the caller.
    for (int step = 0; step < Tutorial::LAST_STEP; ++step) {
      Script().Next();
      Wait(step == 2 ? 3.2 : step == 3 ? 5.2 : step == 4 ? 4 : 0.1);
    }
  }
  // Activates the overlay directly, without the settings screen, and runs a frame before the test
  // looks at it.
  void ShowAgain() {
    Overlay().SetActive(true);
    Frame();
  }
};

TEST_F(TutorialTest, AFreshProfileShowsItAndKeepsAnUntouchedCopy) {
  LaunchNew();
  EXPECT_TRUE(Overlay().ActiveSelf());
  GameObject* pristine = Object("Canvas").TryFind("TutorialPristine");
  // Asserted, not just expected, because the lines below dereference the pointer.
  ASSERT_NE(pristine, nullptr);
  EXPECT_FALSE(pristine->ActiveSelf());
  EXPECT_EQ(pristine->SiblingIndex() + 1, Overlay().SiblingIndex());
  EXPECT_EQ(Script().Step(), 0);
}

TEST_F(TutorialTest, TheStepsRunInOrderAndTheRealCountersWaitForTheFinish) {
  LaunchNew();
  struct Expectation {
    const char* path;
    bool shown;
  };
  // Row i holds what must be true right after call i + 1 of Next. Objects that are not listed are
  // not checked, and a row describes the start of a demonstration, not its end: HabitTracker is
  // shown in the fourth row and hidden again once its demonstration has run.
  const std::vector<std::vector<Expectation>> afterStep = {
      {{"SetHabitTimer", true}, {"dark1", false}, {"dark2", true}, {"hand1", false}, {"HabitTimerButton", false}},
      {{"SetHabitTimer/HabitList/Scrollable/Content/Example1", false},
       {"SetHabitTimer/HabitList/Scrollable/Content/SelectedExample1", true},
       {"SetHabitTimer/hand2", false},
       {"SetHabitTimer/hand3", true}},
      {{"SetHabitTimer", false}, {"Menu/Timer", true}, {"Menu/Hamburger/Container", false}, {"dark2", false}},
      {{"dark2", true}, {"HabitTracker", true}},
      {{"hand7", false}},
  };
  for (std::size_t step = 0; step < afterStep.size(); ++step) {
    // No frame runs between this call and the checks of the row, so Next has to switch the objects
    // itself and not leave it to a later update.
    Script().Next();
    EXPECT_EQ(Script().Step(), static_cast<int>(step) + 1);
    for (const Expectation& e : afterStep[step])
      EXPECT_EQ(Object("Canvas/Tutorial/" + std::string(e.path)).ActiveSelf(), e.shown) << step << " " << e.path;
    if (step == 1) {
      EXPECT_TRUE(Object("Canvas/Tutorial/SetHabitTimer/StartButton").Get<platform::Button>().interactable);
    }
    // The countdown is staged: it loses one second in the first 1.05 seconds, then reaches 00:00
    // by 3.15 seconds instead of taking twenty minutes. The clicker stays disabled meanwhile.
    if (step == 2) {
      EXPECT_FALSE(Object("Canvas/Tutorial/Clicking/Clicker/ClickerButton").Get<platform::Button>().Enabled());
      EXPECT_EQ(Text("Menu/Timer/TimerText"), "20:00");
      Wait(1.05);
      EXPECT_EQ(Text("Menu/Timer/TimerText"), "19:59");
      Wait(2.1);
      EXPECT_EQ(Text("Menu/Timer/TimerText"), "00:00");
    }
    // The 60 coins and 200 carrots are the script's own figures; the save still holds 5 and 7.
    if (step == 3) {
      EXPECT_EQ(Text("Menu/Coins/text"), "60");
      EXPECT_EQ(Text("Menu/Health/text"), "100%");
      EXPECT_EQ(Text("Menu/Carrots/text"), "200");
      // The two waits bracket the end of the demonstration: it must still run at 4.8 seconds and
      // be over by 5.2.
      Wait(4.8);
      EXPECT_TRUE(Object("Canvas/Tutorial/HabitTracker").ActiveSelf());
      Wait(0.4);
      EXPECT_FALSE(Object("Canvas/Tutorial/HabitTracker").ActiveSelf());
      EXPECT_FALSE(Object("Canvas/Tutorial/Menu/Timer").ActiveSelf());
      EXPECT_TRUE(Object("Canvas/Tutorial/Clicking/Clicker/ClickerButton").Get<platform::Button>().Enabled());
      EXPECT_TRUE(Object("Canvas/Tutorial/hand7").ActiveSelf());
    }
  }
  Wait(4);
  EXPECT_EQ(Text("Menu/Coins/text"), "10");
  EXPECT_EQ(Text("Clicking/Clicker/ClickBar/clickerText"), "50/50");
  EXPECT_EQ(Text("Menu/Level/text"), "Lvl 1");
  EXPECT_FALSE(Object("Canvas/Tutorial/Bedroom/ITEMSTOCLEAN/12").ActiveSelf());
  // The reward line is part of the message because this profile has not finished the tutorial
  // before; replays show the base message alone.
  EXPECT_EQ(Text("TutorialFinished/Text"), std::string(Tutorial::TUT_BASE_MSG) + std::string(Tutorial::REWARD_LINE));
  // Reaching the last step commits nothing. The save changes only with the Next that follows it.
  EXPECT_EQ(Stored()["coins"], 5);
  EXPECT_EQ(Stored()["finishedTutorial"], false);
}

TEST_F(TutorialTest, TheFirstFinishPaysOnceAndReplaysPayNothing) {
  LaunchNew();
  PlayThrough();
  // This call, one past the last step, finishes the tutorial and pays: 5 + 100 coins and 7 + 100
  // carrots.
  Script().Next();
  Frame();
  nlohmann::json stored = Stored();
  EXPECT_EQ(stored["coins"], 105);
  EXPECT_EQ(stored["carrots"], 107);
  EXPECT_EQ(stored["finishedTutorial"], true);
  EXPECT_EQ(Saves("Tutorial first time completed and 100 coins/carrots granted"), 1);
  EXPECT_TRUE(Object("Canvas/CoinAnimation").ActiveSelf());
  EXPECT_TRUE(Object("Canvas/CarrotAnimation").ActiveSelf());

  // Replayed twice from the settings: the untouched copy starts over each time.
  for (int replay = 0; replay < 2; ++replay) {
    EXPECT_FALSE(Overlay().ActiveSelf()) << replay;
    ShowAgain();
    EXPECT_EQ(Script().Step(), 0) << replay;
    EXPECT_TRUE(Object("Canvas/Tutorial/dark1").ActiveSelf()) << replay;
    // Each replay must leave a new untouched copy behind, or the second replay would have nothing
    // to start over from.
    ASSERT_NE(Object("Canvas").TryFind("TutorialPristine"), nullptr) << replay;
    PlayThrough();
    EXPECT_EQ(Text("TutorialFinished/Text"), Tutorial::TUT_BASE_MSG) << replay;
    Script().Next();
    Frame();
  }
  stored = Stored();
  EXPECT_EQ(stored["coins"], 105);
  EXPECT_EQ(stored["carrots"], 107);
  // Still the same run of the app, so the count covers the first finish and both replays.
  EXPECT_EQ(Saves("Tutorial first time completed and 100 coins/carrots granted"), 1);
}

TEST_F(TutorialTest, LeavingHalfwayStartsItOverAtTheNextStart) {
  LaunchNew();
  Script().Next();
  Script().Next();
  Script().Next();
  // Launching without a state keeps the save of the first run, so this acts as a restart of the
  // app on the same profile.
  Launch();
  EXPECT_TRUE(Overlay().ActiveSelf());
  EXPECT_EQ(Script().Step(), 0);
  EXPECT_TRUE(Object("Canvas/Tutorial/dark1").ActiveSelf());
  EXPECT_EQ(Stored()["finishedTutorial"], false);
  EXPECT_EQ(Stored()["coins"], 5);
}

TEST_F(TutorialTest, AFinishedTutorialIsNotShownAtStart) {
  LaunchNew(true);
  EXPECT_FALSE(Overlay().ActiveSelf());
  // The copy is made only when the tutorial is shown at start.
  EXPECT_EQ(Object("Canvas").TryFind("TutorialPristine"), nullptr);
}

}  // namespace
}  // namespace tidewell::testing
