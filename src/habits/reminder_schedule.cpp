/*
 * Converts reminder settings between text and values and works out when a reminder fires. Stored
 * times go through a strict digit parser, while times typed into a panel go through the platform's
 * date parsers, and both end as a TimeOfDay. FireTimes combines such a time with a weekday number
 * and the caller's current moment; no clock is read here.
 */
#include "habits/reminder_schedule.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "core/records.h"
#include "platform/culture.h"

namespace tidewell::habits {
namespace {

// One or two ASCII digits, the whole text.
std::optional<int> SmallNumber(std::string_view text) {
  // Checking for digits first rules out signs, blanks and trailing text such as "5x", which
  // from_chars would read as 5, so its result needs no check.
  if (text.empty() || text.size() > 2 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::optional<int> WeekdayNumber(std::string_view code) {
  const auto found = std::ranges::find(WEEKDAY_CODES, code);
  if (found == WEEKDAY_CODES.end()) return std::nullopt;
  return static_cast<int>(found - WEEKDAY_CODES.begin());
}

std::optional<TimeOfDay> ParseStoredTime(std::string_view text) {
  std::array<int, 3> parts{};
  std::size_t count = 0;
  while (true) {
    const std::size_t colon = text.find(':');
    // A fourth part stops here, before parts is written past its end. An empty part, as in "7:",
    // fails in SmallNumber instead.
    if (count == parts.size()) return std::nullopt;
    const auto part = SmallNumber(text.substr(0, colon));
    if (!part) return std::nullopt;
    parts[count++] = *part;
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  // "7:5:30" gives 7, 5, 30 and is stored as 7:05, while "7" alone has too few parts.
  if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return TimeOfDay{parts[0], parts[1]};
}

std::string StoredTimeText(TimeOfDay time) { return fmt::format("{:02}:{:02}:00", time.hour, time.minute); }

std::vector<platform::DateTime> FireTimes(int weekday, TimeOfDay time, const platform::DateTime& now) {
  // On Wednesday (3), a Monday (1) reminder gives -2, which becomes 5 days ahead, with the
  // following one at 12.
  int daysAhead = weekday - now.DayOfWeek();
  if (daysAhead < 0) daysAhead += 7;
  // A valid hour and minute always make a valid moment of today.
  const platform::DateTime todayAtTime =
      platform::DateTime::FromCivil(now.Year(), now.Month(), now.Day(), time.hour, time.minute).value();
  auto at = [&todayAtTime](int days) { return todayAtTime.AddDays(days); };
  std::vector<platform::DateTime> fireTimes;
  // The comparison is strict: a reminder for today whose minute has already begun is skipped,
  // leaving the one in 7 days.
  if (const platform::DateTime thisWeek = at(daysAhead); thisWeek > now) fireTimes.push_back(thisWeek);
  fireTimes.push_back(at(daysAhead + 7));
  return fireTimes;
}

std::string ReminderText(const HabitItem& habit) {
  const std::string& message = habit.notification.message;
  return message.empty() ? habit.name : habit.name + " - " + message;
}

std::optional<TimeOfDay> ParsePanelTime(std::string_view hours, std::string_view minutes, std::string_view amPm,
                                        bool is24Hour, const platform::Culture& culture,
                                        const platform::DateTime& today) {
  std::optional<platform::DateTime> parsed;
  if (is24Hour) {
    parsed = culture.ParseDateTime(fmt::format("{} {}:{}", culture.FormatShortDate(today), hours, minutes));
  } else {
    // A 12-hour clock has no hour 0, so "00" with "30" and "AM" is parsed as "12:30 AM" and comes
    // back as hour 0, minute 30.
    const bool midnightHour = SmallNumber(hours) == 0;
    parsed = platform::invariant::ParseTime_h_m_tt(fmt::format("{}:{} {}", midnightHour ? "12" : hours, minutes, amPm));
  }
  if (!parsed) return std::nullopt;
  return TimeOfDay{parsed->Hour(), parsed->Minute()};
}

}  // namespace tidewell::habits
