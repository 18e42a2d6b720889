/*
 * Tests the list and lookup rules behind the notes panel as plain functions, with no scene or app.
 * To-do edits run as a table: each case copies a starting list, applies one edit, then checks both
 * the reported result and the full list, so a refused edit must also leave the list alone.
 * Separate tests cover finding a day's note by its date key and turning stored alignment names
 * into values.
 */
#include "habits/notes_rules.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tidewell::habits {
namespace {

using platform::DateTime;

// Sets just the name and the tick. Other fields keep their defaults in both the starting and the
// expected lists, so they don't disturb the comparison.
std::vector<TodoItem> List(std::initializer_list<std::pair<const char*, bool>> items) {
  std::vector<TodoItem> list;
  for (const auto& [name, completed] : items) {
    TodoItem item;
    item.name = name;
    item.completed = completed;
    list.push_back(item);
  }
  return list;
}

// One row of the table. The edit functions return different types, so each lambda reduces its
// result to a bool: toggling, for instance, yields the new tick state, or nothing for a bad index.
struct TodoCase {
  const char* what;
  std::vector<TodoItem> before;
  std::function<bool(std::vector<TodoItem>&)> edit;  // returns whether the edit reported a change
  bool changed;
  std::vector<TodoItem> after;
};

class TodoEditTest : public ::testing::TestWithParam<TodoCase> {};

TEST_P(TodoEditTest, GivesTheList) {
  const TodoCase& c = GetParam();
  // The edit works in place and the parameter is const, hence the copy.
  std::vector<TodoItem> list = c.before;
  EXPECT_EQ(c.edit(list), c.changed) << c.what;
  EXPECT_EQ(list, c.after) << c.what;
}

// Only the middle item is ticked, so a rename, move or delete that separated a tick from its item
// would be noticed.
const auto ABC = List({{"a", false}, {"b", true}, {"c", false}});

// Reordering takes pairs of an item's old index as text and its row's height, and puts the highest
// row first: heights 0, -100 and 60 for items 0, 1 and 2 give the order 2, 0, 1, which is c, a, b.
// Equal heights keep the old order, and the call still reports true though nothing moved. The rows
// must name each item exactly once; otherwise the call returns false and the list stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Operations, TodoEditTest,
    ::testing::Values(
        TodoCase{"add goes on top", ABC, [](auto& l) { return AddTodoItem(l, "new"); }, true,
                 List({{"new", false}, {"a", false}, {"b", true}, {"c", false}})},
        TodoCase{"add to an empty list", {}, [](auto& l) { return AddTodoItem(l, "x"); }, true, List({{"x", false}})},
        TodoCase{"an empty add adds nothing", ABC, [](auto& l) { return AddTodoItem(l, ""); }, false, ABC},
        TodoCase{"spaces are a name", ABC, [](auto& l) { return AddTodoItem(l, "  "); }, true,
                 List({{"  ", false}, {"a", false}, {"b", true}, {"c", false}})},
        TodoCase{"tick an open item", ABC, [](auto& l) { return ToggleTodoItem(l, 0) == true; }, true,
                 List({{"a", true}, {"b", true}, {"c", false}})},
        TodoCase{"ticking twice restores it", ABC,
                 [](auto& l) { return ToggleTodoItem(l, 2) == true && ToggleTodoItem(l, 2) == false; }, true, ABC},
        TodoCase{"tick past the end", ABC, [](auto& l) { return ToggleTodoItem(l, 3).has_value(); }, false, ABC},
        TodoCase{"tick before the start", ABC, [](auto& l) { return ToggleTodoItem(l, -1).has_value(); }, false, ABC},
        TodoCase{"rename", ABC, [](auto& l) { return RenameTodoItem(l, 1, "bee"); }, true,
                 List({{"a", false}, {"bee", true}, {"c", false}})},
        TodoCase{"an empty rename changes nothing", ABC, [](auto& l) { return RenameTodoItem(l, 1, ""); }, false, ABC},
        TodoCase{"rename past the end", ABC, [](auto& l) { return RenameTodoItem(l, 7, "z"); }, false, ABC},
        TodoCase{"delete", ABC, [](auto& l) { return RemoveTodoItem(l, 1); }, true, List({{"a", false}, {"c", false}})},
        TodoCase{"delete the only item", List({{"x", false}}), [](auto& l) { return RemoveTodoItem(l, 0); }, true, {}},
        TodoCase{"delete with no item chosen", ABC, [](auto& l) { return RemoveTodoItem(l, -1); }, false, ABC},
        TodoCase{"the bottom row dragged above the top", ABC,
                 [](auto& l) { return ReorderTodoItems(l, {{"0", 0}, {"1", -100}, {"2", 60}}); }, true,
                 List({{"c", false}, {"a", false}, {"b", true}})},
        TodoCase{"a row dropped at another's height keeps their order", ABC,
                 [](auto& l) { return ReorderTodoItems(l, {{"0", 0}, {"1", -100}, {"2", -100}}); }, true, ABC},
        TodoCase{"rows that miss an item change nothing", ABC,
                 [](auto& l) { return ReorderTodoItems(l, {{"0", 0}, {"1", -100}}); }, false, ABC},
        TodoCase{"rows that name an item twice change nothing", ABC,
                 [](auto& l) { return ReorderTodoItems(l, {{"0", 0}, {"0", -100}, {"2", -200}}); }, false, ABC}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores here, so "add goes on top" becomes
      // "add_goes_on_top". Descriptions must still differ after this replacement, as test names
      // have to be unique.
      std::string name = info.param.what;
      // The cast matters because isalnum is undefined for negative char values.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

NoteItem Note(std::string date, std::string text) {
  NoteItem note;
  note.date = std::move(date);
  note.note = std::move(text);
  return note;
}

TEST(NoteOfDayTest, FindsTheFirstNoteOfTheDateAndSkipsUnreadableDates) {
  const DateTime day = *DateTime::FromCivil(2026, 12, 26, 17, 45);
  const std::string key = platform::DayKey(day);
  const std::string dayBefore = platform::DayKey(day.AddDays(-1));
  const std::vector<NoteItem> notes{Note("26/12/2026", "old form"), Note(dayBefore, "yesterday"), Note(key, "first"),
                                    Note(key, "second")};
  // The result is an index into the list. Entry 0 is passed over because its date is not in the
  // key's form, and entry 2 wins over entry 3, which has the same key.
  EXPECT_EQ(NoteOfDay(notes, day), 2u);
  EXPECT_EQ(NoteOfDay(notes, day.AddDays(-1)), 1u);
  EXPECT_EQ(NoteOfDay(notes, day.AddDays(1)), std::nullopt);
  EXPECT_EQ(NoteOfDay({}, day), std::nullopt);
}

TEST(NotesAlignmentTest, KnowsTheThreeNames) {
  EXPECT_EQ(NotesAlignmentNamed("left"), platform::HorizontalAlignment::Left);
  EXPECT_EQ(NotesAlignmentNamed("middle"), platform::HorizontalAlignment::Center);
  EXPECT_EQ(NotesAlignmentNamed("right"), platform::HorizontalAlignment::Right);
  // The stored word for the centre is "middle"; "center" is unknown and gives no value rather than
  // a default.
  EXPECT_EQ(NotesAlignmentNamed("center"), std::nullopt);
  EXPECT_EQ(NotesAlignmentNamed(""), std::nullopt);
}

}  // namespace
}  // namespace tidewell::habits
