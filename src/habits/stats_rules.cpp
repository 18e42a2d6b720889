/*
 * Turns the habit and mood histories into the figures the statistics panel shows, changing none of
 * its inputs. BuildMonthGrid comes first, since SummariseHabit and BuildMoodCalendar both take
 * their days from its grid. The ratios from SummariseHabit, gathered in list order, are what
 * CrownedHabits ranks, and Bounds supplies the limits PageMonth clamps to.
 */
#include "habits/stats_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/records.h"
#include "habits/moods.h"
#include "habits/week_model.h"

namespace tidewell::stats {

using platform::DateTime;

MonthGrid BuildMonthGrid(int year, int month, int weekPreference) {
  MonthGrid grid;
  grid.firstOfMonth = *DateTime::FromCivil(year, month, 1);
  grid.firstOfNextMonth = month == 12 ? *DateTime::FromCivil(year + 1, 1, 1) : *DateTime::FromCivil(year, month + 1, 1);
  grid.gridStart = grid.firstOfMonth.AddDays(-habits::WeekColumn(grid.firstOfMonth, weekPreference));
  const DateTime lastDay = grid.firstOfNextMonth.AddDays(-1);
  // A 31-day month whose 1st falls in column 6 ends 36 days after gridStart: 36 / 7 + 1 = 6 rows.
  // A 28-day month starting in column 0 gives 27 / 7 + 1 = 4.
  grid.rows = grid.gridStart.DaysUntil(lastDay) / DAYS_PER_WEEK + 1;
  return grid;
}

HabitMonth SummariseHabit(const HabitItem& habit, const MonthGrid& grid) {
  HabitMonth summary;
  summary.lifetimeCompletions = static_cast<int>(habit.completeHistory.size());
  const std::int64_t gridFirst = grid.gridStart.Ticks();
  // The first day after the last row, used as an exclusive end; it keeps the index into done
  // within the array.
  const std::int64_t gridEnd = grid.Day(grid.rows, 0).Ticks();
  // Which days of the grid are done, each once: a day counts when its own key is an entry.
  std::array<bool, CALENDAR_ROWS * DAYS_PER_WEEK> done{};
  for (const std::string_view entry : habit.completeHistory) {
    const auto ticks = platform::ParseTicks(entry);
    if (!ticks) continue;
    // Counts an entry at any time of day, and duplicates again, whereas done below takes only
    // exact day keys and may include days of the neighbouring months.
    if (*ticks >= grid.firstOfMonth.Ticks() && *ticks < grid.firstOfNextMonth.Ticks()) ++summary.monthlyCompletions;
    if (*ticks < gridFirst || *ticks >= gridEnd || (*ticks - gridFirst) % DateTime::TICKS_PER_DAY != 0) continue;
    done[static_cast<std::size_t>((*ticks - gridFirst) / DateTime::TICKS_PER_DAY)] = true;
  }
  // Leaves before the division by the goal, with both counts already filled in.
  if (habit.goalPerWeek <= 0) return summary;
  const float goal = static_cast<float>(habit.goalPerWeek);
  float sum = 0;
  for (int row = 0; row < grid.rows; ++row) {
    const auto first = done.begin() + row * DAYS_PER_WEEK;
    const auto days = static_cast<int>(std::count(first, first + DAYS_PER_WEEK, true));
    // Extra days in one week cannot make up for another: with a goal of 3, weeks of 5, 3, 0 and 1
    // days add 1 + 1 + 0 + 0.33, a ratio of 0.58 over four rows.
    sum += static_cast<float>(std::min(days, habit.goalPerWeek)) / goal;
  }
  summary.ratio = sum / static_cast<float>(grid.rows);
  return summary;
}

std::string PercentText(float ratio) {
  // Rounding down keeps 100% for a goal fully met: 0.996 shows as 99%.
  return std::to_string(static_cast<int>(std::floor(ratio * 100.0f))) + "%";
}

std::vector<std::size_t> CrownedHabits(const std::vector<float>& ratios) {
  std::vector<std::size_t> ranked;
  for (std::size_t k = 0; k < ratios.size(); ++k)
    if (ratios[k] > 0) ranked.push_back(k);
  // Sorts indexes, not ratios: {0.5, 0, 1, 0.5} gives {2, 0, 3}.
  std::ranges::stable_sort(ranked, [&](std::size_t a, std::size_t b) { return ratios[a] > ratios[b]; });
  if (ranked.size() > CROWNS) ranked.resize(CROWNS);
  return ranked;
}

MoodCalendar BuildMoodCalendar(const std::vector<MoodItem>& history, const MonthGrid& grid, const DateTime& today) {
  MoodCalendar calendar;
  const DateTime todayMidnight = today.Midnight();
  std::array<int, moods::MOODS.size()> tally{};
  for (int row = 0; row < CALENDAR_ROWS; ++row)
    for (int column = 0; column < DAYS_PER_WEEK; ++column) {
      const DateTime day = grid.Day(row, column);
      if (day > todayMidnight) continue;
      const std::string_view mood = moods::ShownMood(history, day.Ticks());
      // The cell holds a view, so the text behind it has to outlive the calendar.
      calendar.cells[row][column] = mood;
      // Relies on ShownMood returning a name that MoodIndex knows.
      ++tally[*moods::MoodIndex(mood)];
    }
  std::array<std::size_t, moods::MOODS.size()> order{};
  std::iota(order.begin(), order.end(), 0);
  // Moods with equal tallies keep their order in MOODS.
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return tally[a] > tally[b]; });
  for (std::size_t n = 0; n < TOP_MOODS && tally[order[n]] > 0; ++n) calendar.topMoods.push_back(moods::MOODS[order[n]]);
  return calendar;
}

PagingBounds Bounds(const std::vector<HabitItem>& habits, const std::vector<MoodItem>& moods,
                    const DateTime& now) {
  // Starting from now makes empty histories yield the current year.
  std::int64_t earliest = now.Ticks();
  for (const HabitItem& habit : habits)
    for (const std::string_view entry : habit.completeHistory)
      if (const auto ticks = platform::ParseTicks(entry)) earliest = std::min(earliest, *ticks);
  for (const MoodItem& mood : moods)
    if (DateTime::FromTicks(mood.date)) earliest = std::min(earliest, mood.date);
  return {DateTime::FromTicks(earliest)->Year(), now.Year(), now.Month()};
}

std::pair<int, int> PageMonth(int year, int month, bool forward, const PagingBounds& bounds) {
  // Counts months in one number so that years roll over by themselves: December 2023 is 24287, and
  // one step forward, 24288, divides back into January 2024.
  int index = year * 12 + (month - 1) + (forward ? 1 : -1);
  index = std::clamp(index, bounds.firstYear * 12, bounds.lastYear * 12 + bounds.lastMonth - 1);
  return {index / 12, index % 12 + 1};
}

}  // namespace tidewell::stats
