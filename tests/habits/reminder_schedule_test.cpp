/*
 * Tests the pure date and text rules behind habit reminders: which moments a weekly reminder
 * fires, how a time typed in a panel or stored as text is read, and what the reminder says. Each
 * test passes in its own current time, so no result depends on the real clock. Wrong input is
 * expected to give an empty optional, not a substitute time.
 */
#include "habits/reminder_schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/icu_culture.h"
#include "support/dates.h"

namespace tidewell::habits {
namespace {

using tidewell::testing::At;
using platform::DateTime;

// 28 December 2026 is a Monday.
struct ScheduleCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique.
  std::string name;
  std::string day;
  TimeOfDay time;
  DateTime now;
  std::vector<DateTime> fireTimes;
};

// A reminder gets its next coming occurrence and the one a week after it. If it falls today and
// its time has passed or is exactly now, just next week's remains. From Monday 28 December, Sunday
// is six days ahead, which gives 3 and 10 January.
const ScheduleCase SCHEDULE_CASES[] = {
    {"SameDayTimePassed", "mon", {9, 0}, At(2026, 12, 28, 10), {At(2027, 1, 4, 9)}},
    {"SameDayTimeAhead", "mon", {9, 0}, At(2026, 12, 28, 8), {At(2026, 12, 28, 9), At(2027, 1, 4, 9)}},
    {"SameDayExactlyNow", "mon", {9, 0}, At(2026, 12, 28, 9), {At(2027, 1, 4, 9)}},
    {"TomorrowFromSunday", "mon", {9, 0}, At(2026, 12, 27, 22), {At(2026, 12, 28, 9), At(2027, 1, 4, 9)}},
    {"YesterdayWrapsToNextWeek", "sun", {7, 30}, At(2026, 12, 28, 10), {At(2027, 1, 3, 7, 30), At(2027, 1, 10, 7, 30)}},
    {"MidnightOfSaturday", "sat", {0, 0}, At(2026, 12, 27, 0, 0), {At(2027, 1, 2), At(2027, 1, 9)}},
    {"AcrossTheYearEnd", "fri", {20, 0}, At(2026, 12, 31, 21), {At(2027, 1, 1, 20), At(2027, 1, 8, 20)}},
};

class FireTimesTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(FireTimesTest, ThisWeekWhenAheadAndAlwaysNextWeek) {
  const ScheduleCase& c = GetParam();
  // The weekday is dereferenced unchecked, so a case must use one of the known codes.
  EXPECT_EQ(FireTimes(*WeekdayNumber(c.day), c.time, c.now), c.fireTimes);
}

INSTANTIATE_TEST_SUITE_P(Cases, FireTimesTest, ::testing::ValuesIn(SCHEDULE_CASES),
                         [](const auto& info) { return info.param.name; });

TEST(FireTimesTest, AllSevenDaysGiveThirteenOrFourteen) {
  // At 8:00 on Monday all seven days still have two moments, 14 in total; at 10:00 Monday's 9:00
  // has passed, which leaves 13.
  for (const auto& [now, expected] : {std::pair{At(2026, 12, 28, 8), 14u}, std::pair{At(2026, 12, 28, 10), 13u}}) {
    std::size_t count = 0;
    for (std::string_view code : WEEKDAY_CODES) count += FireTimes(*WeekdayNumber(code), {9, 0}, now).size();
    EXPECT_EQ(count, expected);
  }
}

TEST(WeekdayNumberTest, KnowsOnlyTheSevenCodes) {
  EXPECT_EQ(WeekdayNumber("sun"), 0);
  EXPECT_EQ(WeekdayNumber("sat"), 6);
  // Codes must match exactly: capitals, longer forms and shortened ones are all refused.
  for (std::string_view bad : {"", "Mon", "monday", "mo"}) EXPECT_EQ(WeekdayNumber(bad), std::nullopt) << bad;
}

struct PanelTimeCase {
  std::string hours, minutes, amPm;
  bool is24Hour;
  std::string culture;
  // Empty when the input must be refused.
  std::optional<TimeOfDay> time;
};

// In the 12-hour form, hour 12 or 00 counts as zero and PM adds twelve: 12:30 AM is 0:30, 00:15 PM
// is 12:15 and 07:05 PM is 19:05. The AM or PM mark is required there, in either case. The 24-hour
// form ignores the mark, so 19:05 with "AM" stays 19:05.
const PanelTimeCase PANEL_TIME_CASES[] = {
    {"12", "30", "AM", false, "en-US", TimeOfDay{0, 30}},
    {"07", "05", "PM", false, "en-US", TimeOfDay{19, 5}},
    {"7", "5", "am", false, "en-US", TimeOfDay{7, 5}},
    {"12", "00", "PM", false, "en-US", TimeOfDay{12, 0}},
    // The panels show midnight's hour as 00 in the 12-hour form.
    {"00", "30", "AM", false, "en-US", TimeOfDay{0, 30}},
    {"00", "15", "PM", false, "en-US", TimeOfDay{12, 15}},
    {"13", "00", "PM", false, "en-US", std::nullopt},
    {"08", "60", "AM", false, "en-US", std::nullopt},
    {"", "00", "AM", false, "en-US", std::nullopt},
    {"08", "00", "", false, "en-US", std::nullopt},
    {"19", "05", "AM", true, "en-US", TimeOfDay{19, 5}},
    {"00", "00", "PM", true, "en-US", TimeOfDay{0, 0}},
    {"23", "59", "", true, "de-DE", TimeOfDay{23, 59}},
    {"24", "00", "", true, "en-US", std::nullopt},
    {"19", "5x", "", true, "en-US", std::nullopt},
    // The general parser takes a minute of one digit, as the 12-hour form does.
    {"19", "5", "", true, "en-US", TimeOfDay{19, 5}},
    {"7", "5", "", true, "de-DE", TimeOfDay{7, 5}},
    {"19", "5", "", true, "ja-JP", TimeOfDay{19, 5}},
    {"9", "0", "", true, "ko-KR", TimeOfDay{9, 0}},
    {"19", "60", "", true, "en-US", std::nullopt},
    {"", "", "", true, "ja-JP", std::nullopt},
};

class PanelTimeTest : public ::testing::TestWithParam<PanelTimeCase> {};

TEST_P(PanelTimeTest, Reads) {
  const PanelTimeCase& c = GetParam();
  const platform::IcuCulture culture(c.culture);
  // No case expects 9:30, so a result taken from the date passed in here would fail.
  EXPECT_EQ(ParsePanelTime(c.hours, c.minutes, c.amPm, c.is24Hour, culture, At(2026, 12, 26, 9, 30)), c.time)
      << c.hours << ":" << c.minutes << " " << c.amPm << (c.is24Hour ? " (24 h, " : " (12 h, ") << c.culture << ")";
}

// There is no name function, so cases are only numbered; the message in the test tells which input
// failed.
INSTANTIATE_TEST_SUITE_P(Cases, PanelTimeTest, ::testing::ValuesIn(PANEL_TIME_CASES));

TEST(StoredTimeTest, ReadsTheDefaultAndTheEditedForms) {
  EXPECT_EQ(ParseStoredTime("20:00"), (TimeOfDay{20, 0}));
  EXPECT_EQ(ParseStoredTime("07:05:00"), (TimeOfDay{7, 5}));
  EXPECT_EQ(ParseStoredTime("7:5"), (TimeOfDay{7, 5}));
  // Seconds are optional but still checked, as 20:00:60 shows. One of these has the letter O in
  // place of a zero.
  for (std::string_view bad : {"", "20", "24:00", "20:60", "20:00:60", "20:00:00:00", "2O:00", "-1:00", "20:"})
    EXPECT_EQ(ParseStoredTime(bad), std::nullopt) << bad;
  // Writing pads both parts and adds seconds, a form the reader must accept again.
  EXPECT_EQ(StoredTimeText({19, 5}), "19:05:00");
  EXPECT_EQ(ParseStoredTime(StoredTimeText({0, 0})), (TimeOfDay{0, 0}));
}

TEST(ReminderTextTest, NameWithTheMessageWhenThereIsOne) {
  HabitItem habit;
  habit.name = "Yoga";
  // A new habit has no message, so the separator must be left out as well.
  EXPECT_EQ(ReminderText(habit), "Yoga");
  habit.notification.message = "Stretch";
  EXPECT_EQ(ReminderText(habit), "Yoga - Stretch");
}

}  // namespace
}  // namespace tidewell::habits
