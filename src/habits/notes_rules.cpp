/*
 * Edits the to-do list and searches the day notes on plain vectors passed in by the caller,
 * holding no state of its own. The edits that take an index check it through Names first and leave
 * the list untouched when they refuse, so the return value can tell the caller whether there is
 * anything to save.
 */
#include "habits/notes_rules.h"

#include <utility>

namespace tidewell::habits {

namespace {

bool Names(const std::vector<TodoItem>& list, int index) {
  // Indices arrive as int and may be -1 for no item; the sign test comes first, so the cast sees
  // no negative number.
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

std::optional<std::size_t> NoteOfDay(const std::vector<NoteItem>& notes, const platform::DateTime& day) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const auto ticks = platform::ParseTicks(notes[i].date);
    if (!ticks) continue;
    // Both sides are cut to their date, so a key stored at 08:15 matches a day value of 23:50.
    if (platform::DateTime::FromTicks(*ticks)->Date() == day.Date()) return i;
  }
  return std::nullopt;
}

std::optional<platform::HorizontalAlignment> NotesAlignmentNamed(std::string_view alignment) {
  if (alignment == "left") return platform::HorizontalAlignment::Left;
  if (alignment == "middle") return platform::HorizontalAlignment::Center;
  if (alignment == "right") return platform::HorizontalAlignment::Right;
  return std::nullopt;
}

platform::Color TodoTextColor(bool completed) {
  return {102, 71, 61, static_cast<std::uint8_t>(completed ? 100 : 255)};
}

bool AddTodoItem(std::vector<TodoItem>& list, std::string name) {
  if (name.empty()) return false;
  TodoItem item;
  item.name = std::move(name);
  list.insert(list.begin(), std::move(item));
  return true;
}

std::optional<bool> ToggleTodoItem(std::vector<TodoItem>& list, int index) {
  if (!Names(list, index)) return std::nullopt;
  bool& completed = list[static_cast<std::size_t>(index)].completed;
  completed = !completed;
  return completed;
}

bool RenameTodoItem(std::vector<TodoItem>& list, int index, std::string name) {
  if (name.empty() || !Names(list, index)) return false;
  list[static_cast<std::size_t>(index)].name = std::move(name);
  return true;
}

bool RemoveTodoItem(std::vector<TodoItem>& list, int index) {
  if (!Names(list, index)) return false;
  list.erase(list.begin() + index);
  return true;
}

bool ReorderTodoItems(std::vector<TodoItem>& list, std::vector<ReorderRow> rows) {
  const auto order = ReorderedIndices(std::move(rows), list.size());
  if (!order) return false;
  std::vector<TodoItem> reordered;
  reordered.reserve(list.size());
  // Items are moved out of the old list, so a repeated index would yield an emptied item; order
  // {2, 0, 1} turns A, B, C into C, A, B.
  for (std::size_t index : *order) reordered.push_back(std::move(list[index]));
  list = std::move(reordered);
  return true;
}

}  // namespace tidewell::habits
