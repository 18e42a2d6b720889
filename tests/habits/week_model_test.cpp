/*
 * Checks the rules behind the week view without a scene. A week is built from the selected day,
 * the current time and the week preference, and the tests read its columns, dates and locks. Label
 * texts, the highlight position and the parts of the day are checked beside it. The dates lie
 * around the end of December 2026, so that weeks cross both a month and a year.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "habits/week_model.h"
#include "platform/icu_culture.h"
#include "support/dates.h"

namespace tidewell::habits {
namespace {

using tidewell::testing::At;
using platform::DateTime;

// Reduces a week to its seven day numbers, so that one comparison covers the order of the columns
// and the step into the next month.
std::array<int, DAYS_PER_WEEK> DayNumbers(const WeekModel& week) {
  std::array<int, DAYS_PER_WEEK> numbers{};
  for (int column = 0; column < DAYS_PER_WEEK; ++column) numbers[column] = week.DayOfMonth(column);
  return numbers;
}

// Today is the selected day: the current week, in both week layouts, on the
// first, second and last weekday, across the end of December.
TEST(WeekModelTest, ColumnsDaysAndHighlightFollowTheWeekPreference) {
  struct Case {
    int weekPreference;
    DateTime today;
    int todayColumn;
    std::array<int, DAYS_PER_WEEK> days;
    float highlightX;
  };
  // The highlight moves 145 for each column and is 0 in the middle one: (column - 3) * 145, so
  // column 1 gives -290 and column 6 gives 435.
  const Case cases[] = {
      {SUNDAY, At(2026, 12, 27, 10), 0, {27, 28, 29, 30, 31, 1, 2}, -435},  // Sunday
      {SUNDAY, At(2026, 12, 28, 10), 1, {27, 28, 29, 30, 31, 1, 2}, -290},  // Monday
      {SUNDAY, At(2026, 12, 26, 10), 6, {20, 21, 22, 23, 24, 25, 26}, 435},  // Saturday
      {MONDAY, At(2026, 12, 27, 10), 6, {21, 22, 23, 24, 25, 26, 27}, 435},
      {MONDAY, At(2026, 12, 28, 10), 0, {28, 29, 30, 31, 1, 2, 3}, -435},
      {MONDAY, At(2026, 12, 26, 10), 5, {21, 22, 23, 24, 25, 26, 27}, 290},
  };
  for (const Case& c : cases) {
    // The same moment is passed as selection and as now, which is why both columns must agree and
    // the week must be the current one.
    const WeekModel week = BuildWeekModel(c.today, c.today, c.weekPreference);
    const std::string label = c.today.IsoText() + " preference " + std::to_string(c.weekPreference);
    EXPECT_EQ(week.selectedColumn, c.todayColumn) << label;
    EXPECT_EQ(week.todayColumn, c.todayColumn) << label;
    EXPECT_EQ(DayNumbers(week), c.days) << label;
    EXPECT_TRUE(week.isCurrentWeek) << label;
    EXPECT_FLOAT_EQ(HighlightX(week.todayColumn), c.highlightX) << label;
    // Days after today are locked, today and earlier are open.
    for (int column = 0; column < DAYS_PER_WEEK; ++column)
      EXPECT_EQ(week.IsOpen(column), column <= c.todayColumn) << label << " column " << column;
    // Every day is a midnight, consecutive from the first column.
    for (int column = 0; column < DAYS_PER_WEEK; ++column)
      EXPECT_EQ(week.days[column], week.days[0].AddDays(column)) << label;
    EXPECT_EQ(week.days[0].TimeOfDayTicks(), 0) << label;
  }
}

// Any preference value but 0 lays the week out Monday first.
TEST(WeekModelTest, UnknownPreferenceIsMondayFirst) {
  // The 27th is a Sunday, so it is the last column of a Monday-first week; the 28th, a Monday, is
  // the first.
  EXPECT_EQ(WeekColumn(At(2026, 12, 27, 10), 7), 6);
  EXPECT_EQ(WeekColumn(At(2026, 12, 28, 10), -1), 0);
}

TEST(WeekModelTest, LocksForPastAndFutureWeeks) {
  const DateTime now = At(2026, 12, 26, 23, 59);  // a Saturday, late
  struct Case {
    const char* label;
    DateTime selected;
    bool open;  // every day of the week
    bool currentWeek;
  };
  // The current week runs from 20 to 26 December. 13 days back is the 13th, the first day of the
  // week before, which is open as a whole. 14 days back is the 12th, one week further, and is
  // locked whatever the hour.
  const Case cases[] = {
      {"one week back", now.AddDays(-7), true, false},
      {"13 days back", now.AddDays(-13), true, false},
      {"14 days back", now.AddDays(-14), false, false},
      {"14 days back, earlier in the day", At(2026, 12, 12, 0, 1), false, false},
      {"next week", now.AddDays(7), false, false},
  };
  for (const Case& c : cases) {
    const WeekModel week = BuildWeekModel(c.selected, now, SUNDAY);
    EXPECT_EQ(week.isCurrentWeek, c.currentWeek) << c.label;
    for (int column = 0; column < DAYS_PER_WEEK; ++column) EXPECT_EQ(week.IsOpen(column), c.open) << c.label << column;
  }
  const WeekModel future = BuildWeekModel(now.AddDays(7), now, SUNDAY);
  // A locked week can lie in the past or in the future. IsFuture tells the two apart where IsOpen
  // is false for both.
  for (int column = 0; column < DAYS_PER_WEEK; ++column) EXPECT_TRUE(future.IsFuture(column));
}

TEST(WeekModelTest, MonthLabelNamesTheSelectedDaysMonth) {
  platform::IcuCulture english("en-US");
  platform::IcuCulture german("de-DE");
  // The week of 27 December to 2 January, selected on either side of the month end.
  EXPECT_EQ(english.FormatMonthYear(At(2026, 12, 31, 10)), "December 2026");
  EXPECT_EQ(english.FormatMonthYear(At(2027, 1, 1, 10)), "January 2027");
  // The month name follows the culture, not the machine's own language setting.
  EXPECT_EQ(german.FormatMonthYear(At(2027, 1, 1, 10)), "Januar 2027");
  EXPECT_EQ(english.FormatMonthDay(At(2027, 3, 3, 10)), "March 3");
}

TEST(WeekModelTest, PartOfDayAndMidnightWarningChangeAtTheirHours) {
  struct Case {
    int hour;
    int minute;
    std::string_view label;
    bool warning;
  };
  // The cases stand on both sides of each change: 5, 12, 17 and 21 o'clock. The warning holds
  // exactly while the label is Past Midnight, up to 4:59.
  const Case cases[] = {
      {0, 0, "Past Midnight", true}, {4, 59, "Past Midnight", true}, {5, 0, "Morning", false},
      {11, 59, "Morning", false},    {12, 0, "Afternoon", false},    {16, 59, "Afternoon", false},
      {17, 0, "Evening", false},     {20, 59, "Evening", false},     {21, 0, "Night", false},
      {23, 59, "Night", false},
  };
  for (const Case& c : cases) {
    const DateTime now = At(2026, 12, 26, c.hour, c.minute);
    EXPECT_EQ(PartOfDayLabel(now.Hour()), c.label) << now.IsoText();
    EXPECT_EQ(ShowsMidnightWarning(now), c.warning) << now.IsoText();
  }
}

}  // namespace
}  // namespace tidewell::habits
