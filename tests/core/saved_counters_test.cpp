/*
 * Starts the app on saved games whose counters sit at the edge of the int range or outside their
 * own domain, performs at most one action, and checks one member of the state. The table at the
 * end supplies the rows, and one test body serves both kinds: a value within its domain is kept
 * and additions to it stop at the maximum, while a value outside it becomes the member's default,
 * with a log line and a notice on screen.
 */
#include <algorithm>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/main.h"
#include "habits/habit_tracker.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();

enum class Action { NONE, CLEAN, COMPLETE_HABIT };

// A stored counter at the edge of its range, or outside its domain, and what
// the app makes of it after start-up and one action.
struct Case {
  std::string_view stored;  // members of the saved game
  Action action;
  // A pointer to the member lets each row name the counter it is about, so the body needs no case
  // for each one.
  int State::*member;
  int expected;
  bool resetOnLoad;  // the stored value is outside the member's domain
};

class SavedCountersTest : public AppFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void Clean() {
    platform::GameObject& clicker = Scene().Find("Canvas/Clicking/Clicker/ClickerButton");
    Scene().PointerDown(clicker, {});
    // A frame between press and release lets the app see the pointer held down before it goes up.
    Frame();
    Scene().PointerUp(&clicker, {});
    for (int i = 0; i < 90; ++i) Frame();  // the level-up's second and more
  }
  void CompleteTodaysHabit() {
    Scene().Find("Canvas/HabitTracker").SetActive(true);
    Frame();
    // These statics tell HabitComplete which habit and which day were touched, so they are set
    // before the call, in place of a real touch. Day 6 is Saturday in a week counted from Sunday
    // as 0.
    HabitTracker::recentHabitCompleteIndexTouched = 0;
    HabitTracker::recentHabitDayOfWeekIndexTouched = 6;  // 26 December 2026, a Saturday
    Scene().Find("Canvas/HabitTracker").Get<HabitTracker>().HabitComplete();
  }
};

TEST_P(SavedCountersTest, NeitherOverflowsNorLoadsOutsideItsDomain) {
  const Case& c = GetParam();
  // The stored members follow a comma here, so a row's text must not begin with one and must not
  // be empty.
  Launch(fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"askedWeekPreference":true,)"
                     R"("bunnyName":"Pip",{}}})",
                     c.stored));
  if (c.action == Action::CLEAN) Clean();
  if (c.action == Action::COMPLETE_HABIT) CompleteTodaysHabit();

  EXPECT_EQ((*Main::state).*c.member, c.expected) << c.stored;
  EXPECT_EQ(Main::state->bunnyName, "Pip") << c.stored;  // the sibling members are read
  // Checked in both directions: a reset must be logged and shown, and a load without one must
  // cause neither.
  EXPECT_EQ(Logged("could not be read"), c.resetOnLoad) << c.stored;
  EXPECT_EQ(Scene().Find("Canvas/SaveKeptAside").ActiveSelf(), c.resetOnLoad) << c.stored;
}

// In the overflow rows, a bar counter at the int maximum against a limit of 60 must end as one
// level gained, 0 to 1, and not wrap round. Defaults are not all zero: health falls back to 80,
// the bar's limit to 50 and the leaderboard rank to -1. The last row holds the other side of two
// limits: week preference 1 and room 3 are accepted, where 2 and 4 are reset.
INSTANTIATE_TEST_SUITE_P(
    OverflowAndDomain, SavedCountersTest,
    ::testing::Values(
        // Additions stop at the edge of the range.
        Case{R"("coins":2147483647)", Action::COMPLETE_HABIT, &State::coins, INT_MAX_VALUE, false},
        Case{R"("coins":2147483647,"inactiveBonusEligible":true)", Action::COMPLETE_HABIT, &State::coins, INT_MAX_VALUE,
             false},
        Case{R"("carrots":2147483647)", Action::COMPLETE_HABIT, &State::carrots, INT_MAX_VALUE, false},
        Case{R"("health":100)", Action::COMPLETE_HABIT, &State::health, 100, false},
        Case{R"("coins":10,"level":2147483647,"clickerBarMax":1,"cleaningRoom":3,"currentRoom":3)", Action::CLEAN,
             &State::level, INT_MAX_VALUE, false},
        Case{R"("coins":10,"level":5,"carrots":2147483647,"clickerBarMax":1)", Action::CLEAN, &State::carrots,
             INT_MAX_VALUE, false},
        Case{R"("coins":10,"clickerBarCounter":2147483647,"clickerBarMax":60)", Action::CLEAN, &State::level, 1, false},
        // Values no screen is made for are read as their defaults.
        Case{R"("level":-1)", Action::NONE, &State::level, 0, true},
        Case{R"("coins":-5)", Action::NONE, &State::coins, 0, true},
        Case{R"("carrots":-1)", Action::NONE, &State::carrots, 0, true},
        Case{R"("health":101)", Action::NONE, &State::health, 80, true},
        Case{R"("health":-20)", Action::NONE, &State::health, 80, true},
        Case{R"("currentRoom":4)", Action::NONE, &State::currentRoom, 0, true},
        Case{R"("cleaningRoom":-1)", Action::NONE, &State::cleaningRoom, 0, true},
        Case{R"("weekPreference":2)", Action::NONE, &State::weekPreference, 0, true},
        Case{R"("clickerBarCounter":-3)", Action::NONE, &State::clickerBarCounter, 0, true},
        Case{R"("clickerBarMax":0)", Action::NONE, &State::clickerBarMax, 50, true},
        Case{R"("challengeModeHealthDecayPerDay":-15)", Action::NONE, &State::challengeModeHealthDecayPerDay, 15, true},
        Case{R"("yourLeaderboardRank":-2)", Action::NONE, &State::yourLeaderboardRank, -1, true},
        Case{R"("weekPreference":1,"currentRoom":3,"level":80)", Action::NONE, &State::weekPreference, 1, false}));

}  // namespace
}  // namespace tidewell::testing
