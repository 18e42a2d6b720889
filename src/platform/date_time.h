// Local date and time as ticks: 100 ns units since 0001-01-01 00:00, proleptic
// Gregorian, no time zone. Day arithmetic is civil (calendar days), never
// "seconds +/- 86400", so a daylight-saving change never shifts a day key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tidewell::platform {

struct CivilDate {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

class DateTime {
 public:
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
  // 9999-12-31 23:59:59.9999999, the last representable moment.
  static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

  constexpr DateTime() = default;
  // Precondition: 0 <= ticks <= MAX_TICKS (checked by FromTicks).
  static std::optional<DateTime> FromTicks(std::int64_t ticks);
  // Fails on an impossible date or time (month 13, 30 February, hour 24, ...).
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, std::int64_t subSecondTicks = 0);
  // Parses "YYYY-MM-DDTHH:MM:SS" (the runner's clock form).
  static std::optional<DateTime> ParseIso(std::string_view text);

  constexpr std::int64_t Ticks() const { return ticks_; }
  CivilDate Date() const;
  DateTime Midnight() const;  // the date part, time of day cut off
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  std::int64_t TimeOfDayTicks() const;

  // Calendar arithmetic; results are clamped into [0, MAX_TICKS].
  DateTime AddDays(int days) const;
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  // Whole calendar days from this date to other's date (other later: positive).
  int DaysUntil(const DateTime& other) const;

  std::string IsoText() const;  // "YYYY-MM-DDTHH:MM:SS"

  friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};

// The "ticks test" of stored date texts: a plain signed decimal integer
// (no spaces, no sign other than a leading '-') within 0..MAX_TICKS.
std::optional<std::int64_t> ParseTicks(std::string_view text);

// Day key: ticks of the day's local midnight as decimal text.
std::string DayKey(const DateTime& moment);
// Tick stamp: full ticks of the moment as decimal text.
std::string TickStamp(const DateTime& moment);

}  // namespace tidewell::platform
