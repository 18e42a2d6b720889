// Culture on ICU. Dates are formatted and parsed in the proleptic Gregorian
// calendar at GMT, so a DateTime's fields come out exactly as they are.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/culture.h"

namespace tidewell::platform {

class IcuCulture final : public Culture {
 public:
  // The device's culture (DeviceCultureName()).
  IcuCulture();
  // A culture name such as "en-US" (the ICU locale en_US); a name of no
  // culture ICU knows falls back to "en-US", and Name() then returns "en-US".
  explicit IcuCulture(std::string_view name);
  ~IcuCulture() override;
  IcuCulture(const IcuCulture&) = delete;
  IcuCulture& operator=(const IcuCulture&) = delete;

  // From LC_ALL, else LC_MESSAGES, else LANG (first one set and not empty):
  // "de_DE.UTF-8" -> "de-DE"; unset, "C" or "POSIX" -> "en-US".
  static std::string DeviceCultureName();
  // The culture name of one POSIX locale value, as DeviceCultureName reads it.
  static std::string CultureNameFromPosixLocale(std::string_view posixLocale);

  std::string Name() const override;
  void SetName(std::string_view name) override;

  std::string FormatN0(std::int64_t value) const override;
  std::string FormatD2(std::int64_t value) const override;  // ASCII digits, '-' sign
  // Stand-alone form (nominative: ru "декабрь"), the form a month name takes alone.
  std::string MonthName(int month) const override;
  // "LLLL yyyy": the stand-alone month, the right form for a "MMMM" without a
  // day (ru "декабрь 2026", not the genitive "декабря 2026").
  std::string FormatMonthYear(const DateTime& date) const override;
  std::string FormatMonthDay(const DateTime& date) const override;  // "MMMM d"
  // ICU's short date style with a two-digit year widened to four ("12/26/2026").
  std::string FormatShortDate(const DateTime& date) const override;
  std::string FormatLongDate(const DateTime& date) const override;  // ICU's long style
  // The culture's short and medium dates, alone or followed by one space and a
  // time (its own short/medium times, "H:m[:s]", "h:m[:s] a" with its own
  // or the English AM/PM), or ICU's own date-time combinations. The whole text
  // (less surrounding whitespace) must parse, and every field be in range.
  std::optional<DateTime> ParseDateTime(std::string_view text) const override;

 private:
  struct Formatters;
  Formatters& Built() const;
  mutable std::string name_;  // as asked for until the formatters are built, then as they resolved it
  mutable std::unique_ptr<Formatters> formatters_;
};

}  // namespace tidewell::platform
