// The rules of the notes panel on plain values: finding a day's note and
// editing the to-do list. Each edit returns whether it changed the list.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "habits/habit_rules.h"
#include "platform/color.h"
#include "platform/date_time.h"
#include "platform/graphics.h"

namespace tidewell::habits {

// The first note whose day key falls on `day`'s date; a note whose date is no
// tick count belongs to no day.
std::optional<std::size_t> NoteOfDay(const std::vector<NoteItem>& notes, const platform::DateTime& day);

// "left", "middle" or "right"; nullopt for any other text.
std::optional<platform::HorizontalAlignment> NotesAlignmentNamed(std::string_view alignment);

// The to-do text colour: the standard brown, faded for a done item.
platform::Color TodoTextColor(bool completed);

// New items go on top; an empty name adds nothing.
bool AddTodoItem(std::vector<TodoItem>& list, std::string name);
// Flips the item's completion; nullopt when `index` names no item, else the new value.
std::optional<bool> ToggleTodoItem(std::vector<TodoItem>& list, int index);
// An empty name or an index that names no item changes nothing.
bool RenameTodoItem(std::vector<TodoItem>& list, int index, std::string name);
bool RemoveTodoItem(std::vector<TodoItem>& list, int index);
// Puts the items in the order of the dragged rows (highest first); nothing
// changes unless the rows name every item exactly once.
bool ReorderTodoItems(std::vector<TodoItem>& list, std::vector<ReorderRow> rows);

}  // namespace tidewell::habits
