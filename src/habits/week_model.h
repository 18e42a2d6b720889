// The week the habit tracker shows: which day sits in which column, where
// today is, and which days may still be completed. Pure rules on dates.
#pragma once

#include <array>
#include <string_view>

#include "platform/date_time.h"

namespace tidewell::habits {

inline constexpr int DAYS_PER_WEEK = 7;
// A dot stays open only while the selected day lies less than this many days back.
inline constexpr int COMPLETION_WINDOW_DAYS = 14;

enum WeekPreference { SUNDAY = 0, MONDAY = 1 };

// Column 0..6 of a date: Sunday first for SUNDAY, Monday first for any other value.
int WeekColumn(const platform::DateTime& date, int weekPreference);

struct WeekModel {
  std::array<platform::DateTime, DAYS_PER_WEEK> days;  // midnight of each column's day
  platform::DateTime today;                            // midnight of today
  int selectedColumn = 0;
  int todayColumn = 0;
  bool isCurrentWeek = false;  // one of the seven days is today
  bool tooFarBack = false;     // the selected day lies COMPLETION_WINDOW_DAYS or more back

  bool IsFuture(int column) const { return days[column] > today; }
  // Whether a not yet completed day may be ticked off.
  bool IsOpen(int column) const { return !IsFuture(column) && !tooFarBack; }
  int DayOfMonth(int column) const { return days[column].Day(); }
};

WeekModel BuildWeekModel(const platform::DateTime& selectedDate, const platform::DateTime& now, int weekPreference);

// x of today's column highlight: columns 0..6 give -435 .. 435.
float HighlightX(int column);

// The greeting for an hour of the day, in English ("Past Midnight" .. "Night").
std::string_view PartOfDayLabel(int hour);

// Before 05:00 a completion most likely means the day that has just ended.
bool ShowsMidnightWarning(const platform::DateTime& now);

}  // namespace tidewell::habits
