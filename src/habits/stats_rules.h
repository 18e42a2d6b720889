// The monthly statistics as plain functions: the week rows of a month, each
// habit's completions and goal ratio, the crowns' ranking and the mood
// calendar with its tally.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace tidewell {
struct HabitItem;
struct MoodItem;
}  // namespace tidewell

namespace tidewell::stats {

inline constexpr int CALENDAR_ROWS = 6;
inline constexpr int DAYS_PER_WEEK = 7;
inline constexpr int CROWNS = 3;
inline constexpr int TOP_MOODS = 3;

// The week rows of a month: row 0 begins on the first day of the week on or
// before the 1st; four to six rows reach its last day.
struct MonthGrid {
  platform::DateTime firstOfMonth;
  platform::DateTime firstOfNextMonth;
  platform::DateTime gridStart;  // row 0, column 0
  int rows = 0;
  platform::DateTime Day(int row, int column) const { return gridStart.AddDays(DAYS_PER_WEEK * row + column); }
  bool InMonth(const platform::DateTime& day) const { return day >= firstOfMonth && day < firstOfNextMonth; }
};
MonthGrid BuildMonthGrid(int year, int month, int weekPreference);

struct HabitMonth {
  int monthlyCompletions = 0;  // entries within the month, each counted
  int lifetimeCompletions = 0;  // every entry
  float ratio = 0;              // mean over the rows of min(days done, goal) / goal
};
// A goal of 0 or less gives a ratio of 0; entries that are no tick count are left out.
HabitMonth SummariseHabit(const HabitItem& habit, const MonthGrid& grid);

// "66%": the floor of the ratio in per cent.
std::string PercentText(float ratio);

// Habits above 0, best ratio first, equal ratios in list order; at most CROWNS.
std::vector<std::size_t> CrownedHabits(const std::vector<float>& ratios);

// The mood calendar: the mood each of the 42 cells shows (empty after today)
// and the top moods by how many cells show them.
struct MoodCalendar {
  std::array<std::array<std::string_view, DAYS_PER_WEEK>, CALENDAR_ROWS> cells{};
  std::vector<std::string_view> topMoods;  // at most TOP_MOODS, each shown at least once
};
MoodCalendar BuildMoodCalendar(const std::vector<MoodItem>& history, const MonthGrid& grid,
                               const platform::DateTime& today);

// The month paging reaches: from January of the earliest year with a
// completion or a mood up to the current month.
struct PagingBounds {
  int firstYear;
  int lastYear;
  int lastMonth;
};
PagingBounds Bounds(const std::vector<HabitItem>& habits, const std::vector<MoodItem>& moods,
                    const platform::DateTime& now);
// The month one step from (year, month) — forward or back — kept within the bounds.
std::pair<int, int> PageMonth(int year, int month, bool forward, const PagingBounds& bounds);

}  // namespace tidewell::stats
