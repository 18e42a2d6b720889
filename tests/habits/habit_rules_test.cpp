/*
 * Checks the rules for entering, limiting and reordering habits, without the app or a scene. Goal
 * text is parsed first, then ValidateHabit combines the parsed goal with the name, priority and
 * quota rules, and its answer is either a new habit or one message. Reordering is a separate rule
 * that turns dragged row heights into a list of old indices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "habits/habit_rules.h"

namespace tidewell::habits {
namespace {

// The habits come grouped as high, medium, low, with names such as "high0" and "high1". A count of
// 0 adds none of that priority.
std::vector<HabitItem> WithPriorities(int high, int medium, int low) {
  std::vector<HabitItem> habits;
  // Spelling out the first pair gives the list its element type, which the two shorter entries
  // then take.
  for (const auto& [priority, count] : {std::pair{"high", high}, {"medium", medium}, {"low", low}})
    for (int i = 0; i < count; ++i) {
      HabitItem habit;
      habit.name = priority + std::to_string(i);
      habit.goalPerWeek = 3;
      habit.priority = priority;
      habits.push_back(habit);
    }
  return habits;
}

TEST(HabitRulesTest, GoalTextReadsAsAWholeNumber) {
  struct Case {
    std::string_view text;
    std::optional<int> goal;
  };
  // Empty text reads as 0 and not as a failure, so it is the range rule that rejects it later.
  // Spaces are dropped at the ends but not inside, one sign is allowed, and a number too large for
  // int is refused.
  const Case cases[] = {{"", 0},      {"5", 5},           {" 7 ", 7},          {"+3", 3},
                        {"-2", -2},   {"09", 9},          {"3.5", std::nullopt}, {"five", std::nullopt},
                        {"+-1", std::nullopt}, {"1 2", std::nullopt}, {"99999999999", std::nullopt}, {"+", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseGoal(c.text), c.goal) << c.text;
}

// The first failing rule wins; a valid input builds the habit.
TEST(HabitRulesTest, ValidationMessagesComeInTheirOrder) {
  struct Case {
    const char* label;
    HabitInput input;
    std::string_view message;
  };
  // Inputs are name, goal, description and priority. The first case breaks both the name and the
  // range rule, and the name wins.
  const Case cases[] = {
      {"empty name and goal 9", {"", "9", "", "high"}, MESSAGE_NAME_REQUIRED},
      {"empty goal", {"Run", "", "", "high"}, MESSAGE_GOAL_RANGE},
      {"goal 0", {"Run", "0", "", "low"}, MESSAGE_GOAL_RANGE},
      {"goal 8", {"Run", "8", "", "low"}, MESSAGE_GOAL_RANGE},
      {"goal negative", {"Run", "-1", "", "low"}, MESSAGE_GOAL_RANGE},
      // Not a number fails while reading, before the name rule, with the range message.
      {"goal not a number, no name", {"", "abc", "", "low"}, MESSAGE_GOAL_RANGE},
      {"no priority", {"Run", "3", "", ""}, MESSAGE_PRIORITY_REQUIRED},
      {"fourth high", {"Run", "3", "", "high"}, MESSAGE_PRIORITY_QUOTA},
  };
  // Three high habits fill that quota, so only the last case, which passes the other rules, can
  // reach the quota message.
  const auto habits = WithPriorities(3, 0, 0);
  for (const Case& c : cases) {
    const Validated validated = ValidateHabit(c.input, habits);
    EXPECT_FALSE(validated.habit) << c.label;
    EXPECT_EQ(validated.message, c.message) << c.label;
  }
  // The full high quota does not hold back a medium habit, and the goal's leading space is
  // accepted.
  const Validated valid = ValidateHabit({"Read", " 7", "Ten pages", "medium"}, habits);
  // An assert, because the lines below dereference the habit.
  ASSERT_TRUE(valid.habit);
  EXPECT_EQ(valid.habit->name, "Read");
  EXPECT_EQ(valid.habit->desc, "Ten pages");
  EXPECT_EQ(valid.habit->goalPerWeek, 7);
  EXPECT_EQ(valid.habit->priority, "medium");
  EXPECT_TRUE(valid.habit->completeHistory.empty());
  EXPECT_EQ(valid.habit->notification, HabitItemNotification{});
}

TEST(HabitRulesTest, PriorityQuota) {
  struct Case {
    const char* label;
    int high, medium;
    std::string_view newPriority;
    // The priority the edited habit has now, or nullopt for a new habit. The edited habit is
    // itself among those counted.
    std::optional<std::string_view> existing;
    bool allowed;
  };
  // The limits are 3 high and 5 medium. Keeping a high habit high passes with 3 present, since it
  // takes no new place, but a medium one turning high would be the fourth. Low has no limit here.
  const Case cases[] = {
      {"third high", 2, 0, "high", std::nullopt, true},
      {"fourth high", 3, 0, "high", std::nullopt, false},
      {"edit a high, keep it high", 3, 0, "high", "high", true},
      {"medium becomes high at the quota", 3, 1, "high", "medium", false},
      {"high becomes medium", 3, 4, "medium", "high", true},
      {"fifth medium", 0, 4, "medium", std::nullopt, true},
      {"sixth medium", 0, 5, "medium", std::nullopt, false},
      {"low at both quotas", 3, 5, "low", std::nullopt, true},
      {"edit at both quotas to low", 3, 5, "low", "high", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PriorityQuotaAllows(WithPriorities(c.high, c.medium, 4), c.newPriority, c.existing), c.allowed) << c.label;
}

TEST(HabitRulesTest, ReorderNeedsAPermutationOfTheIndices) {
  struct Case {
    const char* label;
    std::vector<ReorderRow> rows;
    std::size_t habits;
    // nullopt means the rows were refused. An empty list of habits is valid and gives an empty
    // order instead.
    std::optional<std::vector<std::size_t>> order;
  };
  // Rows are given in sibling order and sorted from the greatest height down, so 0, -100, 40 gives
  // 2, 0, 1. Rows of equal height keep their given order. The duplicate-name case has the right
  // number of rows, so counting them is not enough: each index must appear once.
  const Case cases[] = {
      {"unchanged", {{"0", 0}, {"1", -100}, {"2", -200}}, 3, std::vector<std::size_t>{0, 1, 2}},
      {"last dragged above the first", {{"0", 0}, {"1", -100}, {"2", 40}}, 3, std::vector<std::size_t>{2, 0, 1}},
      {"equal heights keep sibling order", {{"0", 0}, {"1", -100}, {"2", -100}}, 3, std::vector<std::size_t>{0, 1, 2}},
      {"dropped on the first keeps the first first", {{"0", 0}, {"1", -100}, {"2", 0}}, 3, std::vector<std::size_t>{0, 2, 1}},
      {"empty list", {}, 0, std::vector<std::size_t>{}},
      {"a row missing", {{"0", 0}, {"1", -100}}, 3, std::nullopt},
      {"a row too many", {{"0", 0}, {"1", -100}, {"2", -200}, {"1", -300}}, 3, std::nullopt},
      {"a duplicate name", {{"0", 0}, {"0", -100}, {"2", -200}}, 3, std::nullopt},
      {"an index out of range", {{"0", 0}, {"1", -100}, {"3", -200}}, 3, std::nullopt},
      {"a name that is no index", {{"0", 0}, {"one", -100}, {"2", -200}}, 3, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReorderedIndices(c.rows, c.habits), c.order) << c.label;
}

}  // namespace
}  // namespace tidewell::habits
