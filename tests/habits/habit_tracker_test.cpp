/*
 * Drives the habit tracker in the running app and checks both what the panel shows and what
 * Main::state holds. A test writes a saved game as JSON text, launches it, opens the panel, then
 * clicks or changes week and lets a frame pass. That order matters: rows exist only after launch
 * and opening, and a redraw is settled only when its frame has ended. Columns run from 0 for
 * Sunday 20 December to 6 for Saturday 26.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "core/main.h"
#include "habits/habit_tracker.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/motion.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using platform::DateTime;

// 26 December 2026, the fixture's day, is a Saturday: the week shown is 20 to 26 December.
std::string Key(int day) { return platform::DayKey(*DateTime::FromCivil(2026, 12, day)); }

// The history is pasted between the brackets as it is, so the caller supplies the quotes and any
// commas. Doubled braces in the pattern stand for literal ones.
std::string Habit(std::string_view name, std::string_view priority, int goal, std::string_view history = "") {
  return fmt::format(R"({{"name":"{}","goalPerWeek":{},"priority":"{}","completeHistory":[{}]}})", name, goal,
                     priority, history);
}

// The extra text lands right after the habit list inside the outer object, so unless empty it must
// begin with a comma.
std::string SavedGame(std::string_view habits, std::string_view more = "") {
  return fmt::format(
      R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"askedWeekPreference":true,"habitList":[{}]{}}})",
      habits, more);
}

class HabitTrackerTest : public AppFixture {
 protected:
  platform::GameObject& Panel() { return Scene().Find("Canvas/HabitTracker"); }
  HabitTracker& Tracker() { return Panel().Get<HabitTracker>(); }
  void Open() {
    Panel().SetActive(true);
    Frame();
  }
  // The row is found by its index as a name on each call, so a test that asks again after a redraw
  // gets the row shown now.
  platform::GameObject& Row(int index) { return Panel().Find("Scrollable/Content/" + std::to_string(index)); }
  bool Active(platform::GameObject& object, std::string_view path) { return object.Find(path).ActiveSelf(); }
  std::string TextAt(std::string_view path) { return Panel().Find(path).Get<platform::Text>().text; }
  void Click(platform::GameObject& object, std::string_view path) { object.Find(path).Get<platform::Button>().Click(); }
};

TEST_F(HabitTrackerTest, MarksLandOnTheRowsOfTheLastRedrawOfAFrame) {
  Launch(SavedGame(Habit("Run", "high", 3, '"' + Key(24) + '"') + "," + Habit("Read", "low", 7, '"' + Key(20) + '"')));
  // Open is not used because it would end the frame. Activation and both week changes have to fall
  // into the same one.
  Panel().SetActive(true);
  Tracker().PrevWeek();  // three rebuilds before the frame ends
  Tracker().NextWeek();
  Frame();
  // Rows left over from an earlier rebuild would raise this count above two.
  EXPECT_EQ(Panel().Find("Scrollable/Content").Children().size(), 2u);
  for (int column = 0; column < 7; ++column) {
    // The 24th is column 4 and the 20th column 0. A check and its dot exclude each other, so both
    // are tested.
    EXPECT_EQ(Active(Row(0), "Checklist/" + std::to_string(column) + "check"), column == 4) << column;
    EXPECT_EQ(Active(Row(0), "Checklist/" + std::to_string(column) + "dot"), column != 4) << column;
    EXPECT_EQ(Active(Row(1), "Checklist/" + std::to_string(column) + "check"), column == 0) << column;
  }
  EXPECT_EQ(Row(0).Find("GoalProgress/text").Get<platform::Text>().text, "1/3");
  EXPECT_EQ(Row(1).Find("HabitName").Get<platform::Text>().text, "Read");
}

TEST_F(HabitTrackerTest, OldWeeksLockTheirDotsAndTheHighlightLeaves) {
  Launch(SavedGame(Habit("Run", "high", 3)));
  Open();
  // Looks the row up on each call, so it can be used again after the week has changed.
  auto dotOpen = [&](int column) {
    return Row(0).Find("Checklist/" + std::to_string(column) + "dot").Get<platform::Button>().interactable;
  };
  for (int column = 0; column < 7; ++column) EXPECT_TRUE(dotOpen(column));
  EXPECT_TRUE(Active(Panel(), "Dates/CurrentDayHighlight"));
  EXPECT_TRUE(Active(Row(0), "CurrentDayHighlight"));
  Tracker().PrevWeek();
  Frame();
  for (int column = 0; column < 7; ++column) EXPECT_TRUE(dotOpen(column)) << "one week back " << column;
  EXPECT_FALSE(Active(Panel(), "Dates/CurrentDayHighlight"));
  Tracker().PrevWeek();
  Frame();
  // The weeks of the 20th and the 13th accept completions; the week of the 6th is closed.
  for (int column = 0; column < 7; ++column) EXPECT_FALSE(dotOpen(column)) << "two weeks back " << column;
  // From two weeks back, three steps forward reach the week after the current one, which is closed
  // because its days are still to come.
  for (int week = 0; week < 3; ++week) Tracker().NextWeek();
  Frame();
  for (int column = 0; column < 7; ++column) EXPECT_FALSE(dotOpen(column)) << "next week " << column;
  EXPECT_EQ(TextAt("Month"), "January 2027");  // Saturday 2 January is the selected day
}

// Rows outlive a rebuild: none may keep a lock, a mark, a tint or a pop of the week it showed before.
TEST_F(HabitTrackerTest, ARowShowsNothingOfTheWeekItShowedBefore) {
  Launch(SavedGame(Habit("Run", "high", 3, '"' + Key(24) + '"')));
  Open();
  // Completes today, so that the mark in column 6 is in the middle of its pop when the week
  // changes below.
  Click(Row(0), "Checklist/6dot");
  Click(Panel(), "ConfirmHabitCompleted/Button");
  Frame();
  ASSERT_TRUE(Row(0).Find("Checklist/6check").Get<platform::Motion>().IsPlaying());
  // The row was drawn with the tint for "high". With no tint to replace it, the row must return to
  // the prefab's colour, which is checked below.
  Main::state->habitList[0].priority = "urgent";  // no tint of its own
  Tracker().PrevWeek();
  Tracker().PrevWeek();
  Frame();
  auto checklist = [&]() -> platform::GameObject& { return Row(0).Find("Checklist"); };
  for (int column = 0; column < 7; ++column) {
    const std::string dot = std::to_string(column) + "dot";
    // Asserts, because the checks after the return mean something only if the row really was
    // locked and unmarked in between.
    ASSERT_TRUE(Active(checklist(), dot + "/lock")) << column;
    ASSERT_FALSE(Active(checklist(), std::to_string(column) + "check")) << column;
  }
  EXPECT_EQ(Row(0).Find("Priority").Get<platform::Image>().color,
            Panel().Find("HabitItemPrefab/Priority").Get<platform::Image>().color);
  Tracker().NextWeek();
  Tracker().NextWeek();
  Frame();
  for (int column = 0; column < 7; ++column) {
    const std::string dot = std::to_string(column) + "dot";
    EXPECT_TRUE(checklist().Find(dot).Get<platform::Button>().interactable) << column;
    EXPECT_FALSE(Active(checklist(), dot + "/lock")) << column;
    // Column 4 comes from the save, column 6 from the completion made above.
    EXPECT_EQ(Active(checklist(), std::to_string(column) + "check"), column == 4 || column == 6) << column;
  }
  platform::GameObject& mark = checklist().Find("6check");
  EXPECT_FALSE(mark.Get<platform::Motion>().IsPlaying());
  // A pop cut off halfway could leave the mark at an odd size, so stopping the motion is not
  // enough.
  EXPECT_EQ(mark.Get<platform::RectTransform>().scale, (platform::Vec2{1, 1}));
}

// A press on a dot ends with the week it was made in: its release completes nothing.
TEST_F(HabitTrackerTest, APressOnADotEndsWhenTheWeekChanges) {
  Launch(SavedGame(Habit("Run", "high", 3)));
  Open();
  // Only the press is sent; its release comes after the week has changed.
  Scene().PointerDown(Row(0).Find("Checklist/3dot"), {});
  ASSERT_TRUE(Row(0).Find("Checklist/3dot").Get<platform::Button>().IsPressed());
  Tracker().PrevWeek();
  Frame();
  platform::GameObject& dot = Row(0).Find("Checklist/3dot");
  EXPECT_FALSE(dot.Get<platform::Button>().IsPressed());
  // The release goes to the dot in the same row and column, now showing another date. A press that
  // had survived would open the completion dialog for that date.
  Scene().PointerUp(&dot, {});
  EXPECT_FALSE(Active(Panel(), "ConfirmHabitCompleted"));
}

// The details panel and the completion dialog each keep the row they were opened for.
TEST_F(HabitTrackerTest, ADotTapCannotRedirectAnOpenEdit) {
  Launch(SavedGame(Habit("Run", "high", 3) + "," + Habit("Read", "low", 7)));
  Open();
  Click(Row(0), "HabitName");
  ASSERT_TRUE(Active(Panel(), "ExistingHabitDetails"));
  EXPECT_EQ(Panel().Find("ExistingHabitDetails/InputFieldHabitName").Get<platform::InputField>().Text(), "Run");
  // Touches a second habit while the details of the first are still open. If both shared one
  // index, the save below would write "Jog" over "Read".
  Click(Row(1), "Checklist/3dot");
  EXPECT_EQ(TextAt("ConfirmHabitCompleted/Desc"), "December 23\n\nRead");
  Click(Panel(), "ConfirmHabitCompleted/CancelButton");
  Panel().Find("ExistingHabitDetails/InputFieldHabitName").Get<platform::InputField>().SetText("Jog");
  Click(Panel(), "ExistingHabitDetails/Button");
  EXPECT_EQ(Main::state->habitList[0].name, "Jog");
  EXPECT_EQ(Main::state->habitList[1].name, "Read");
  EXPECT_FALSE(Active(Panel(), "ExistingHabitDetails"));
  // A completion for a row that no longer exists records and pays nothing.
  HabitTracker::recentHabitCompleteIndexTouched = 2;
  const int coins = Main::state->coins;
  Tracker().HabitComplete();
  EXPECT_EQ(Main::state->coins, coins);
  EXPECT_TRUE(Main::state->habitList[0].completeHistory.empty());
  EXPECT_TRUE(Main::state->habitList[1].completeHistory.empty());
}

TEST_F(HabitTrackerTest, ResumeOnANewDayRedrawsTheSameWeekForTheNewDate) {
  // One minute before midnight, so that the later clock change crosses into a new day.
  clock.Set(*DateTime::FromCivil(2026, 12, 26, 23, 59));
  Launch(SavedGame(Habit("Run", "high", 3)));
  Open();
  EXPECT_EQ(TextAt("PartOfTheDay"), "Night");
  EXPECT_TRUE(Active(Panel(), "Dates/CurrentDayHighlight"));
  clock.Set(*DateTime::FromCivil(2026, 12, 27, 8, 0));
  Scene().SendApplicationPause(true);
  Scene().SendApplicationPause(false);
  Frame();
  EXPECT_EQ(TextAt("PartOfTheDay"), "Morning");
  // Sunday the 27th belongs to the next week, but the panel stays on the week it showed. Today is
  // then not in view, which is why the highlight goes.
  EXPECT_EQ(TextAt("Dates/0"), "20");
  EXPECT_FALSE(Active(Panel(), "Dates/CurrentDayHighlight"));
  EXPECT_TRUE(Active(Panel(), "Moods/6/okay"));  // Saturday is a past day now
}

TEST_F(HabitTrackerTest, MoodsRowShowsTheFirstRecordAndOkayForUnknownNames) {
  clock.Set(*DateTime::FromCivil(2026, 12, 24, 9, 0));  // Thursday
  // The dates are pasted without quotes, unlike the habit histories. The 23rd has two records, to
  // show which one wins.
  const std::string moods = fmt::format(
      R"(,"moodHistory":[{{"mood":"ecstatic","date":{}}},{{"mood":"love","date":{}}},{{"mood":"bad","date":{}}}])",
      Key(22), Key(23), Key(23));
  Launch(SavedGame(Habit("Run", "high", 3), moods));
  Open();
  // The unknown name falls back to the "okay" face in column 2 instead of leaving the day blank.
  EXPECT_TRUE(Active(Panel(), "Moods/2/okay"));
  EXPECT_FALSE(Active(Panel(), "Moods/2/best"));
  EXPECT_TRUE(Active(Panel(), "Moods/3/love"));
  EXPECT_FALSE(Active(Panel(), "Moods/3/bad"));
  EXPECT_TRUE(Active(Panel(), "Moods/4/okay"));  // today without a record
  // Column 5 is tomorrow, and a day still to come shows no face.
  for (const auto& face : Panel().Find("Moods/5").Children()) EXPECT_FALSE(face->ActiveSelf()) << face->Name();
}

TEST_F(HabitTrackerTest, CompletionPaysSavesAndPlacesTheBonusAnimation) {
  Launch(SavedGame(Habit("Run", "low", 1), R"(,"health":100,"inactiveBonusEligible":true)"));
  Open();
  Click(Row(0), "Checklist/6dot");
  Click(Panel(), "ConfirmHabitCompleted/Button");
  const State& state = *Main::state;
  EXPECT_EQ(state.habitList[0].completeHistory, std::vector<platform::CompactText>{Key(26)});
  // The low habit with goal 1 reaches the 300 energy limit through the inactivity bonus, and full
  // health adds 25. Carrots are 20 * 10 = 200.
  EXPECT_EQ(state.coins, 300 + 25);
  EXPECT_EQ(state.carrots, 200);
  // The bonus is spent by this completion, so the second one below is paid without it.
  EXPECT_FALSE(state.inactiveBonusEligible);
  EXPECT_EQ(state.lastActiveDateTime, Key(26));
  platform::GameObject& canvas = Scene().Find("Canvas");
  EXPECT_EQ(canvas.Find("CoinAnimation/group/text").Get<platform::Text>().text, "+300");
  EXPECT_EQ(canvas.Find("BonusCoinAnimation/group/text").Get<platform::Text>().text, "+25");
  EXPECT_FLOAT_EQ(canvas.Find("BonusCoinAnimation").Get<platform::RectTransform>().localPosition.y, 383);
  // Over the goal no energy is paid: the bonus shows in the energy animation's place.
  Frame();
  Click(Row(0), "Checklist/5dot");
  Click(Panel(), "ConfirmHabitCompleted/Button");
  // The second day of a goal of 1 pays no energy, so only the 25 for full health is added.
  EXPECT_EQ(Main::state->coins, 325 + 25);
  EXPECT_FLOAT_EQ(canvas.Find("BonusCoinAnimation").Get<platform::RectTransform>().localPosition.y,
                  canvas.Find("CoinAnimation").Get<platform::RectTransform>().localPosition.y);
  Frame();  // the replaced rows are gone at the end of the frame
  // The 26th was recorded before the 25th; the streak still joins them.
  EXPECT_EQ(TextAt("Scrollable/Content/0/BestStreak/text"), "2");
}

TEST_F(HabitTrackerTest, AtTheLimitTheAddButtonOnlyClicksAndOpeningResetsThePanel) {
  std::string habits;
  // Fifteen habits are the limit. They are low, which has no quota of its own to interfere.
  for (int i = 0; i < 15; ++i) habits += (i ? "," : "") + Habit("h" + std::to_string(i), "low", 1);
  Launch(SavedGame(habits));
  Open();
  // Empties the list of sounds played so far, so that the check below sees only what the button
  // caused.
  audio.TakeRecentPlays();
  Click(Panel(), "AddHabitButton");
  EXPECT_FALSE(Active(Panel(), "AddHabit"));
  EXPECT_EQ(audio.TakeRecentPlays(), std::vector<std::string>{"SFX/Click"});
  // One habit fewer puts the list below the limit, and the same button now opens the panel.
  Main::state->habitList.pop_back();
  platform::GameObject& add = Panel().Find("AddHabit");
  // The leftovers are written while the panel is closed, so the reset has to come from the opening
  // itself.
  add.Find("InputFieldHabitName").Get<platform::InputField>().SetText("left over");
  add.Find("PriorityToggleGroup/medium").Get<platform::Toggle>().SetIsOn(true);
  add.Find("PriorityToggleGroup/high").Get<platform::Toggle>().SetIsOn(true);  // the choice is exclusive
  EXPECT_FALSE(add.Find("PriorityToggleGroup/medium").Get<platform::Toggle>().IsOn());
  add.Find("Message").Get<platform::Text>().text = "Habit name required.";
  Click(Panel(), "AddHabitButton");
  EXPECT_TRUE(add.ActiveSelf());
  EXPECT_EQ(add.Find("InputFieldHabitName").Get<platform::InputField>().Text(), "");
  EXPECT_FALSE(add.Find("PriorityToggleGroup/high").Get<platform::Toggle>().IsOn());
  EXPECT_EQ(add.Find("Message").Get<platform::Text>().text, "");
}

}  // namespace
}  // namespace tidewell::testing
