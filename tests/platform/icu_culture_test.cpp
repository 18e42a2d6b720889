/*
 * Pins the exact text that culture-dependent formatting gives for numbers and dates, which texts
 * parsing accepts, and the fixed time format that depends on no culture. Row structs feed
 * parameterized tests, so a new case is a new row, and in the parsing tables an empty optional
 * means that the text must be refused. Culture names are followed from the POSIX environment
 * variables through their mapping to the en-US fallback, with a guard object that restores the
 * environment. The expected strings rest on locale data, down to the kind of space between digit
 * groups.
 */
#include "platform/icu_culture.h"
#include "support/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tidewell::platform {
namespace {

using tidewell::testing::At;

// A change of name has to reach the formatting too: after de-DE the groups are parted by dots.
TEST(IcuCultureTest, NameIsKeptAndSettable) {
  IcuCulture culture("en-US");
  EXPECT_EQ(culture.Name(), "en-US");
  culture.SetName("de-DE");
  EXPECT_EQ(culture.Name(), "de-DE");
  EXPECT_EQ(culture.FormatN0(1234567), "1.234.567");
}

struct N0Row {
  const char* culture;
  std::int64_t value;
  const char* text;
};

// Adds no state; it gives the table its own suite name and parameter type.
class FormatN0Table : public ::testing::TestWithParam<N0Row> {};

TEST_P(FormatN0Table, GroupsDigits) {
  const N0Row row = GetParam();
  EXPECT_EQ(IcuCulture(row.culture).FormatN0(row.value), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cultures, FormatN0Table,
    ::testing::Values(N0Row{"en-US", 0, "0"}, N0Row{"en-US", 999, "999"}, N0Row{"en-US", 1000, "1,000"},
                    N0Row{"en-US", 1234567, "1,234,567"}, N0Row{"en-US", -1234567, "-1,234,567"},
                    N0Row{"en-US", 9223372036854775807, "9,223,372,036,854,775,807"},
                    N0Row{"de-DE", 1234567, "1.234.567"}, N0Row{"de-DE", 12, "12"},
                    N0Row{"fr-FR", 1234567, "1\u202f234\u202f567"}, N0Row{"ja-JP", 1234567, "1,234,567"}));

TEST(IcuCultureTest, FormatD2) {
  const IcuCulture culture("de-DE");
  EXPECT_EQ(culture.FormatD2(0), "00");
  EXPECT_EQ(culture.FormatD2(7), "07");
  EXPECT_EQ(culture.FormatD2(42), "42");
  EXPECT_EQ(culture.FormatD2(123), "123");
  EXPECT_EQ(culture.FormatD2(12345), "12345");  // no group separators
  // The minimum of two counts digits and not the sign, so -7 becomes three characters.
  EXPECT_EQ(culture.FormatD2(-7), "-07");
  EXPECT_EQ(culture.FormatD2(-123), "-123");
  // This value has no positive counterpart in 64 bits, so formatting by negating it first would
  // overflow.
  EXPECT_EQ(culture.FormatD2(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

struct DateFormatRow {
  const char* culture;
  const char* monthYear;
  const char* monthDay;
  const char* monthName;
};

class DateFormatTable : public ::testing::TestWithParam<DateFormatRow> {};

TEST_P(DateFormatTable, MonthYearAndMonthDay) {
  const DateFormatRow row = GetParam();
  const IcuCulture culture(row.culture);
  const DateTime date = At(2026, 12, 26, 23, 59, 59);  // late in the day: no zone shift may move it
  EXPECT_EQ(culture.FormatMonthYear(date), row.monthYear);
  EXPECT_EQ(culture.FormatMonthDay(date), row.monthDay);
  EXPECT_EQ(culture.MonthName(12), row.monthName);
}

// The month stands before the day in each row, even in German, whose long date is "26. Dezember
// 2026": the order is fixed and the names are localized. The year likewise follows the month in
// Japanese.
INSTANTIATE_TEST_SUITE_P(
    Cultures, DateFormatTable,
    ::testing::Values(DateFormatRow{"en-US", "December 2026", "December 26", "December"},
                    DateFormatRow{"en-GB", "December 2026", "December 26", "December"},
                    DateFormatRow{"de-DE", "Dezember 2026", "Dezember 26", "Dezember"},
                    DateFormatRow{"ja-JP", "12月 2026", "12月 26", "12月"},
                    // Stand-alone month without a day, genitive with one (the usual convention).
                    DateFormatRow{"ru-RU", "декабрь 2026", "декабря 26", "декабрь"},
                    DateFormatRow{"pl-PL", "grudzień 2026", "grudnia 26", "grudzień"},
                    // Gregorian years even where the locale's default calendar is another.
                    DateFormatRow{"th-TH", "ธันวาคม 2026", "ธันวาคม 26", "ธันวาคม"}));

TEST(IcuCultureTest, MonthNames) {
  const IcuCulture en("en-US");
  EXPECT_EQ(en.MonthName(1), "January");
  EXPECT_EQ(en.MonthName(5), "May");
  // Months count from 1, unlike ICU's own, which start at 0. The numbers just outside 1 to 12 give
  // an empty string and no error.
  EXPECT_EQ(en.MonthName(0), "");
  EXPECT_EQ(en.MonthName(13), "");
  EXPECT_EQ(IcuCulture("de-DE").MonthName(3), "März");
  EXPECT_EQ(IcuCulture("ja-JP").MonthName(1), "1月");
}

TEST(IcuCultureTest, ShortAndLongDates) {
  // At 23:30 a shift of a single hour forward would print the 27th.
  const DateTime date = At(2026, 12, 26, 23, 30);
  EXPECT_EQ(IcuCulture("en-US").FormatShortDate(date), "12/26/2026");
  EXPECT_EQ(IcuCulture("en-US").FormatLongDate(date), "December 26, 2026");
  EXPECT_EQ(IcuCulture("en-GB").FormatShortDate(date), "26/12/2026");
  EXPECT_EQ(IcuCulture("de-DE").FormatShortDate(date), "26.12.2026");
  EXPECT_EQ(IcuCulture("de-DE").FormatLongDate(date), "26. Dezember 2026");
  EXPECT_EQ(IcuCulture("ja-JP").FormatShortDate(date), "2026/12/26");
  EXPECT_EQ(IcuCulture("ja-JP").FormatLongDate(date), "2026年12月26日");
}

TEST(IcuCultureTest, NoTimeZoneShiftAtTheEdges) {
  const IcuCulture culture("en-US");
  // A default DateTime is the first moment of year 1 and MAX_TICKS lies on the last day of 9999,
  // so a shift backward or forward would show at one of the two.
  EXPECT_EQ(culture.FormatShortDate(DateTime{}), "1/1/0001");  // proleptic Gregorian, not Julian
  EXPECT_EQ(culture.FormatShortDate(*DateTime::FromTicks(DateTime::MAX_TICKS)), "12/31/9999");
  // This day lies in the gap of 5 to 14 October 1582, where the calendar changed from Julian to
  // Gregorian. ICU's Gregorian calendar makes that change by default, so the date keeps its number
  // only if the Gregorian rules are extended backward.
  EXPECT_EQ(culture.FormatShortDate(At(1582, 10, 10)), "10/10/1582");
  // Parsing has to use the same extended calendar as formatting, or dates this old would not
  // survive a round trip.
  EXPECT_EQ(culture.ParseDateTime("1/1/0001 12:00 AM"), DateTime{});
  EXPECT_EQ(culture.ParseDateTime("10/10/1582"), At(1582, 10, 10));
}

// A name that no culture has falls back to en-US, and the name says so.
TEST(IcuCultureTest, UnknownCultureFallsBackToEnUsAndSaysSo) {
  // The last name is a POSIX spelling: the underscore is not accepted here, and
  // CultureNameFromPosixLocale is what turns it into a hyphen.
  for (const char* name : {"not a culture!", "", "xx-YY", "qq", "de_DE"}) {
    // Starting from German exposes a SetName that merely ignored a bad name: the number would
    // still read 1.234.567.
    IcuCulture culture("de-DE");
    culture.SetName(name);
    EXPECT_EQ(culture.Name(), "en-US") << name;
    EXPECT_EQ(culture.FormatN0(1234567), "1,234,567") << name;
    EXPECT_EQ(culture.FormatMonthYear(At(2026, 12, 26)), "December 2026") << name;
  }
  // A script, a numeric region or a language without a region is no reason to fall back, and the
  // name is kept as given.
  for (const char* name : {"fr-CA", "ko-KR", "sr-Latn-RS", "es-419", "de"}) EXPECT_EQ(IcuCulture(name).Name(), name);
}

struct ParseRow {
  const char* culture;
  const char* text;
  std::optional<DateTime> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseRow. It makes a failing row show its culture and text instead of the raw bytes of the
// struct.
void PrintTo(const ParseRow& row, std::ostream* os) { *os << row.culture << " \"" << row.text << '"'; }

class ParseDateTimeTable : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseDateTimeTable, AcceptsTheCulturesFormsOnly) {
  const ParseRow row = GetParam();
  const auto parsed = IcuCulture(row.culture).ParseDateTime(row.text);
  EXPECT_EQ(parsed.has_value(), row.expected.has_value()) << (parsed ? parsed->IsoText() : "nullopt");
  // Both sides need a value before they are dereferenced; a mismatch in presence has already been
  // reported above. Comparing ISO texts makes a failure readable.
  if (parsed && row.expected) {
    EXPECT_EQ(parsed->IsoText(), row.expected->IsoText());
  }
}

const std::optional<DateTime> NONE;

// Twelve is the special hour: 12:00 AM is hour 0 and 12:15 PM stays 12, while 9:30 PM becomes
// 21:30. Times on the 24-hour clock pass without a marker, but 13:00 PM does not. A date alone
// means midnight, and the year 26 means 2026. White space around the text is ignored, whereas
// other text after a complete date makes the whole input fail.
INSTANTIATE_TEST_SUITE_P(
    EnUs, ParseDateTimeTable,
    ::testing::Values(ParseRow{"en-US", "12/26/2026 9:30:00 AM", At(2026, 12, 26, 9, 30)},
                    ParseRow{"en-US", "12/26/2026 9:30:00 PM", At(2026, 12, 26, 21, 30)},
                    ParseRow{"en-US", "12/26/2026 9:30 PM", At(2026, 12, 26, 21, 30)},
                    ParseRow{"en-US", "12/26/2026 12:00:00 AM", At(2026, 12, 26, 0, 0)},
                    ParseRow{"en-US", "12/26/2026 12:15:00 PM", At(2026, 12, 26, 12, 15)},
                    ParseRow{"en-US", "1/2/2026 9:05:07 AM", At(2026, 1, 2, 9, 5, 7)},
                    ParseRow{"en-US", "12/26/2026 21:30:00", At(2026, 12, 26, 21, 30)},
                    ParseRow{"en-US", "12/26/2026 21:30", At(2026, 12, 26, 21, 30)},
                    ParseRow{"en-US", "12/26/2026", At(2026, 12, 26)},
                    ParseRow{"en-US", "12/26/26", At(2026, 12, 26)},
                    ParseRow{"en-US", "Dec 26, 2026", At(2026, 12, 26)},
                    ParseRow{"en-US", "12/26/2026 9:30\u202fAM", At(2026, 12, 26, 9, 30)},
                    ParseRow{"en-US", "  12/26/2026 9:30:00 AM \n", At(2026, 12, 26, 9, 30)},
                    ParseRow{"en-US", "2/29/2024", At(2024, 2, 29)},
                    ParseRow{"en-US", "", NONE}, ParseRow{"en-US", "   ", NONE},
                    ParseRow{"en-US", "26/12/2026", NONE},              // day 26 is no month
                    ParseRow{"en-US", "13/1/2026", NONE},
                    ParseRow{"en-US", "2/29/2026", NONE},               // not a leap year
                    ParseRow{"en-US", "4/31/2026", NONE},
                    ParseRow{"en-US", "12/26/2026 13:00 PM", NONE},
                    ParseRow{"en-US", "12/26/2026 24:00:00", NONE},
                    ParseRow{"en-US", "12/26/2026 9:60 AM", NONE},
                    ParseRow{"en-US", "12/26/2026 9:30:61 AM", NONE},
                    ParseRow{"en-US", "12/26/2026 9:30:00 AM junk", NONE},  // partial parse
                    ParseRow{"en-US", "12/26/2026 9", NONE},
                    ParseRow{"en-US", "12/26", NONE},
                    ParseRow{"en-US", "12/26/10000", NONE},             // beyond 9999
                    ParseRow{"en-US", "639338400000000000", NONE},
                    ParseRow{"en-US", "2026-12-26T09:30:00", NONE},
                    ParseRow{"en-US", "hello", NONE}));

// The day leads, so 01/02/2026 is 1 February, where the en-US order would make it 2 January. A PM
// marker is accepted beside the 24-hour form.
INSTANTIATE_TEST_SUITE_P(
    EnGb, ParseDateTimeTable,
    ::testing::Values(ParseRow{"en-GB", "26/12/2026 21:30:00", At(2026, 12, 26, 21, 30)},
                    ParseRow{"en-GB", "26/12/2026 21:30", At(2026, 12, 26, 21, 30)},
                    ParseRow{"en-GB", "26/12/2026 09:30:00", At(2026, 12, 26, 9, 30)},
                    ParseRow{"en-GB", "26/12/2026 9:30:00 PM", At(2026, 12, 26, 21, 30)},
                    ParseRow{"en-GB", "26/12/2026", At(2026, 12, 26)},
                    ParseRow{"en-GB", "01/02/2026", At(2026, 2, 1)},
                    ParseRow{"en-GB", "12/26/2026", NONE},               // month 26
                    ParseRow{"en-GB", "31/02/2026", NONE},
                    ParseRow{"en-GB", "26/12/2026 25:00:00", NONE},
                    ParseRow{"en-GB", "26/12/2026 21:30:00 x", NONE}));

// The separator counts: 26/12/2026 is valid in en-GB but refused here, where dots are required.
// The English PM marker is still understood, so 9:30 PM gives 21:30.
INSTANTIATE_TEST_SUITE_P(
    DeDe, ParseDateTimeTable,
    ::testing::Values(ParseRow{"de-DE", "26.12.2026 21:30:00", At(2026, 12, 26, 21, 30)},
                    ParseRow{"de-DE", "26.12.2026 21:30", At(2026, 12, 26, 21, 30)},
                    ParseRow{"de-DE", "26.12.2026 09:05:03", At(2026, 12, 26, 9, 5, 3)},
                    ParseRow{"de-DE", "26.12.2026", At(2026, 12, 26)},
                    ParseRow{"de-DE", "26.12.26", At(2026, 12, 26)},
                    ParseRow{"de-DE", "26.12.2026 9:30 PM", At(2026, 12, 26, 21, 30)},
                    ParseRow{"de-DE", "32.12.2026", NONE},
                    ParseRow{"de-DE", "26.13.2026", NONE},
                    ParseRow{"de-DE", "26/12/2026", NONE},
                    ParseRow{"de-DE", "12/26/2026 9:30:00 AM", NONE},
                    ParseRow{"de-DE", "26.12.2026 21:30:00 Uhr", NONE}));

// The year leads, and the hour may have one digit. Month 13 is refused and not carried over into
// the next year.
INSTANTIATE_TEST_SUITE_P(
    JaJp, ParseDateTimeTable,
    ::testing::Values(ParseRow{"ja-JP", "2026/12/26 21:30:00", At(2026, 12, 26, 21, 30)},
                    ParseRow{"ja-JP", "2026/12/26 9:30", At(2026, 12, 26, 9, 30)},
                    ParseRow{"ja-JP", "2026/12/26", At(2026, 12, 26)},
                    ParseRow{"ja-JP", "2026/13/26", NONE}));

struct PosixRow {
  const char* value;
  const char* culture;
};

class CultureNameFromPosixTable : public ::testing::TestWithParam<PosixRow> {};

TEST_P(CultureNameFromPosixTable, MapsLangValues) {
  EXPECT_EQ(IcuCulture::CultureNameFromPosixLocale(GetParam().value), GetParam().culture);
}

// The encoding after the dot and the modifier after @ are dropped and the underscore becomes a
// hyphen, so de_DE.UTF-8@euro gives de-DE. C and POSIX name no language and give en-US, as does an
// empty value; C.UTF-8 does so too, with its encoding attached.
INSTANTIATE_TEST_SUITE_P(
    LangValues, CultureNameFromPosixTable,
    ::testing::Values(PosixRow{"de_DE.UTF-8", "de-DE"}, PosixRow{"en_US.UTF-8", "en-US"}, PosixRow{"en_GB", "en-GB"},
                    PosixRow{"ja_JP.eucJP", "ja-JP"}, PosixRow{"fr_FR@euro", "fr-FR"},
                    PosixRow{"de_DE.UTF-8@euro", "de-DE"}, PosixRow{"pt", "pt"}, PosixRow{"C", "en-US"},
                    PosixRow{"C.UTF-8", "en-US"}, PosixRow{"POSIX", "en-US"}, PosixRow{"", "en-US"}));

// Sets or unsets the locale variables for one test and restores them.
class ScopedLocaleEnvironment {
 public:
  // A null pointer removes the variable, while an empty string sets it to empty; the tests need
  // both. The environment belongs to the whole process, so the change is visible to all code that
  // runs while this object lives.
  ScopedLocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    Save("LC_ALL", lcAll);
    Save("LC_MESSAGES", lcMessages);
    Save("LANG", lang);
  }
  ~ScopedLocaleEnvironment() {
    for (const auto& [name, value] : saved_) {
      // A variable that did not exist before is removed again and not left behind as an empty one.
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  void Save(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not outlive a setenv or unsetenv.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // The variable's name and former value; an empty optional records that it was unset.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(IcuCultureTest, DeviceCultureNameReadsTheEnvironment) {
  {
    // The guard needs a name: an unnamed temporary would restore the environment at the end of
    // this statement, before the checks.
    const ScopedLocaleEnvironment env(nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(IcuCulture::DeviceCultureName(), "de-DE");
    // Without an argument the constructor takes the device's culture.
    EXPECT_EQ(IcuCulture().Name(), "de-DE");
  }
  {
    // Three different languages, so the result tells which variable won.
    const ScopedLocaleEnvironment env("ja_JP.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(IcuCulture::DeviceCultureName(), "ja-JP");  // LC_ALL first
  }
  {
    // With LC_ALL out of the way, LC_MESSAGES goes before LANG.
    const ScopedLocaleEnvironment env("", "fr_FR.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(IcuCulture::DeviceCultureName(), "fr-FR");  // an empty LC_ALL counts as unset
  }
  {
    const ScopedLocaleEnvironment env(nullptr, nullptr, "C");
    EXPECT_EQ(IcuCulture::DeviceCultureName(), "en-US");
  }
  {
    const ScopedLocaleEnvironment env(nullptr, nullptr, nullptr);
    EXPECT_EQ(IcuCulture::DeviceCultureName(), "en-US");
  }
}

// ---- invariant ----

TEST(InvariantTest, Format_hh_mm_tt) {
  struct Row { int hour, minute; const char *hh, *mm, *tt; };
  // Midnight and noon both print 12 and differ in the marker alone; from 13 on, 12 is taken off,
  // so 13:30 gives 01, 30 and PM. Hours and minutes are padded to two digits.
  for (const Row row : {Row{0, 0, "12", "00", "AM"}, Row{0, 5, "12", "05", "AM"}, Row{8, 5, "08", "05", "AM"},
                        Row{11, 59, "11", "59", "AM"}, Row{12, 0, "12", "00", "PM"}, Row{13, 30, "01", "30", "PM"},
                        Row{23, 59, "11", "59", "PM"}}) {
    const DateTime t = At(2026, 12, 26, row.hour, row.minute);
    EXPECT_EQ(invariant::Format_hh(t), row.hh) << row.hour;
    EXPECT_EQ(invariant::Format_mm(t), row.mm) << row.minute;
    EXPECT_EQ(invariant::Format_tt(t), row.tt) << row.hour;
  }
}

struct TimeRow {
  const char* text;
  // The hour is on the 24-hour clock, so "8:5 PM" expects 20 and 5.
  std::optional<std::pair<int, int>> hourMinute;
};

class ParseTimeTable : public ::testing::TestWithParam<TimeRow> {};

TEST_P(ParseTimeTable, ExactlyHourColonMinuteSpaceMarker) {
  const TimeRow row = GetParam();
  const auto parsed = invariant::ParseTime_h_m_tt(row.text);
  // ASSERT and not EXPECT: it ends the test on a mismatch, so the row's optional is not read below
  // when it is empty.
  ASSERT_EQ(parsed.has_value(), row.hourMinute.has_value()) << '"' << row.text << '"';
  if (parsed) {
    // The text carries no date, so the time is placed on the first day of year 1. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(parsed->Date(), (CivilDate{1, 1, 1}));
    EXPECT_EQ(parsed->Hour(), row.hourMinute->first);
    EXPECT_EQ(parsed->Minute(), row.hourMinute->second);
    EXPECT_EQ(parsed->Second(), 0);
  }
}

using HM = std::pair<int, int>;
// Hour and minute take one or two digits, so 8:5 passes while 008:05 and 8:005 fail. The hour must
// be 1 to 12, which rules out 0:30 AM and 13:00 PM. The marker may be in lower case but needs
// exactly one space before it. Unlike ParseDateTime, this parser does not ignore white space
// around the text.
INSTANTIATE_TEST_SUITE_P(
    AcceptAndReject, ParseTimeTable,
    ::testing::Values(TimeRow{"8:5 PM", HM{20, 5}}, TimeRow{"08:05 PM", HM{20, 5}}, TimeRow{"8:05 AM", HM{8, 5}},
                    TimeRow{"12:00 AM", HM{0, 0}}, TimeRow{"12:30 PM", HM{12, 30}}, TimeRow{"1:00 AM", HM{1, 0}},
                    TimeRow{"11:59 PM", HM{23, 59}}, TimeRow{"8:05 pm", HM{20, 5}},
                    TimeRow{"13:00 PM", std::nullopt}, TimeRow{"0:30 AM", std::nullopt},
                    TimeRow{"8:05", std::nullopt}, TimeRow{"8:60 PM", std::nullopt},
                    TimeRow{"8:05 XM", std::nullopt}, TimeRow{"8:05PM", std::nullopt},
                    TimeRow{"8:05  PM", std::nullopt}, TimeRow{" 8:05 PM", std::nullopt},
                    TimeRow{"8:05 PM ", std::nullopt}, TimeRow{"008:05 PM", std::nullopt},
                    TimeRow{"8:005 PM", std::nullopt}, TimeRow{"8.05 PM", std::nullopt},
                    TimeRow{":05 PM", std::nullopt}, TimeRow{"8: PM", std::nullopt},
                    TimeRow{"8:05 P", std::nullopt}, TimeRow{"8:05 PMX", std::nullopt},
                    TimeRow{"", std::nullopt}, TimeRow{"-1:05 PM", std::nullopt}));

}  // namespace
}  // namespace tidewell::platform
