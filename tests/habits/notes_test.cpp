/*
 * Drives the notes panel in the running app, from typed text and button clicks to the state in
 * Main and the visible controls. The panel has a note tab, which pages through days and keeps one
 * note for each, and a to-do tab, whose rows are built from the stored list and named by index.
 * The tests concentrate on moments when one change could spoil another: leaving a day while
 * typing, reopening the panel, or adding an item while a different one is being edited.
 */
#include "habits/notes.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/main.h"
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

// Holds no notes, so each note found later was written by the test, and one open and one ticked
// item, so both row styles can be seen.
constexpr std::string_view SAVED_GAME =
    R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"askedWeekPreference":true,)"
    R"("todoList":[{"name":"milk","completed":false},{"name":"bread","completed":true}]})";

// Stored notes are identified by this key, whereas the panel and the log each write the date in
// another form.
std::string Key(int day) { return platform::DayKey(*DateTime::FromCivil(2026, 12, day)); }

class NotesTest : public AppFixture {
 protected:
  void SetUp() override { Launch(SAVED_GAME); }
  platform::GameObject& Panel() { return Scene().Find("Canvas/Notes"); }
  Notes& Component() { return Panel().Get<Notes>(); }
  platform::InputField& Field(std::string_view path) { return Panel().Find(path).Get<platform::InputField>(); }
  platform::InputField& NoteField() { return Field("Note/InputField"); }
  std::string Date() { return Panel().Find("Note/date").Get<platform::Text>().text; }
  // Switching off first makes this a real reopening even when the panel is already active. The
  // frame then runs before anything is checked.
  void Open() {
    Panel().SetActive(false);
    Panel().SetActive(true);
    Frame();
  }
  void Click(std::string_view path) { Panel().Find(path).Get<platform::Button>().Click(); }
  // Looks the row up by index on each call. Don't hold the result across a change to the list,
  // since rows can be rebuilt and an index can then mean another item.
  platform::GameObject& TodoRow(int index) { return Panel().Find("Todo/Scrollable/Content/" + std::to_string(index)); }
  // Reads the state in memory, in list order, reduced to pairs that GoogleTest can compare and
  // print.
  std::vector<std::pair<std::string, std::string>> StoredNotes() {
    std::vector<std::pair<std::string, std::string>> notes;
    for (const NoteItem& note : Main::state->notes) notes.emplace_back(note.date, note.note);
    return notes;
  }
  // Matches part of an entry, so the expected text need not be the whole log line.
  bool Logged(std::string_view text) {
    const auto& entries = Main::Services().log.Entries();
    return std::ranges::any_of(entries,
                               [&](const std::string& entry) { return entry.find(text) != std::string::npos; });
  }
};

TEST_F(NotesTest, EachDayKeepsItsOwnNoteWhilePagingForwardAndBack) {
  Open();
  EXPECT_EQ(Date(), "December 26, 2026");
  EXPECT_EQ(NoteField().Text(), "");
  NoteField().TypeReplacing("Quiet day.\nRead a lot.");
  EXPECT_TRUE(Logged("[Saving new note for 12/26/2026]"));
  Click("Note/Next");
  EXPECT_EQ(Date(), "December 27, 2026");
  EXPECT_EQ(NoteField().Text(), "");
  NoteField().TypeReplacing("Plans");
  Click("Note/Prev");
  EXPECT_EQ(NoteField().Text(), "Quiet day.\nRead a lot.");
  Click("Note/Prev");
  EXPECT_EQ(NoteField().Text(), "");
  // Leaving an empty note still records the day; doing it again edits that record.
  NoteField().TypeReplacing("");
  NoteField().TypeReplacing("");
  EXPECT_TRUE(Logged("[Saving edited note for 12/25/2026]"));
  // Records stand in the order they were first written, not by date: the 26th, the 27th, then the
  // 25th. The second empty save of the 25th added none.
  EXPECT_EQ(StoredNotes(), (std::vector<std::pair<std::string, std::string>>{
                               {Key(26), "Quiet day.\nRead a lot."}, {Key(27), "Plans"}, {Key(25), ""}}));
  // Showing the panel again starts on today.
  Click("Note/Next");
  // Two steps from the 25th lead to the 27th, so finding the 26th's text after reopening proves
  // the return to today.
  Click("Note/Next");
  Open();
  EXPECT_EQ(NoteField().Text(), "Quiet day.\nRead a lot.");
}

TEST_F(NotesTest, TextBeingTypedIsStoredBeforeTheDayOrTabChanges) {
  Open();
  NoteField().BeginEdit();
  // The edit is left unfinished on purpose: the click on Next has to end it and store the text
  // under the 26th before the day moves on. Stored afterwards, it would land on the 27th.
  NoteField().TypeText("half a thought");
  Click("Note/Next");
  EXPECT_FALSE(NoteField().IsFocused());
  EXPECT_EQ(StoredNotes(), (std::vector<std::pair<std::string, std::string>>{{Key(26), "half a thought"}}));

  NoteField().BeginEdit();
  NoteField().TypeText("tomorrow's");
  Click("Tab/TodoTab");
  EXPECT_EQ(StoredNotes().back(), (std::pair<std::string, std::string>{Key(27), "tomorrow's"}));
  EXPECT_EQ(Main::state->notesView, "todo");
}

TEST_F(NotesTest, TheOpenTabAndTheAlignmentAreKept) {
  Open();
  EXPECT_TRUE(Panel().Find("Note").ActiveSelf());
  EXPECT_FALSE(Panel().Find("Todo").ActiveSelf());
  Click("Tab/TodoTab");
  Click("Note/Alignment/AlignLeft");
  // Both choices must survive the panel being hidden and shown again, so the checks below read the
  // reopened panel.
  Open();
  EXPECT_FALSE(Panel().Find("Note").ActiveSelf());
  EXPECT_TRUE(Panel().Find("Todo").ActiveSelf());
  EXPECT_TRUE(Panel().Find("Tab/TodoSelected").ActiveSelf());
  EXPECT_FALSE(Panel().Find("Tab/NoteSelected").ActiveSelf());
  EXPECT_EQ(Main::state->notesAlignment, "left");
  EXPECT_EQ(Panel().Find("Note/InputField/Text").Get<platform::Text>().horizontalAlignment,
            platform::HorizontalAlignment::Left);
  // An unknown alignment leaves the text as it is.
  Component().ChangeAlignment("diagonal");
  EXPECT_EQ(Panel().Find("Note/InputField/Text").Get<platform::Text>().horizontalAlignment,
            platform::HorizontalAlignment::Left);
}

TEST_F(NotesTest, RowsShowTheListAndTickingFollowsAtOnce) {
  Open();
  Click("Tab/TodoTab");
  Frame();
  EXPECT_EQ(TodoRow(0).Find("textvisual").Get<platform::Text>().text, "milk");
  EXPECT_TRUE(TodoRow(0).Find("checkbox/unchecked").ActiveSelf());
  EXPECT_TRUE(TodoRow(1).Find("checkbox/checked").ActiveSelf());
  // A ticked item's text is drawn with an alpha of 100; the open row must take the same value once
  // it is ticked below.
  EXPECT_EQ(TodoRow(1).Find("textvisual").Get<platform::Text>().color.a, 100);
  TodoRow(0).Find("checkbox").Get<platform::Button>().Click();
  EXPECT_TRUE(Main::state->todoList[0].completed);
  // No frame runs between the click and this check, so the row has to change within the click
  // itself.
  EXPECT_TRUE(TodoRow(0).Find("checkbox/checked").ActiveSelf());
  EXPECT_EQ(TodoRow(0).Find("textvisual").Get<platform::Text>().color.a, 100);
  EXPECT_TRUE(Logged("[Saving Todo List Item Checkbox Set To: True]"));
  EXPECT_FLOAT_EQ(Panel().Find("Todo/Scrollable/Content").Get<platform::RectTransform>().size.y, 830.8457f);
}

TEST_F(NotesTest, TheEditorClosesWhenTheListIsRebuiltUnderIt) {
  Open();
  Click("Tab/TodoTab");
  Frame();
  TodoRow(1).Find("textvisual").Get<platform::Button>().Click();
  EXPECT_TRUE(Panel().Find("Todo/EditTodoItem").ActiveSelf());
  EXPECT_EQ(Field("Todo/EditTodoItem/InputField").Text(), "bread");
  // A new item on top moves "bread" to index 2: the editor must not rename "milk".
  Field("Todo/GhostAddInputField").TypeReplacing("eggs");
  EXPECT_FALSE(Panel().Find("Todo/EditTodoItem").ActiveSelf());
  // The chosen index is static, so it outlives the editor's closing unless it is reset. Left at 1,
  // it would now point at "milk".
  EXPECT_EQ(Notes::recentTodoListItemIndexTouched, -1);
  // Called directly because the editor is hidden. With no item chosen, both calls must leave all
  // three items and their names alone.
  Component().UpdateEditTodoListItem();
  Component().ConfirmDeleteTodoListItem();
  ASSERT_EQ(Main::state->todoList.size(), 3u);
  EXPECT_EQ(Main::state->todoList[0].name, "eggs");
  EXPECT_EQ(Main::state->todoList[1].name, "milk");
  EXPECT_EQ(Main::state->todoList[2].name, "bread");
  EXPECT_EQ(Field("Todo/GhostAddInputField").Text(), "");
}

}  // namespace
}  // namespace tidewell::testing
