// The rules of habit reminders as plain functions: weekday codes, the stored
// time of day, the fire times of this week and the next, the text, and the
// reading of the time a user typed into a reminder panel.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace tidewell {
struct HabitItem;
namespace platform {
class Culture;
}
}  // namespace tidewell

namespace tidewell::habits {

inline constexpr std::string_view REMINDER_TITLE = "Tidewell Reminder!";
// The weekday codes by weekday number, Sunday 0.
inline constexpr std::array<std::string_view, 7> WEEKDAY_CODES{"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// Sunday 0 to Saturday 6; none for a code outside WEEKDAY_CODES.
std::optional<int> WeekdayNumber(std::string_view code);

struct TimeOfDay {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// A stored reminder time, "H:M" or "H:M:S" (one or two digits each, hours
// below 24); seconds are read and dropped. None when it does not read.
std::optional<TimeOfDay> ParseStoredTime(std::string_view text);
// The stored form: hours, minutes and seconds with two digits each.
std::string StoredTimeText(TimeOfDay time);

// The fire times of a reminder on `weekday` at `time`, seen at `now`: this
// week's occurrence when it is still ahead, and always the one a week later.
std::vector<platform::DateTime> FireTimes(int weekday, TimeOfDay time, const platform::DateTime& now);

// The habit's name, with " - " and its reminder message when there is one.
std::string ReminderText(const HabitItem& habit);

// The time typed into a reminder panel. 12-hour form: exactly "h:m tt" in
// the invariant culture (the panels show midnight's hour as "00", which is
// read as 12). 24-hour form: the device culture's general parser, on today's
// date. None when it does not read.
std::optional<TimeOfDay> ParsePanelTime(std::string_view hours, std::string_view minutes, std::string_view amPm,
                                        bool is24Hour, const platform::Culture& culture,
                                        const platform::DateTime& today);

}  // namespace tidewell::habits
