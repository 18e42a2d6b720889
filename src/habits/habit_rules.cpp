/*
 * Checks what the user typed or dragged before it reaches the habit list. ValidateHabit runs the
 * panel's rules in a fixed order and returns either a partly filled habit or the first failing
 * rule's message, using ParseGoal and PriorityQuotaAllows on the way. ReorderedIndices turns
 * dragged rows into an order of indices and refuses anything that is not a complete one. Neither
 * changes the list it is given.
 */
#include "habits/habit_rules.h"

#include <algorithm>
#include <charconv>

#include "habits/habit_progress.h"

namespace tidewell::habits {

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view BLANKS = " \t\r\n";
  const auto first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  // A last non-blank must exist once a first one was found, so this search needs no check of its
  // own.
  return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// Parses a whole decimal number that fills the text exactly.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "3x" parses as 3 but stops before the end, while an overflowing number
  // reports an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

constexpr int MIN_GOAL = 1;
constexpr int MAX_GOAL = 7;

}  // namespace

std::optional<int> ParseGoal(std::string_view text) {
  std::string_view number = Trimmed(text);
  if (number.empty()) return 0;
  // from_chars takes no plus sign, so one is removed here. The check after it keeps "+-3" from
  // reading as -3.
  if (number.front() == '+') {
    number.remove_prefix(1);
    if (number.starts_with('-')) return std::nullopt;
  }
  return ParseWhole<int>(number);
}

bool PriorityQuotaAllows(const std::vector<HabitItem>& habits, std::string_view newPriority,
                         std::optional<std::string_view> existingPriority) {
  const auto countOf = [&](std::string_view priority) {
    int count = static_cast<int>(std::ranges::count(habits, priority, &HabitItem::priority));
    // An edit takes the old priority out before adding the new one. With 3 high habits, high to
    // high counts 3 - 1 + 1 = 3 and passes, while medium to high counts 4 and fails.
    if (existingPriority == priority) --count;
    if (newPriority == priority) ++count;
    return count;
  };
  return countOf(PRIORITY_HIGH) <= HIGH && countOf(PRIORITY_MEDIUM) <= MEDIUM;
}

Validated ValidateHabit(const HabitInput& input, const std::vector<HabitItem>& habits,
                        std::optional<std::string_view> existingPriority) {
  const std::optional<int> goal = ParseGoal(input.goalText);
  // A goal that is no number fails while the panel is read, before the rules.
  if (!goal) return {std::nullopt, MESSAGE_GOAL_RANGE};
  if (input.name.empty()) return {std::nullopt, MESSAGE_NAME_REQUIRED};
  // An empty goal field was read as 0 and is turned down here, after the name rule.
  if (*goal < MIN_GOAL || *goal > MAX_GOAL) return {std::nullopt, MESSAGE_GOAL_RANGE};
  if (input.priority.empty()) return {std::nullopt, MESSAGE_PRIORITY_REQUIRED};
  if (!PriorityQuotaAllows(habits, input.priority, existingPriority)) return {std::nullopt, MESSAGE_PRIORITY_QUOTA};
  HabitItem habit;
  habit.name = input.name;
  habit.desc = input.description;
  habit.goalPerWeek = *goal;
  habit.priority = input.priority;
  return {std::move(habit), {}};
}

std::optional<std::vector<std::size_t>> ReorderedIndices(std::vector<ReorderRow> rows, std::size_t habitCount) {
  if (rows.size() != habitCount) return std::nullopt;
  std::ranges::stable_sort(rows, std::ranges::greater{}, &ReorderRow::y);
  std::vector<std::size_t> order;
  std::vector<bool> seen(habitCount, false);
  for (const ReorderRow& row : rows) {
    const auto index = ParseWhole<std::size_t>(row.name);
    // With as many rows as habits, every index in range and none repeated, the result must hold
    // all indices once; UpdateReorderList relies on that when it moves habits.
    if (!index || *index >= habitCount || seen[*index]) return std::nullopt;
    seen[*index] = true;
    order.push_back(*index);
  }
  return order;
}

}  // namespace tidewell::habits
