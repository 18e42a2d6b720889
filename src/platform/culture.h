// Culture-dependent formatting and parsing, after the device's culture name
// ("en-US", "de-DE", "ja-JP"; settable, from LANG/LC_ALL by default).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace tidewell::platform {

class Culture {
 public:
  virtual ~Culture() = default;
  virtual std::string Name() const = 0;
  virtual void SetName(std::string_view name) = 0;

  // "N0": whole number with the culture's group separators, e.g. 1,234,567.
  virtual std::string FormatN0(std::int64_t value) const = 0;
  // "D2": at least two digits, e.g. 07.
  virtual std::string FormatD2(std::int64_t value) const = 0;
  // Full month name, month 1..12, in the culture's language.
  virtual std::string MonthName(int month) const = 0;
  // "MMMM yyyy" and "MMMM d" in the culture's language.
  virtual std::string FormatMonthYear(const DateTime& date) const = 0;
  virtual std::string FormatMonthDay(const DateTime& date) const = 0;
  virtual std::string FormatShortDate(const DateTime& date) const = 0;
  virtual std::string FormatLongDate(const DateTime& date) const = 0;

  // The culture's general date-and-time parser: accepts the culture's usual
  // date forms, optionally followed by a time (with seconds or not, 12- or
  // 24-hour). nullopt when the text is not a date in this culture.
  virtual std::optional<DateTime> ParseDateTime(std::string_view text) const = 0;
};

// Invariant-culture helpers, the same on every device.
namespace invariant {
std::string Format_hh(const DateTime& t);  // 12-hour, two digits: "08"
std::string Format_mm(const DateTime& t);  // minutes, two digits
std::string Format_tt(const DateTime& t);  // "AM" or "PM"
// Exactly "h:m tt": hour 1..12, minute 0..59, "AM"/"PM"; returns the time of
// day on 0001-01-01.
std::optional<DateTime> ParseTime_h_m_tt(std::string_view text);
// Unicode lower case by the root locale's rules, whatever the device's culture
// ("I" becomes "i" on a Turkish device too).
std::string ToLower(std::string_view text);
}  // namespace invariant

}  // namespace tidewell::platform
