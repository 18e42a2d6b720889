#include "platform/icu_culture.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <utility>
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

// A well-formed name can still name no culture ("xx-YY"): ICU would quietly
// use its root data.
bool HasDataFor(std::string_view language) {
  if (language.empty()) return false;
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i)
    if (language == available[i].getLanguage()) return true;
  return false;
}

// The culture's all-number date in its own order of day, month and year,
// written with `separator` and as few digits as the text has ("d-M-yyyy" for
// "dd/MM/yy"): older versions and other platforms write the same order with
// other separators. Empty when the pattern does not hold all three fields.
icu::UnicodeString NumericDate(const icu::UnicodeString& shortPattern, const icu::UnicodeString& separator) {
  icu::UnicodeString order;
  bool quoted = false;
  for (int32_t i = 0; i < shortPattern.length(); ++i) {
    const UChar c = shortPattern.charAt(i);
    if (c == u'\'') quoted = !quoted;
    if (quoted || (c != u'y' && c != u'M' && c != u'd') || order.indexOf(c) >= 0) continue;
    order.append(c);
  }
  if (order.length() != 3) return {};
  icu::UnicodeString pattern;
  for (int32_t i = 0; i < 3; ++i) {
    if (i > 0) pattern += separator;
    const UChar field = order.charAt(i);
    pattern += field == u'y' ? icu::UnicodeString(u"yyyy") : icu::UnicodeString(field);
  }
  return pattern;
}

// The separator between the first two fields of a date pattern ("/" of
// "M/d/yy", ". " of "yy. M. d.").
icu::UnicodeString DateSeparator(const icu::UnicodeString& pattern) {
  auto isField = [](UChar c) { return c == u'y' || c == u'M' || c == u'd'; };
  int32_t start = 0;
  while (start < pattern.length() && !isField(pattern.charAt(start))) ++start;
  while (start < pattern.length() && isField(pattern.charAt(start))) ++start;
  int32_t end = start;
  while (end < pattern.length() && !isField(pattern.charAt(end))) ++end;
  icu::UnicodeString separator;
  pattern.extractBetween(start, end, separator);
  return separator;
}

bool IsTokenEdge(const icu::UnicodeString& text, int32_t index) {
  if (index < 0 || index >= text.length()) return true;
  const UChar c = text.charAt(index);
  return c == u' ' || (c >= u'0' && c <= u'9');
}

// Replaces each whole-token spelling of a day-half marker ("오후", "p. m.",
// "pm") by the English "AM" or "PM", which every parser of a pattern with a
// marker also reads. Spellings match without regard to case.
void NormaliseDayHalfMarkers(icu::UnicodeString& text,
                             const std::vector<std::pair<icu::UnicodeString, icu::UnicodeString>>& spellings) {
  for (const auto& [spelling, english] : spellings) {
    for (int32_t at = 0; at + spelling.length() <= text.length();) {
      const bool matches = text.caseCompare(at, spelling.length(), spelling, U_FOLD_CASE_DEFAULT) == 0 &&
                           IsTokenEdge(text, at - 1) && IsTokenEdge(text, at + spelling.length());
      if (!matches) {
        ++at;
        continue;
      }
      text.replace(at, spelling.length(), english);
      at += english.length();
    }
  }
}

}  // namespace

struct IcuCulture::Formatters {
  // Whether ICU has a culture of the name's language; else en-US stands in.
  bool known = false;
  icu::Locale locale;
  std::unique_ptr<icu::NumberFormat> n0;
  std::array<std::string, 12> monthNames;
  std::unique_ptr<icu::SimpleDateFormat> monthYear, monthDay, shortDate, longDate;
  // Built at the first parse: most runs never parse a date, and there are many.
  std::vector<std::unique_ptr<icu::SimpleDateFormat>> parsers;
  // Spellings of the day-half markers read as "AM" or "PM", longest first.
  std::vector<std::pair<icu::UnicodeString, icu::UnicodeString>> dayHalfSpellings;

  explicit Formatters(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    locale = icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
    known = U_SUCCESS(status) && !locale.isBogus() && HasDataFor(locale.getLanguage());
    if (!known) {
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
    const icu::UnicodeString shortPattern = style(DateFormat::createDateInstance(DateFormat::kShort, locale));
    for (const icu::UnicodeString& separator : {DateSeparator(shortPattern), icu::UnicodeString(u"-")})
      addUnique(dates, NumericDate(shortPattern, separator));
    addUnique(dates, u"yyyy-M-d");  // a four-digit year first is read the same everywhere
    std::vector<icu::UnicodeString> times;
    for (auto timeStyle : {DateFormat::kShort, DateFormat::kMedium})
      addUnique(times, style(DateFormat::createTimeInstance(timeStyle, locale)));
    // One letter a field: "19:5" reads as well as "19:05", as people type
    // times; the marker may come first, as Korean and Chinese write it.
    for (const char16_t* pattern : {u"H:m:s", u"H:m", u"h:m:s a", u"h:m a", u"a h:m:s", u"a h:m"})
      addUnique(times, pattern);
    std::vector<icu::UnicodeString> combined;
    for (const auto& date : dates) {
      for (const auto& time : times) addUnique(combined, date + u" " + time);
    }
    for (auto dateTimeStyle : {DateFormat::kShort, DateFormat::kMedium})
      addUnique(combined, style(DateFormat::createDateTimeInstance(dateTimeStyle, dateTimeStyle, locale)));
    for (const auto& date : dates) addUnique(combined, date);

    // Input is read with its markers spelled in English (NormaliseDayHalfMarkers).
    for (const auto& pattern : combined) parsers.push_back(Parser(pattern, pattern.indexOf(u'a') >= 0));

    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    int32_t count = 0;
    const icu::UnicodeString* marks = symbols.getAmPmStrings(count);
    if (count == 2) {
      dayHalfSpellings.emplace_back(PlainSpaces(marks[0]), u"AM");
      dayHalfSpellings.emplace_back(PlainSpaces(marks[1]), u"PM");
    }
    for (const char16_t* latin : {u"a. m.", u"a.m.", u"am"}) dayHalfSpellings.emplace_back(latin, u"AM");
    for (const char16_t* latin : {u"p. m.", u"p.m.", u"pm"}) dayHalfSpellings.emplace_back(latin, u"PM");
    std::stable_sort(dayHalfSpellings.begin(), dayHalfSpellings.end(),
                     [](const auto& a, const auto& b) { return a.first.length() > b.first.length(); });
  }
};

IcuCulture::IcuCulture() : IcuCulture(DeviceCultureName()) {}

IcuCulture::IcuCulture(std::string_view name) : name_(name) {}

IcuCulture::~IcuCulture() = default;

std::string IcuCulture::CultureNameFromPosixLocale(std::string_view posixLocale) {
  // language[_territory][.codeset][@modifier]
  std::string_view base = posixLocale.substr(0, posixLocale.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return FALLBACK_CULTURE;
  std::string name(base);
  for (char& c : name)
    if (c == '_') c = '-';
  // Desktops name Tagalog "tl" as often as "fil", which is the one ICU formats for.
  if (name == "tl" || name.starts_with("tl-")) name.replace(0, 2, "fil");
  return name;
}

std::string IcuCulture::DeviceCultureName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return CultureNameFromPosixLocale(value);
  }
  return FALLBACK_CULTURE;
}

// A culture's data takes ICU milliseconds to load, and a screen showing no
// number or date needs none of it: it is loaded at the first use.
IcuCulture::Formatters& IcuCulture::Built() const {
  if (!formatters_) {
    formatters_ = std::make_unique<Formatters>(name_);
    if (!formatters_->known) name_ = FALLBACK_CULTURE;
  }
  return *formatters_;
}

std::string IcuCulture::Name() const {
  Built();
  return name_;
}

void IcuCulture::SetName(std::string_view name) {
  auto formatters = std::make_unique<Formatters>(name);  // before any change: strong guarantee
  name_ = formatters->known ? std::string(name) : std::string(FALLBACK_CULTURE);
  formatters_ = std::move(formatters);
}

std::string IcuCulture::FormatN0(std::int64_t value) const {
  icu::UnicodeString text;
  Built().n0->format(static_cast<int64_t>(value), text);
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
  return Built().monthNames[static_cast<std::size_t>(month - 1)];
}

namespace {
std::string Format(const icu::SimpleDateFormat& format, const DateTime& date) {
  icu::UnicodeString text;
  format.format(ToUDate(date), text);
  return Utf8(text);
}
}  // namespace

std::string IcuCulture::FormatMonthYear(const DateTime& date) const { return Format(*Built().monthYear, date); }
std::string IcuCulture::FormatMonthDay(const DateTime& date) const { return Format(*Built().monthDay, date); }
std::string IcuCulture::FormatShortDate(const DateTime& date) const { return Format(*Built().shortDate, date); }
std::string IcuCulture::FormatLongDate(const DateTime& date) const { return Format(*Built().longDate, date); }

std::optional<DateTime> IcuCulture::ParseDateTime(std::string_view text) const {
  icu::UnicodeString input = PlainSpaces(
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))));
  input.trim();
  if (input.isEmpty()) return std::nullopt;
  Formatters& formatters = Built();
  if (formatters.parsers.empty()) formatters.BuildParsers();
  NormaliseDayHalfMarkers(input, formatters.dayHalfSpellings);
  for (const auto& parser : formatters.parsers) {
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
