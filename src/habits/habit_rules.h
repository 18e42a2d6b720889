// The rules a habit must satisfy before it is stored, and the check of a
// dragged order. Pure functions on plain values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tidewell::habits {

// The most habits the list may hold when the add panel opens.
inline constexpr std::size_t HABIT_LIMIT = 15;
// Habits of each priority allowed at once; low priority is unlimited.
enum ExtraPriorityLimit { HIGH = 3, MEDIUM = 5 };

inline constexpr std::string_view MESSAGE_NAME_REQUIRED = "Habit name required.";
inline constexpr std::string_view MESSAGE_GOAL_RANGE = "Goal per week must be between 1 to 7.";
inline constexpr std::string_view MESSAGE_PRIORITY_REQUIRED = "Please select a priority.";
inline constexpr std::string_view MESSAGE_PRIORITY_QUOTA =
    "Lower your priority. Up to 3 high and 5 medium priorities allowed.";

// What the add or edit panel holds.
struct HabitInput {
  std::string name;
  std::string goalText;
  std::string description;
  std::string priority;  // name of the priority toggle that is on; empty when none
};

// A goal field read as a whole number: an empty text reads as 0; nullopt when
// the text is not a whole number.
std::optional<int> ParseGoal(std::string_view text);

// Whether the priorities stay within their quota when `newPriority` is added,
// or, for an edit, replaces `existingPriority`.
bool PriorityQuotaAllows(const std::vector<HabitItem>& habits, std::string_view newPriority,
                         std::optional<std::string_view> existingPriority = std::nullopt);

struct Validated {
  std::optional<HabitItem> habit;  // name, desc, goal and priority set when valid
  std::string_view message;        // the first failing rule's message otherwise
};
// Validates a panel's input against the list it goes into; pass the edited
// habit's current priority for an edit.
Validated ValidateHabit(const HabitInput& input, const std::vector<HabitItem>& habits,
                        std::optional<std::string_view> existingPriority = std::nullopt);

// One row of the reorder list: its name (the habit's index) and its height.
struct ReorderRow {
  std::string name;
  float y = 0;
};
// The new order of habit indices: rows from the highest to the lowest, equal
// heights in their given order. Nullopt unless the names are exactly the
// indices 0 .. habitCount-1, each once.
std::optional<std::vector<std::size_t>> ReorderedIndices(std::vector<ReorderRow> rows, std::size_t habitCount);

}  // namespace tidewell::habits
