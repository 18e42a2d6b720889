/*
 * Keeps a moment as one count of 100-nanosecond ticks since 0001-01-01 00:00, held within 0 and
 * MAX_TICKS, and derives the calendar fields from it on demand. The count splits into a day number
 * and a time of day; DaysFromCivil and CivilFromDays translate the day number to and from year,
 * month and day. Building or parsing a moment gives nullopt for input out of range, whereas
 * arithmetic clamps to the nearest end. Because the count is never negative, plain division and
 * remainder round the right way throughout.
 */
#include "platform/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tidewell::platform {
namespace {

// Days from 0001-01-01 to 1970-01-01 (proleptic Gregorian).
constexpr std::int64_t DAYS_0001_TO_1970 = 719'162;
constexpr std::int64_t MAX_DAY_NUMBER = DateTime::MAX_TICKS / DateTime::TICKS_PER_DAY;  // 9999-12-31

// Howard Hinnant's days_from_civil: days since 1970-01-01 of a proleptic
// Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2 ? 1 : 0;
  // Division truncates towards zero, so negative years are shifted first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);                     // [0, 399]
  // The fraction yields the days before each month counted from March: 0, 31 for April, 61 for
  // May.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;      // [0, 365]
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                // [0, 146096]
  // For 2000-02-29, era is 4, yoe 399 and doy 365, so doe is 146096, the last day of the era, and
  // the result is 11016.
  return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
}

// Howard Hinnant's civil_from_days: the inverse of DaysFromCivil.
constexpr CivilDate CivilFromDays(std::int64_t z) {
  z += 719'468;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const auto doe = static_cast<unsigned>(z - era * 146'097);                  // [0, 146096]
  // The corrections take out the leap days before dividing by 365. For doe 146096 this is (146096
  // - 100 + 4 - 1) / 365 = 399; a plain division would give 400, a year past the era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // [0, 365]
  // Inverts the month formula of DaysFromCivil: doy 365 gives mp 11, then day 365 - 337 + 1 = 29
  // and month 2.
  const unsigned mp = (5 * doy + 2) / 153;                                    // [0, 11]
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;                            // [1, 31]
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;                               // [1, 12]
  return CivilDate{static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

// Day number: whole days since 0001-01-01.
constexpr std::int64_t DayNumber(int year, int month, int day) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DAYS_0001_TO_1970;
}

constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
constexpr int DaysInMonth(int year, int month) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

static_assert(DayNumber(1, 1, 1) == 0);
static_assert(DayNumber(1970, 1, 1) == DAYS_0001_TO_1970);
// Ties MAX_TICKS to the calendar: its last whole day must be the last date that FromCivil accepts.
static_assert(DayNumber(9999, 12, 31) == MAX_DAY_NUMBER);
// The last day of a 400-year era, where the year corrections matter most.
static_assert(CivilFromDays(DayNumber(2000, 2, 29) - DAYS_0001_TO_1970) == CivilDate{2000, 2, 29});

std::int64_t Clamp(std::int64_t ticks) {
  return ticks < 0 ? 0 : (ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks);
}

// a + b clamped into [0, MAX_TICKS], without signed overflow.
std::int64_t AddClamped(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which end
  // was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? DateTime::MAX_TICKS : 0;
  return Clamp(sum);
}

// Reads exactly `width` ASCII digits at text[pos].
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  // The caller makes sure that the range lies within the text; ParseIso checks the length before
  // it calls.
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
  return DateTime(ticks);
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t subSecondTicks) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // Must follow the month check, since DaysInMonth does not check its argument.
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (subSecondTicks < 0 || subSecondTicks >= TICKS_PER_SECOND) return std::nullopt;
  // 01:02:03 gives (1 * 60 + 2) * 60 + 3 = 3723 seconds.
  const std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
  return DateTime(DayNumber(year, month, day) * TICKS_PER_DAY + seconds * TICKS_PER_SECOND + subSecondTicks);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  // 0123456789012345678
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The digits may still name no real date or time; FromCivil turns down 2023-02-29 or an hour of
  // 24.
  return FromCivil(*year, *month, *day, *hour, *minute, *second);
}

CivilDate DateTime::Date() const { return CivilFromDays(ticks_ / TICKS_PER_DAY - DAYS_0001_TO_1970); }
DateTime DateTime::Midnight() const { return DateTime(ticks_ - ticks_ % TICKS_PER_DAY); }
int DateTime::Year() const { return Date().year; }
int DateTime::Month() const { return Date().month; }
int DateTime::Day() const { return Date().day; }
int DateTime::Hour() const { return static_cast<int>(TimeOfDayTicks() / (3600 * TICKS_PER_SECOND)); }
// At 01:02:03 there are 62 whole minutes since midnight, and the remainder by 60 leaves 2.
int DateTime::Minute() const { return static_cast<int>(TimeOfDayTicks() / (60 * TICKS_PER_SECOND) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDayTicks() / TICKS_PER_SECOND % 60); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TICKS_PER_DAY + 1) % 7); }
std::int64_t DateTime::TimeOfDayTicks() const { return ticks_ % TICKS_PER_DAY; }

DateTime DateTime::AddDays(int days) const {
  // Computed in 64 bits, so no int value of days can overflow it.
  const std::int64_t dayNumber = ticks_ / TICKS_PER_DAY + days;
  if (dayNumber < 0) return DateTime(0);
  // Clamping gives the very last tick and does not keep the time of day; below the range the
  // result is likewise midnight of the first day.
  if (dayNumber > MAX_DAY_NUMBER) return DateTime(MAX_TICKS);
  return DateTime(dayNumber * TICKS_PER_DAY + TimeOfDayTicks());
}

DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(AddClamped(ticks_, ticks)); }

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN would fail both limit comparisons below and reach the integer cast, which is undefined for
  // it.
  if (std::isnan(seconds)) return *this;
  const double ticks = std::round(seconds * static_cast<double>(TICKS_PER_SECOND));
  // Anything beyond the whole range clamps; 2^62 is safely inside int64 and beyond MAX_TICKS.
  constexpr double LIMIT = 4.611686018427387904e18;
  // Both limits are tested before the cast, because converting a double outside the int64 range is
  // undefined; infinities end here too.
  if (ticks >= LIMIT) return DateTime(MAX_TICKS);
  if (ticks <= -LIMIT) return DateTime(0);
  return AddTicks(static_cast<std::int64_t>(ticks));
}

int DateTime::DaysUntil(const DateTime& other) const {
  // Counts midnights passed, not spans of 24 hours: from 23:59 to 00:01 the next day is 1. An
  // earlier date gives a negative count.
  return static_cast<int>(other.ticks_ / TICKS_PER_DAY - ticks_ / TICKS_PER_DAY);
}

std::string DateTime::IsoText() const {
  // Fractions of a second are dropped, so reading the text back with ParseIso gives the moment cut
  // to its whole second.
  const CivilDate date = Date();
  char buffer[80];  // room for any int, so no truncation warning
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month, date.day, Hour(),
                Minute(), Second());
  return buffer;
}

std::optional<std::int64_t> ParseTicks(std::string_view text) {
  // from_chars takes an optional '-' and digits only: no spaces, no '+'.
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Parsing stops quietly at the first character that is not a digit, so "12x" is refused only
  // because ptr falls short of the end.
  if (text.empty() || error != std::errc{} || ptr != end) return std::nullopt;
  // A negative number parses well and is turned down here.
  if (value < 0 || value > DateTime::MAX_TICKS) return std::nullopt;
  return value;
}

// Every moment of a day gives the same key, the ticks of its midnight.
std::string DayKey(const DateTime& moment) { return std::to_string(moment.Midnight().Ticks()); }
std::string TickStamp(const DateTime& moment) { return std::to_string(moment.Ticks()); }

}  // namespace tidewell::platform
