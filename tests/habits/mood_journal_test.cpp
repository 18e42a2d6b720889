/*
 * Tests the mood journal through the running app: a saved game goes into Launch, buttons are
 * pressed on scene objects, and results are read back from the stored game, the log and the scene.
 * Today in these tests is 26 December 2026. Two routes write one shared history: the prompt adds
 * today's record and refuses a second, while the editor opened from the stats calendar adds or
 * replaces the record of the chosen day. ShownMood is tested directly on a list, and the last test
 * goes from the week view into the calendar.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "core/records.h"
#include "habits/mood_selection.h"
#include "habits/moods.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using platform::DateTime;

// Takes no time of day, so comparing a stored date with it also checks that the record holds the
// day and not the moment of the press. The result of FromCivil is used unchecked: pass only real
// December days.
std::int64_t Day(int day) { return DateTime::FromCivil(2026, 12, day)->Ticks(); }

// Doubled braces are fmt escapes for literal ones; the single pair inside the brackets receives
// the records. An empty argument gives an empty history, and several records must be joined with
// commas by the caller.
std::string SavedGame(std::string_view moods = "") {
  return fmt::format(
      R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"askedWeekPreference":true,)"
      R"("moodHistory":[{}]}})",
      moods);
}

// Serves both as launch data and as the expected record after parsing. The note is inserted
// without JSON escaping, so it must hold no quotes, backslashes or line breaks.
std::string Mood(std::string_view mood, int day, std::string_view note = "") {
  return fmt::format(R"({{"mood":"{}","date":{},"note":"{}"}})", mood, Day(day), note);
}

class MoodJournalTest : public AppFixture {
 protected:
  platform::GameObject& Prompt() { return Scene().Find("Canvas/MoodSelection"); }
  platform::GameObject& Editor() { return Scene().Find("Canvas/Stats/MoodSelection"); }
  // A press as the user makes it: the control becomes the one just pressed.
  void Press(platform::GameObject& panel, std::string_view child) {
    platform::GameObject& control = panel.Find(child);
    // Selected before the click, so the selection is already in place when the button's handler
    // runs.
    Scene().SetSelected(&control);
    control.Get<platform::Button>().Click();
  }
  void OpenStatsOnMoods() {
    Scene().Find("Canvas/Stats").SetActive(true);
    Scene().Find("Canvas/Stats/moodViewButton").Get<platform::Button>().Click();
    Frame();
  }
  // The calendar cell of a December day: 26 December 2026 (a Saturday) is week 3, column 6 with Sunday first.
  platform::GameObject& Cell(int week, int column) {
    return Scene().Find(fmt::format("Canvas/Stats/MoodCalendar/Week{}/moods{}", week, column));
  }
  // Reads the stored game again on each call, so a change that stayed in memory would not show up
  // here.
  nlohmann::json History() { return Stored()["moodHistory"]; }
};

TEST_F(MoodJournalTest, ThePromptRecordsTodaysMoodOnce) {
  Launch(SavedGame());
  Prompt().SetActive(true);
  Press(Prompt(), "ConfirmButton");  // nothing pressed yet: the first choice stands
  ASSERT_EQ(History().size(), 1u);
  EXPECT_EQ(History()[0]["mood"], "okay");
  EXPECT_EQ(History()[0]["date"], Day(26));
  EXPECT_FALSE(Prompt().ActiveSelf());
  // A second try on the same day with another mood: the history must keep "okay", and the save
  // message must still have been logged just once.
  Prompt().SetActive(true);
  Press(Prompt(), "love");
  Press(Prompt(), "ConfirmButton");
  EXPECT_EQ(History().size(), 1u);
  EXPECT_EQ(History()[0]["mood"], "okay");
  EXPECT_TRUE(Logged("Mood already selected today"));
  EXPECT_EQ(Saves("Saving mood selection: okay"), 1);
}

TEST_F(MoodJournalTest, APressedMoodAndItsNoteAreRecordedAndTheHighlightFollows) {
  Launch(SavedGame(Mood("bad", 25)));
  Prompt().SetActive(true);
  Press(Prompt(), "sleepy");
  EXPECT_EQ(Prompt().Find("Highlight").Get<platform::RectTransform>().localPosition,
            Prompt().Find("sleepy").Get<platform::RectTransform>().localPosition);
  Prompt().Find("InputField").Get<platform::InputField>().SetText("late night");
  Press(Prompt(), "ConfirmButton");
  ASSERT_EQ(History().size(), 2u);
  // The new record lands after the one for the 25th, and whole objects are compared, so an extra
  // or missing field fails too.
  EXPECT_EQ(History()[1], nlohmann::json::parse(Mood("sleepy", 26, "late night")));
  EXPECT_EQ(Saves("Saving mood selection: sleepy"), 1);
}

TEST_F(MoodJournalTest, ClosingThePromptRecordsNothing) {
  Launch(SavedGame());
  Prompt().SetActive(true);
  Press(Prompt(), "angry");
  Press(Prompt(), "CloseButton");
  EXPECT_FALSE(Prompt().ActiveSelf());
  // The default makes a missing key and an empty list count alike as nothing recorded.
  EXPECT_TRUE(Stored().value("moodHistory", nlohmann::json::array()).empty());
}

TEST_F(MoodJournalTest, EditingAPastDayReplacesItsMoodInPlace) {
  Launch(SavedGame(Mood("bad", 20, "meh") + "," + Mood("good", 24, "walk")));
  OpenStatsOnMoods();
  Cell(3, 1).Get<platform::Button>().Click();  // 21 December has no record
  ASSERT_TRUE(Editor().ActiveSelf());
  EXPECT_EQ(Editor().Find("Highlight").Get<platform::RectTransform>().localPosition,
            Editor().Find("okay").Get<platform::RectTransform>().localPosition);
  // Clicked while the editor is still open for the 21st, so the note and highlight must switch
  // from the defaults to this day's record.
  Cell(3, 4).Get<platform::Button>().Click();  // 24 December: "good", "walk"
  EXPECT_EQ(Editor().Find("InputField").Get<platform::InputField>().Text(), "walk");
  EXPECT_EQ(Editor().Find("Highlight").Get<platform::RectTransform>().localPosition,
            Editor().Find("good").Get<platform::RectTransform>().localPosition);
  Press(Editor(), "awful");
  Editor().Find("InputField").Get<platform::InputField>().SetText("rain");
  Press(Editor(), "ConfirmButton");
  EXPECT_FALSE(Editor().ActiveSelf());
  ASSERT_EQ(History().size(), 2u);
  // The edited record keeps its index, and the one for the 20th before it must be untouched.
  EXPECT_EQ(History()[1], nlohmann::json::parse(Mood("awful", 24, "rain")));
  EXPECT_EQ(History()[0], nlohmann::json::parse(Mood("bad", 20, "meh")));
  EXPECT_TRUE(Stored()["moodTipAcknowledged"]);
  EXPECT_TRUE(Logged("mooditem already exists, replacing mood and notes..."));
  EXPECT_TRUE(Cell(3, 4).Find("awful").ActiveSelf());
  EXPECT_FALSE(Scene().Find("Canvas/Stats/MoodCalendar/MoodCalendarTip").ActiveSelf());
}

TEST_F(MoodJournalTest, AnEditOfTodayComesFirstAndThePromptThenRefuses) {
  Launch(SavedGame());
  OpenStatsOnMoods();
  // Week 3, column 6 is today, so this edit takes the place of the prompt's own record.
  Cell(3, 6).Get<platform::Button>().Click();
  EXPECT_EQ(Editor().Find("InputField").Get<platform::InputField>().Text(), "");
  Press(Editor(), "cool");
  Press(Editor(), "ConfirmButton");
  EXPECT_TRUE(Logged("mooditem doesn't exist, add new mooditem"));
  EXPECT_TRUE(MoodSelection::IsMoodAlreadySelectedForToday());
  Prompt().SetActive(true);
  // Without the refusal this press would add a second record, "okay", for the same day.
  Press(Prompt(), "ConfirmButton");
  ASSERT_EQ(History().size(), 1u);
  EXPECT_EQ(History()[0]["mood"], "cool");
}

TEST(ShownMoodTest, TheFirstRecordOfTheDayOrOkay) {
  const std::vector<MoodItem> history = {{"love", Day(1), ""}, {"sick", Day(1), ""}, {"grumpy", Day(2), ""},
                                         {"dizzy", Day(3), ""}};
  // Two records share this day and the earlier one in the list wins, so "sick" is not shown.
  EXPECT_EQ(moods::ShownMood(history, Day(1)), "love");
  EXPECT_EQ(moods::ShownMood(history, Day(2)), "okay") << "a name that is none of the fifteen";
  EXPECT_EQ(moods::ShownMood(history, Day(3)), "dizzy");
  EXPECT_EQ(moods::ShownMood(history, Day(4)), "okay") << "a day without a record";
}

TEST_F(MoodJournalTest, TheWeekViewShowsRecordedMoodsAndOpensTheCalendar) {
  Launch(SavedGame(Mood("best", 21) + "," + Mood("grumpy", 22)));
  platform::GameObject& tracker = Scene().Find("Canvas/HabitTracker");
  tracker.SetActive(true);
  Frame();
  // 21 December 2026 is a Monday and shows in slot 1; the 22nd shows in slot 2, where the unknown
  // name "grumpy" falls back to "okay".
  EXPECT_TRUE(tracker.Find("Moods/1/best").ActiveSelf());
  EXPECT_TRUE(tracker.Find("Moods/2/okay").ActiveSelf());
  EXPECT_FALSE(tracker.Find("Moods/2/best").ActiveSelf());
  tracker.Find("Moods/1").Get<platform::Button>().Click();
  EXPECT_FALSE(tracker.ActiveSelf());
  EXPECT_TRUE(Scene().Find("Canvas/Stats/MoodCalendar").ActiveSelf());
  EXPECT_FALSE(Scene().Find("Canvas/Stats/HabitStats").ActiveSelf());
  EXPECT_EQ(Stored()["statsView"], "moods");
}

}  // namespace
}  // namespace tidewell::testing
