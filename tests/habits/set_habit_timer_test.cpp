/*
 * Plays the habit timer through its panel in a launched scene and checks what it leaves in the
 * saved state, the label, the sounds and the log. Each test launches a hand-written save, then
 * opens the panel, picks a row, sets the slider and presses the start button. Frames stand in for
 * time, and pressing the running label concludes the timer through the habit tracker. The
 * countdown and the selection are static members of SetHabitTimer, so the tests read them directly
 * instead of through a panel object.
 */
#include "habits/set_habit_timer.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/main.h"
#include "habits/habit_tracker.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using platform::DateTime;

// 26 December 2026, the fixture's day, is a Saturday: column 6 of a Sunday-first week.
std::string Key(int day) { return platform::DayKey(*DateTime::FromCivil(2026, 12, day)); }

// The history goes between the brackets as it is, so a caller must pass entries already quoted and
// separated by commas. The doubled braces are literal ones to fmt.
std::string Habit(std::string_view name, std::string_view priority, int goal, std::string_view history = "") {
  return fmt::format(R"({{"name":"{}","goalPerWeek":{},"priority":"{}","completeHistory":[{}]}})", name, goal, priority,
                     history);
}

// The habits are one comma-joined string of objects, and an empty string gives an empty list.
// Health 60 and no coins or carrots are the base for the reward figures below: 60 + 15 = 75.
std::string SavedGame(std::string_view habits) {
  return fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"askedWeekPreference":true,)"
                     R"("health":60,"coins":0,"carrots":0,"habitList":[{}]}})",
                     habits);
}

const std::string THREE_HABITS =
    Habit("Run", "high", 3) + "," + Habit("Read", "medium", 7) + "," + Habit("Stretch", "low", 1);

class SetHabitTimerTest : public AppFixture {
 protected:
  platform::GameObject& Canvas() { return Scene().Find("Canvas"); }
  platform::GameObject& Panel() { return Canvas().Find("SetHabitTimer"); }
  platform::GameObject& Row(int index) { return Panel().Find("HabitList/Scrollable/Content/" + std::to_string(index)); }
  std::string Message() { return Panel().Find("Message").Get<platform::Text>().text; }
  void Open() {
    // Switching off first makes this a new visit even when the panel is already open, which the
    // tests of a second visit depend on.
    Panel().SetActive(false);
    Panel().SetActive(true);
    Frame();
  }
  void Choose(int index) { Row(index).Find("Button").Get<platform::Button>().Click(); }
  void SetMinutes(float minutes) { Panel().Find("MinutesSlider").Get<platform::Slider>().SetValue(minutes); }
  void Start() { Panel().Find("StartButton").Get<platform::Button>().Click(); }
  // The habit has to be chosen after opening, because a new visit drops the earlier choice and the
  // start would then be refused.
  void StartTimer(int habit, float minutes) {
    Open();
    Choose(habit);
    SetMinutes(minutes);
    Start();
  }
  void RunSeconds(int seconds) {
    // Counts 60 frames to a second, so 61 seconds are 3660 frames.
    for (int frame = 0; frame < seconds * 60; ++frame) Frame();
  }
  // The label's button, then the frame whose end presses the tracker's buttons.
  void Conclude() {
    Canvas().Find("Menu/Timer").Get<platform::Button>().Click();
    Frame();
  }
  bool Logged(std::string_view text) {
    const auto& entries = Main::Services().log.Entries();
    // Searches the whole log for a part of an entry, so a match may come from any earlier step of
    // the same test.
    return std::ranges::any_of(entries,
                               [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
  }
  std::vector<std::string> History(int index) {
    // The index is a position in the list as it stands now. After a reorder or a deletion the same
    // index means another habit.
    const auto& history = Main::state->habitList[static_cast<std::size_t>(index)].completeHistory;
    return {history.begin(), history.end()};
  }
};

TEST_F(SetHabitTimerTest, AMinuteRunsOutAndConcludingCompletesTodayOncePayingOnce) {
  Launch(SavedGame(THREE_HABITS));
  StartTimer(0, 1);
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_TRUE(Canvas().Find("Menu/Timer").ActiveSelf());
  EXPECT_EQ(SetHabitTimer::habitTimerTimeRemaining, 60);
  // One second more than the countdown, so that it has surely reached zero and the end sound has
  // been asked for.
  RunSeconds(61);
  EXPECT_EQ(SetHabitTimer::habitTimerTimeRemaining, 0);
  EXPECT_EQ(Canvas().Find("Menu/Timer/TimerText").Get<platform::Text>().text, "00:00");
  EXPECT_TRUE(audio.PlayedSinceReset("SFX/TimerEnd"));

  Conclude();
  EXPECT_FALSE(Canvas().Find("Menu/Timer").ActiveSelf());
  EXPECT_TRUE(Canvas().Find("HabitTracker").ActiveSelf());
  EXPECT_EQ(History(0), std::vector<std::string>{Key(26)});
  EXPECT_TRUE(History(1).empty());
  // High priority, goal 3: health +15, energy 250 / 3, carrots 100.
  EXPECT_EQ(Main::state->health, 75);
  EXPECT_EQ(Main::state->coins, 83);
  EXPECT_EQ(Main::state->carrots, 100);

  // A second conclusion finds today done and pays nothing.
  SetHabitTimer::Conclude();
  // Conclude was called directly, since the label that normally calls it is hidden by now. The
  // frame is still needed for the tracker's part.
  Frame();
  EXPECT_TRUE(Logged("Habit already done for today"));
  EXPECT_EQ(History(0).size(), 1u);
  EXPECT_EQ(Main::state->coins, 83);
  EXPECT_EQ(Main::state->carrots, 100);
}

TEST_F(SetHabitTimerTest, ConcludingEarlyEndsTheCountdownSoTheEndSoundNeverPlays) {
  Launch(SavedGame(THREE_HABITS));
  StartTimer(2, 1);
  RunSeconds(10);
  Conclude();
  EXPECT_EQ(SetHabitTimer::habitTimerTimeRemaining, 0);
  // Forgets the sounds so far, so the check covers only the time after concluding. The 60 seconds
  // that follow outlast the 50 that were left.
  audio.Reset();
  RunSeconds(60);
  EXPECT_FALSE(audio.PlayedSinceReset("SFX/TimerEnd"));
  EXPECT_EQ(History(2), std::vector<std::string>{Key(26)});
}

// The habit the timer runs for is followed through changes of the list.
TEST_F(SetHabitTimerTest, ConcludingAfterAReorderCompletesTheTimedHabit) {
  Launch(SavedGame(THREE_HABITS));
  StartTimer(1, 5);
  auto& list = Main::state->habitList;
  // Read moves from index 1 to 0 and Stretch takes index 1. A timer that remembered only the index
  // would complete Stretch here.
  std::ranges::rotate(list, list.begin() + 1);  // Read, Stretch, Run
  Conclude();
  ASSERT_EQ(list[0].name, "Read");
  EXPECT_EQ(History(0), std::vector<std::string>{Key(26)});
  EXPECT_TRUE(History(1).empty());
  EXPECT_TRUE(History(2).empty());
}

TEST_F(SetHabitTimerTest, ConcludingAfterItsHabitWasDeletedCompletesNothing) {
  Launch(SavedGame(THREE_HABITS));
  StartTimer(0, 5);
  // Read now stands at index 0, where the timed habit was, so the empty History(0) below shows
  // that the neighbour is not completed in its place.
  Main::state->habitList.erase(Main::state->habitList.begin());  // Read, Stretch stay
  const int coins = Main::state->coins;
  Conclude();
  EXPECT_TRUE(Logged("its habit was deleted"));
  EXPECT_TRUE(History(0).empty());
  EXPECT_TRUE(History(1).empty());
  EXPECT_EQ(Main::state->coins, coins);
}

TEST_F(SetHabitTimerTest, StartIsRefusedWithAMessageWithoutAHabitOrMinutes) {
  Launch(SavedGame(THREE_HABITS));
  Open();
  Start();
  EXPECT_EQ(Message(), SetHabitTimer::MESSAGE_NO_HABIT);
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_EQ(SetHabitTimer::habitTimerTimeRemaining, 0);

  Choose(0);
  // Choosing a habit clears the refusal, so the next message can only come from the next press.
  EXPECT_EQ(Message(), "");
  SetMinutes(0);
  Start();
  EXPECT_EQ(Message(), SetHabitTimer::MESSAGE_NO_MINUTES);
  EXPECT_FALSE(Canvas().Find("Menu/Timer").ActiveSelf());

  // Each visit starts with no habit chosen.
  SetMinutes(25);
  Open();
  Start();
  EXPECT_EQ(Message(), SetHabitTimer::MESSAGE_NO_HABIT);
  Choose(1);
  Start();
  // 25 minutes are 1500 seconds. The slider was set before the panel was reopened, so its value
  // outlasts the visit while the chosen habit does not.
  EXPECT_EQ(SetHabitTimer::habitTimerTimeRemaining, 1500);
}

TEST_F(SetHabitTimerTest, TheChosenRowIsTintedAndTheSliderWritesItsLabel) {
  Launch(SavedGame(THREE_HABITS));
  Open();
  auto tint = [&](int row) { return Row(row).Find("Button").Get<platform::Image>().color.ToHex(); };
  // Two choices in a row show that the first row gets its plain colour back when the second is
  // tinted.
  Choose(0);
  Choose(2);
  EXPECT_EQ(tint(0), "FFFFFFFF");
  EXPECT_EQ(tint(1), "FFFFFFFF");
  EXPECT_EQ(tint(2), "EAD8FFFF");
  EXPECT_EQ(SetHabitTimer::lastHabitItemSelectedIndex, 2);
  SetMinutes(25);
  EXPECT_EQ(Panel().Find("TimerText").Get<platform::Text>().text, "25 min(s)");
  EXPECT_EQ(SetHabitTimer::setHabitTimerMinutes, 25);
}

TEST_F(SetHabitTimerTest, TheListIsAtLeastItsViewHighAndGrowsWithTheHabits) {
  struct Case {
    int habits;
    float height;
  };
  // The heights fit 160 for a row: three rows need 480, less than the view's 502.692, so the
  // view's height holds, while four need 640 and exceed it.
  for (const Case& c : {Case{0, 502.692f}, Case{3, 502.692f}, Case{4, 640}}) {
    std::string list;
    for (int i = 0; i < c.habits; ++i) list += (i ? "," : "") + Habit("H" + std::to_string(i), "low", 1);
    Launch(SavedGame(list));
    Open();
    const auto& content = Panel().Find("HabitList/Scrollable/Content");
    EXPECT_FLOAT_EQ(content.Get<platform::RectTransform>().size.y, c.height) << c.habits << " habits";
    EXPECT_EQ(content.Children().size(), static_cast<std::size_t>(c.habits));
  }
}

}  // namespace
}  // namespace tidewell::testing
