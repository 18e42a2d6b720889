#include "platform/icu_culture.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace tidewell::platform {
namespace {

// Milliseconds from 0001-01-01 to 1970-01-01 (ICU's UDate epoch).
constexpr std::int64_t EPOCH_MS = 62'135'596'800'000;
constexpr std::int64_t TICKS_PER_MS = 10'000;
constexpr const char* FALLBACK_CULTURE = "en-US";

UDate ToUDate(const DateTime& date) {
  return static_cast<UDate>(date.Ticks() / TICKS_PER_MS - EPOCH_MS);
}

std::optional<DateTime> FromUDate(UDate date) {
  // Dates ICU can express reach far beyond 0001..9999; check before converting.
  constexpr double MIN_MS = -static_cast<double>(EPOCH_MS);
  constexpr double MAX_MS = static_cast<double>(DateTime::MAX_TICKS / TICKS_PER_MS - EPOCH_MS);
  if (!(date >= MIN_MS && date <= MAX_MS)) return std::nullopt;
  return DateTime::FromTicks((static_cast<std::int64_t>(date) + EPOCH_MS) * TICKS_PER_MS);
}

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Patterns and parse input use plain spaces: ICU puts U+202F / U+00A0 where
// older texts (and users) have U+0020.
icu::UnicodeString PlainSpaces(icu::UnicodeString text) {
  text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(u' '));
  text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00A0)), icu::UnicodeString(u' '));
  return text;
}

// Widens a run of exactly two 'y' outside quotes to "yyyy".
icu::UnicodeString WidenYear(const icu::UnicodeString& pattern) {
  icu::UnicodeString out;
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length();) {
    const UChar c = pattern.charAt(i);
    if (c == u'\'') {
      quoted = !quoted;
      out.append(c);
      ++i;
      continue;
    }
    if (!quoted && c == u'y') {
      int32_t run = 0;
      while (i + run < pattern.length() && pattern.charAt(i + run) == u'y') ++run;
      out.append(icu::UnicodeString(run == 2 ? u"yyyy" : icu::UnicodeString(run, u'y', run)));
      i += run;
      continue;
    }
    out.append(c);
    ++i;
  }
  return out;
}

icu::UnicodeString PatternOf(const icu::DateFormat* format) {
  icu::UnicodeString pattern;
  if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
  return pattern;
}

}  // namespace

struct IcuCulture::Formatters {
  icu::Locale locale;
  std::unique_ptr<icu::NumberFormat> n0;
  std::array<std::string, 12> monthNames;
  std::unique_ptr<icu::SimpleDateFormat> monthYear, monthDay, shortDate, longDate;
  std::vector<std::unique_ptr<icu::SimpleDateFormat>> parsers;

  explicit Formatters(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    locale = icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
    if (U_FAILURE(status) || locale.isBogus() || name.empty()) {
      status = U_ZERO_ERROR;
      locale = icu::Locale::forLanguageTag(FALLBACK_CULTURE, status);
    }
    // Always the Gregorian calendar (th-TH would otherwise count Buddhist years).
    status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);

    status = U_ZERO_ERROR;
    n0.reset(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status) || !n0) throw std::runtime_error("culture: no number format for " + std::string(name));
    n0->setMaximumFractionDigits(0);
    n0->setGroupingUsed(true);

    status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    int32_t count = 0;
    const icu::UnicodeString* months =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    for (int32_t i = 0; i < 12 && i < count; ++i) monthNames[static_cast<std::size_t>(i)] = Utf8(months[i]);

    monthYear = Pattern(u"LLLL yyyy");
    monthDay = Pattern(u"MMMM d");
    std::unique_ptr<icu::DateFormat> shortStyle(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::DateFormat> longStyle(icu::DateFormat::createDateInstance(icu::DateFormat::kLong, locale));
    shortDate = Pattern(WidenYear(PatternOf(shortStyle.get())));
    longDate = Pattern(PatternOf(longStyle.get()));
    BuildParsers();
  }

  // A formatter for `pattern` in this locale: Gregorian from year 1 on, at GMT.
  std::unique_ptr<icu::SimpleDateFormat> Pattern(const icu::UnicodeString& pattern) const {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) throw std::runtime_error("culture: bad date pattern " + Utf8(pattern));
    auto calendar = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), locale, status);
    if (U_FAILURE(status)) throw std::runtime_error("culture: no Gregorian calendar");
    calendar->setGregorianChange(-1.0e300, status);  // proleptic: no Julian dates before 1582
    format->adoptCalendar(calendar.release());
    format->setTimeZone(*icu::TimeZone::getGMT());
    return format;
  }

  std::unique_ptr<icu::SimpleDateFormat> Parser(const icu::UnicodeString& pattern, bool englishAmPm) const {
    auto format = Pattern(pattern);
    if (englishAmPm) {
      UErrorCode status = U_ZERO_ERROR;
      icu::DateFormatSymbols symbols(locale, status);
      const icu::UnicodeString marks[] = {u"AM", u"PM"};
      symbols.setAmPmStrings(marks, 2);
      format->setDateFormatSymbols(symbols);
    }
    // Strict: every field in range, literals as in the pattern.
    format->setLenient(false);
    return format;
  }

  void BuildParsers() {
    using icu::DateFormat;
    auto style = [&](DateFormat* format) {
      std::unique_ptr<DateFormat> owned(format);
      return PlainSpaces(PatternOf(owned.get()));
    };
    std::vector<icu::UnicodeString> dates;
    auto addUnique = [](std::vector<icu::UnicodeString>& list, const icu::UnicodeString& pattern) {
      if (pattern.isEmpty()) return;
      for (const auto& existing : list)
        if (existing == pattern) return;
      list.push_back(pattern);
    };
    for (auto dateStyle : {DateFormat::kShort, DateFormat::kMedium}) {
      const icu::UnicodeString pattern = style(DateFormat::createDateInstance(dateStyle, locale));
      addUnique(dates, pattern);  // a two-digit "yy" also reads four digits literally
      addUnique(dates, WidenYear(pattern));
    }
    std::vector<icu::UnicodeString> times;
    for (auto timeStyle : {DateFormat::kShort, DateFormat::kMedium})
      addUnique(times, style(DateFormat::createTimeInstance(timeStyle, locale)));
    for (const char16_t* pattern : {u"H:mm:ss", u"H:mm", u"h:mm:ss a", u"h:mm a"}) addUnique(times, pattern);
    std::vector<icu::UnicodeString> combined;
    for (const auto& date : dates) {
      for (const auto& time : times) addUnique(combined, date + u" " + time);
    }
    for (auto dateTimeStyle : {DateFormat::kShort, DateFormat::kMedium})
      addUnique(combined, style(DateFormat::createDateTimeInstance(dateTimeStyle, dateTimeStyle, locale)));
    for (const auto& date : dates) addUnique(combined, date);

    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    int32_t count = 0;
    const icu::UnicodeString* marks = symbols.getAmPmStrings(count);
    const bool ownMarksAreEnglish = count == 2 && marks[0] == u"AM" && marks[1] == u"PM";
    for (const auto& pattern : combined) {
      parsers.push_back(Parser(pattern, false));
      if (!ownMarksAreEnglish && pattern.indexOf(u'a') >= 0) parsers.push_back(Parser(pattern, true));
    }
  }
};

IcuCulture::IcuCulture() : IcuCulture(DeviceCultureName()) {}

IcuCulture::IcuCulture(std::string_view name) { SetName(name); }

IcuCulture::~IcuCulture() = default;

std::string IcuCulture::CultureNameFromPosixLocale(std::string_view posixLocale) {
  // language[_territory][.codeset][@modifier]
  std::string_view base = posixLocale.substr(0, posixLocale.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return FALLBACK_CULTURE;
  std::string name(base);
  for (char& c : name)
    if (c == '_') c = '-';
  return name;
}

std::string IcuCulture::DeviceCultureName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return CultureNameFromPosixLocale(value);
  }
  return FALLBACK_CULTURE;
}

std::string IcuCulture::Name() const { return name_; }

void IcuCulture::SetName(std::string_view name) {
  auto formatters = std::make_unique<Formatters>(name);  // before any change: strong guarantee
  formatters_ = std::move(formatters);
  name_ = std::string(name);
}

std::string IcuCulture::FormatN0(std::int64_t value) const {
  icu::UnicodeString text;
  formatters_->n0->format(static_cast<int64_t>(value), text);
  return Utf8(text);
}

std::string IcuCulture::FormatD2(std::int64_t value) const {
  // Magnitude as unsigned so that INT64_MIN has one too.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string IcuCulture::MonthName(int month) const {
  if (month < 1 || month > 12) return {};
  return formatters_->monthNames[static_cast<std::size_t>(month - 1)];
}

namespace {
std::string Format(const icu::SimpleDateFormat& format, const DateTime& date) {
  icu::UnicodeString text;
  format.format(ToUDate(date), text);
  return Utf8(text);
}
}  // namespace

std::string IcuCulture::FormatMonthYear(const DateTime& date) const { return Format(*formatters_->monthYear, date); }
std::string IcuCulture::FormatMonthDay(const DateTime& date) const { return Format(*formatters_->monthDay, date); }
std::string IcuCulture::FormatShortDate(const DateTime& date) const { return Format(*formatters_->shortDate, date); }
std::string IcuCulture::FormatLongDate(const DateTime& date) const { return Format(*formatters_->longDate, date); }

std::optional<DateTime> IcuCulture::ParseDateTime(std::string_view text) const {
  icu::UnicodeString input = PlainSpaces(
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))));
  input.trim();
  if (input.isEmpty()) return std::nullopt;
  for (const auto& parser : formatters_->parsers) {
    icu::ParsePosition position(0);
    const UDate date = parser->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) continue;
    if (auto result = FromUDate(date)) return result;
  }
  return std::nullopt;
}

// ---- invariant -------------------------------------------------------------

namespace invariant {
namespace {
std::string TwoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}
}  // namespace

std::string Format_hh(const DateTime& t) {
  const int hour = t.Hour() % 12;
  return TwoDigits(hour == 0 ? 12 : hour);
}

std::string Format_mm(const DateTime& t) { return TwoDigits(t.Minute()); }

std::string Format_tt(const DateTime& t) { return t.Hour() < 12 ? "AM" : "PM"; }

std::optional<DateTime> ParseTime_h_m_tt(std::string_view text) {
  std::size_t pos = 0;
  // One or two ASCII digits.
  auto number = [&]() -> std::optional<int> {
    int value = 0;
    std::size_t digits = 0;
    while (pos < text.size() && digits < 2 && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + (text[pos++] - '0');
      ++digits;
    }
    return digits == 0 ? std::nullopt : std::optional<int>(value);
  };
  const auto hour = number();
  if (!hour || pos >= text.size() || text[pos++] != ':') return std::nullopt;
  const auto minute = number();
  if (!minute || pos >= text.size() || text[pos++] != ' ') return std::nullopt;
  if (*hour < 1 || *hour > 12 || *minute > 59) return std::nullopt;
  const std::string_view mark = text.substr(pos);
  // The marker matches case-insensitively: "am" reads as "AM".
  auto is = [&](char first) {
    return mark.size() == 2 && (mark[0] == first || mark[0] == first + ('a' - 'A')) &&
           (mark[1] == 'M' || mark[1] == 'm');
  };
  int hour24 = 0;
  if (is('A')) {
    hour24 = *hour % 12;
  } else if (is('P')) {
    hour24 = *hour % 12 + 12;
  } else {
    return std::nullopt;
  }
  return DateTime::FromCivil(1, 1, 1, hour24, *minute);
}

std::string ToLower(std::string_view text) {
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  return Utf8(unicode.toLower(icu::Locale::getRoot()));
}

}  // namespace invariant
}  // namespace tidewell::platform
