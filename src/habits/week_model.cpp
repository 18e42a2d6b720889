/*
 * Works out the seven days around a selected date and the labels that depend on the hour, from its
 * arguments alone.
 */
#include "habits/week_model.h"

namespace tidewell::habits {

using platform::DateTime;

int WeekColumn(const DateTime& date, int weekPreference) {
  const int weekday = date.DayOfWeek();
  // Monday first shifts the weekdays by one: Monday, 1, becomes 0 and Sunday, 0, becomes 6.
  return weekPreference == SUNDAY ? weekday : (weekday + 6) % DAYS_PER_WEEK;
}

WeekModel BuildWeekModel(const DateTime& selectedDate, const DateTime& now, int weekPreference) {
  WeekModel week;
  week.today = now.Midnight();
  week.selectedColumn = WeekColumn(selectedDate, weekPreference);
  week.todayColumn = WeekColumn(now, weekPreference);
  for (int column = 0; column < DAYS_PER_WEEK; ++column) {
    // Cut to midnight so that the comparison with today can match.
    week.days[column] = selectedDate.AddDays(column - week.selectedColumn).Midnight();
    if (week.days[column] == week.today) week.isCurrentWeek = true;
  }
  week.tooFarBack = selectedDate.DaysUntil(now) >= COMPLETION_WINDOW_DAYS;
  return week;
}

// Centres column 3 on 0, with columns 0 and 6 at -435 and 435.
float HighlightX(int column) { return 145.0f * static_cast<float>(column) - 435.0f; }

std::string_view PartOfDayLabel(int hour) {
  if (hour < 5) return "Past Midnight";
  if (hour < 12) return "Morning";
  if (hour < 17) return "Afternoon";
  if (hour < 21) return "Evening";
  return "Night";
}

// Covers the same hours as the "Past Midnight" label.
bool ShowsMidnightWarning(const DateTime& now) { return now.Hour() < 5; }

}  // namespace tidewell::habits
