/*
 * Pins down the calendar arithmetic of DateTime, a count of 100 ns ticks since 0001-01-01 that has
 * no time zone. Dates go in through FromCivil, FromTicks, ParseTicks or ParseIso, which give an
 * empty optional for what they refuse, while arithmetic on a value already made clamps to the
 * range instead of failing. Tables cover the leap years, month ends and text forms, and most of
 * them check the way back too, so that the two directions cannot drift apart.
 */
#include "platform/date_time.h"
#include "support/dates.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tidewell::platform {
namespace {

using tidewell::testing::At;

TEST(DateTimeTest, KnownTicks) {
  // Whole days since 0001-01-01 times 864,000,000,000 (the usual ticks convention).
  EXPECT_EQ(At(1, 1, 1).Ticks(), 0);
  // 719,162 × 864,000,000,000 = 621,355,968,000,000,000.
  EXPECT_EQ(At(1970, 1, 1).Ticks(), 621'355'968'000'000'000);             // 719,162 days
  EXPECT_EQ(At(2000, 1, 1).Ticks(), 630'822'816'000'000'000);             // 730,119 days
  EXPECT_EQ(At(2026, 12, 26).Ticks(), 639'338'400'000'000'000);           // 739,975 days
  // 09:30 is 34,200 seconds, times 10,000,000 ticks.
  EXPECT_EQ(At(2026, 12, 26, 9, 30).Ticks(), 639'338'400'000'000'000 + 342'000'000'000);
  // The range ends one tick before the year 10000 would begin, so MAX_TICKS itself is a valid
  // time.
  EXPECT_EQ(At(9999, 12, 31).Ticks() + DateTime::TICKS_PER_DAY - 1, DateTime::MAX_TICKS);
  EXPECT_EQ(DateTime{}.Ticks(), 0);
}

// A plain aggregate, so that table rows can be written as bare numbers and hold dates before they
// are checked.
struct Civil {
  int year, month, day;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its date rather
// than by its raw bytes.
void PrintTo(const Civil& c, std::ostream* os) { *os << c.year << "-" << c.month << "-" << c.day; }

class CivilRoundTrip : public ::testing::TestWithParam<Civil> {};

// The time is the last second of the day, so a slip in splitting days from time of day would show
// as a wrong date.
TEST_P(CivilRoundTrip, FieldsComeBack) {
  const Civil c = GetParam();
  const DateTime t = At(c.year, c.month, c.day, 23, 59, 59);
  EXPECT_EQ(t.Date(), (CivilDate{c.year, c.month, c.day}));
  EXPECT_EQ(t.Year(), c.year);
  EXPECT_EQ(t.Month(), c.month);
  EXPECT_EQ(t.Day(), c.day);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 59);
  EXPECT_EQ(t.Second(), 59);
  const DateTime next = t.AddDays(1);
  if (t.Date() == CivilDate{9999, 12, 31}) {
    // 23:59:59 plus a day lies beyond the range, so the result is the last tick, not the same time
    // of day. Going back a day from there would not give t, which is why that check is in the
    // other branch.
    EXPECT_EQ(next.Ticks(), DateTime::MAX_TICKS);  // clamped: there is no next day
  } else {
    EXPECT_EQ(next.Midnight().Ticks() - t.Midnight().Ticks(), DateTime::TICKS_PER_DAY);
    EXPECT_EQ(next.AddDays(-1), t);
  }
  EXPECT_EQ(DateTime::FromTicks(t.Ticks()), t);
}

// Besides leap days and month ends, the rows hold both sides of October 1582: the Gregorian rules
// are carried back before that change, with no days left out.
INSTANTIATE_TEST_SUITE_P(LeapYearsAndMonthEnds, CivilRoundTrip,
                         ::testing::Values(Civil{1, 1, 1}, Civil{1, 12, 31}, Civil{4, 2, 29}, Civil{100, 2, 28},
                                         Civil{400, 2, 29}, Civil{1582, 10, 4}, Civil{1582, 10, 15},
                                         Civil{1600, 2, 29}, Civil{1600, 12, 31}, Civil{1900, 2, 28},
                                         Civil{1900, 3, 1}, Civil{1969, 12, 31}, Civil{1970, 1, 1},
                                         Civil{2000, 2, 29}, Civil{2000, 12, 31}, Civil{2024, 2, 29},
                                         Civil{2026, 1, 31}, Civil{2026, 4, 30}, Civil{2026, 6, 30},
                                         Civil{2026, 9, 30}, Civil{2026, 11, 30}, Civil{2026, 12, 31},
                                         Civil{2100, 2, 28}, Civil{2100, 3, 1}, Civil{2400, 2, 29},
                                         Civil{9999, 12, 31}));

TEST(DateTimeTest, DayLengthsOfLeapYears) {
  // Day of year of 31 December: 366 in leap years.
  struct Row { int year; int days; };
  // Century years are leap years only when 400 divides them: 1600, 2000 and 2400 are, 1700, 1900
  // and 2100 are not.
  for (const Row row : {Row{1600, 366}, Row{1700, 365}, Row{1900, 365}, Row{2000, 366}, Row{2023, 365},
                        Row{2024, 366}, Row{2100, 365}, Row{2400, 366}}) {
    EXPECT_EQ(At(row.year, 1, 1).DaysUntil(At(row.year + 1, 1, 1)), row.days) << row.year;
  }
}

// Each refused call has one part out of range, mostly by the smallest step, so a loosened check on
// that part shows up alone.
TEST(DateTimeTest, FromCivilRejectsImpossibleValues) {
  EXPECT_FALSE(DateTime::FromCivil(0, 1, 1));
  EXPECT_FALSE(DateTime::FromCivil(10000, 1, 1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 0, 1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 13, 1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 0));
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 32));
  EXPECT_FALSE(DateTime::FromCivil(2026, 2, 29));
  EXPECT_FALSE(DateTime::FromCivil(1900, 2, 29));
  EXPECT_FALSE(DateTime::FromCivil(2100, 2, 29));
  EXPECT_TRUE(DateTime::FromCivil(2000, 2, 29));
  EXPECT_FALSE(DateTime::FromCivil(2026, 4, 31));
  // Hour 24 is refused, not read as midnight of the next day; likewise second 60 below, as there
  // are no leap seconds.
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, 24));
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, -1));
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, 0, 60));
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, 0, 0, 60));
  // The last argument counts ticks within the second, 0 to 9,999,999; a full second's worth does
  // not carry over.
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, 0, 0, 0, DateTime::TICKS_PER_SECOND));
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, 0, 0, 0, -1));
  EXPECT_EQ(DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 1234567)->TimeOfDayTicks(), 1234567);
}

TEST(DateTimeTest, FromTicksChecksRange) {
  EXPECT_TRUE(DateTime::FromTicks(0));
  EXPECT_TRUE(DateTime::FromTicks(DateTime::MAX_TICKS));
  EXPECT_FALSE(DateTime::FromTicks(-1));
  EXPECT_FALSE(DateTime::FromTicks(DateTime::MAX_TICKS + 1));
  const DateTime last = *DateTime::FromTicks(DateTime::MAX_TICKS);
  // The last tick is 0.9999999 seconds past 23:59:59. The text drops the fraction and does not
  // round it, which would run into year 10000.
  EXPECT_EQ(last.IsoText(), "9999-12-31T23:59:59");
}

struct AddDaysRow {
  Civil from;
  int days;
  Civil to;
};

class AddDaysTable : public ::testing::TestWithParam<AddDaysRow> {};

// DaysUntil must undo AddDays in both directions, with the sign turned.
TEST_P(AddDaysTable, KeepsTimeOfDay) {
  const AddDaysRow row = GetParam();
  const DateTime from = At(row.from.year, row.from.month, row.from.day, 9, 30, 15);
  const DateTime to = from.AddDays(row.days);
  EXPECT_EQ(to, At(row.to.year, row.to.month, row.to.day, 9, 30, 15));
  EXPECT_EQ(from.DaysUntil(to), row.days);
  EXPECT_EQ(to.DaysUntil(from), -row.days);
}

// Rows going forward and back over the same month end catch an error in one direction only.
// 2024-01-01 plus 366 days lands on 1 January because that year has a 29 February.
INSTANTIATE_TEST_SUITE_P(
    AcrossMonthAndYearEnds, AddDaysTable,
    ::testing::Values(AddDaysRow{{2026, 1, 31}, 1, {2026, 2, 1}}, AddDaysRow{{2026, 2, 28}, 1, {2026, 3, 1}},
                    AddDaysRow{{2024, 2, 28}, 1, {2024, 2, 29}}, AddDaysRow{{2024, 2, 29}, 1, {2024, 3, 1}},
                    AddDaysRow{{2026, 12, 31}, 1, {2027, 1, 1}}, AddDaysRow{{2027, 1, 1}, -1, {2026, 12, 31}},
                    AddDaysRow{{2026, 3, 1}, -1, {2026, 2, 28}}, AddDaysRow{{2000, 3, 1}, -1, {2000, 2, 29}},
                    AddDaysRow{{1900, 3, 1}, -1, {1900, 2, 28}}, AddDaysRow{{2026, 12, 26}, 7, {2027, 1, 2}},
                    AddDaysRow{{2026, 12, 26}, 365, {2027, 12, 26}}, AddDaysRow{{2024, 1, 1}, 366, {2025, 1, 1}},
                    AddDaysRow{{2026, 3, 28}, 2, {2026, 3, 30}},  // over a spring-forward night: still 09:30
                    AddDaysRow{{2026, 10, 24}, 2, {2026, 10, 26}},
                    AddDaysRow{{2026, 12, 26}, 0, {2026, 12, 26}}));

TEST(DateTimeTest, AddClampsIntoRange) {
  const DateTime first{};
  const DateTime last = *DateTime::FromTicks(DateTime::MAX_TICKS);
  EXPECT_EQ(first.AddDays(-1).Ticks(), 0);
  EXPECT_EQ(last.AddDays(1).Ticks(), DateTime::MAX_TICKS);
  // The smallest int in days is about -1.9e21 ticks, which does not fit in 64 bits: the clamp has
  // to come before an overflow, not after it.
  EXPECT_EQ(first.AddDays(std::numeric_limits<int>::min()).Ticks(), 0);
  EXPECT_EQ(first.AddDays(std::numeric_limits<int>::max()).Ticks(), DateTime::MAX_TICKS);
  EXPECT_EQ(first.AddTicks(-1).Ticks(), 0);
  // The sum itself would overflow a signed 64-bit number, so the room left must be checked without
  // adding first.
  EXPECT_EQ(last.AddTicks(std::numeric_limits<std::int64_t>::max()).Ticks(), DateTime::MAX_TICKS);
  EXPECT_EQ(last.AddTicks(std::numeric_limits<std::int64_t>::min()).Ticks(), 0);
  // 1e300 seconds has no 64-bit integer value; converting such a double unchecked is undefined
  // behaviour.
  EXPECT_EQ(first.AddSeconds(1e300).Ticks(), DateTime::MAX_TICKS);
  EXPECT_EQ(last.AddSeconds(-1e300).Ticks(), 0);
}

TEST(DateTimeTest, AddSecondsRoundsToTicks) {
  const DateTime t = At(2026, 12, 26, 23, 59, 59);
  EXPECT_EQ(t.AddSeconds(1.0), At(2026, 12, 27));
  // A sixtieth of a second is 166,666.67 ticks, which rounds to 166,667; cutting off the fraction
  // would give 166,666.
  EXPECT_EQ(t.AddSeconds(1.0 / 60.0).Ticks() - t.Ticks(), 166'667);
  EXPECT_EQ(t.AddSeconds(-59.0), At(2026, 12, 26, 23, 59, 0));
  // Not a number fails every comparison with a bound, so it needs its own case: the time stays as
  // it was.
  EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()), t);
}

// 0 is Sunday and 6 Saturday. Day 0, 0001-01-01, is a Monday, so the value is (days + 1) mod 7:
// for 2026-12-26, 739,976 mod 7 = 6. The hour 13 shows that the time of day has no effect.
TEST(DateTimeTest, DayOfWeek) {
  struct Row { Civil date; int dayOfWeek; };
  for (const Row row : {Row{{1, 1, 1}, 1}, Row{{1970, 1, 1}, 4}, Row{{2000, 1, 1}, 6}, Row{{2000, 2, 29}, 2},
                        Row{{2026, 12, 26}, 6}, Row{{2026, 12, 27}, 0}, Row{{2026, 12, 28}, 1},
                        Row{{2100, 3, 1}, 1}, Row{{9999, 12, 31}, 5}}) {
    EXPECT_EQ(At(row.date.year, row.date.month, row.date.day, 13).DayOfWeek(), row.dayOfWeek)
        << row.date.year << "-" << row.date.month << "-" << row.date.day;
  }
}

TEST(DateTimeTest, DaysUntilCountsCalendarDays) {
  // A minute before midnight to a minute after: one calendar day.
  EXPECT_EQ(At(2026, 12, 26, 23, 59).DaysUntil(At(2026, 12, 27, 0, 1)), 1);
  EXPECT_EQ(At(2026, 12, 26, 0, 0).DaysUntil(At(2026, 12, 26, 23, 59)), 0);
  // Two minutes back over midnight count as -1: the dates are compared, not the time elapsed.
  EXPECT_EQ(At(2026, 12, 27, 0, 1).DaysUntil(At(2026, 12, 26, 23, 59)), -1);
  EXPECT_EQ(At(2026, 1, 1).DaysUntil(At(2027, 1, 1)), 365);
  EXPECT_EQ(At(1, 1, 1).DaysUntil(At(9999, 12, 31)), 3'652'058);
}

TEST(DateTimeTest, MidnightAndTimeOfDay) {
  const DateTime t = At(2026, 12, 26, 9, 30, 15, 42);
  EXPECT_EQ(t.Midnight(), At(2026, 12, 26));
  EXPECT_EQ(t.TimeOfDayTicks(), (9 * 3600 + 30 * 60 + 15) * DateTime::TICKS_PER_SECOND + 42);
}

// DayKey is the tick count of the day's midnight as text, so all times of one day share a key;
// TickStamp keeps the full count.
TEST(DateTimeTest, DayKeyAndTickStamp) {
  const DateTime t = At(2026, 12, 26, 9, 30, 15, 42);
  EXPECT_EQ(DayKey(t), "639338400000000000");
  EXPECT_EQ(TickStamp(t), std::to_string(t.Ticks()));
  EXPECT_EQ(TickStamp(DateTime{}), "0");  // "never"
  EXPECT_EQ(DayKey(DateTime{}), "0");
}

// An empty value means that the text must be refused.
struct TicksRow {
  const char* text;
  std::optional<std::int64_t> value;
};

class ParseTicksTable : public ::testing::TestWithParam<TicksRow> {};

TEST_P(ParseTicksTable, AcceptsOnlyPlainDecimalsInRange) {
  const TicksRow row = GetParam();
  EXPECT_EQ(ParseTicks(row.text), row.value) << '"' << row.text << '"';
}

// Leading zeros and "-0" are accepted, while signs before other digits, blanks and trailing
// characters are not. Values between MAX_TICKS and the int64 maximum parse as numbers and must
// still fail the range check, separately from those that overflow.
INSTANTIATE_TEST_SUITE_P(
    AcceptAndReject, ParseTicksTable,
    ::testing::Values(TicksRow{"0", 0}, TicksRow{"-0", 0}, TicksRow{"1", 1}, TicksRow{"007", 7},
                    TicksRow{"639338400000000000", 639'338'400'000'000'000},
                    TicksRow{"3155378975999999999", DateTime::MAX_TICKS},  // the max bound
                    TicksRow{"3155378975999999998", DateTime::MAX_TICKS - 1},
                    TicksRow{"3155378976000000000", std::nullopt},  // one beyond
                    TicksRow{"9223372036854775807", std::nullopt},  // int64 max, beyond MAX_TICKS
                    TicksRow{"9223372036854775808", std::nullopt},  // int64 overflow
                    TicksRow{"99999999999999999999999", std::nullopt}, TicksRow{"-1", std::nullopt},
                    TicksRow{"-9223372036854775808", std::nullopt}, TicksRow{"", std::nullopt},
                    TicksRow{"-", std::nullopt}, TicksRow{"+1", std::nullopt}, TicksRow{" 1", std::nullopt},
                    TicksRow{"1 ", std::nullopt}, TicksRow{"1\n", std::nullopt}, TicksRow{"1.0", std::nullopt},
                    TicksRow{"1e3", std::nullopt}, TicksRow{"0x10", std::nullopt}, TicksRow{"abc", std::nullopt},
                    TicksRow{"12/26/2026", std::nullopt}, TicksRow{"--1", std::nullopt}));

// The view ends in the middle of a longer string, with no NUL after it. A parser that relied on
// one would read 1234 instead of 12.
TEST(DateTimeTest, ParseTicksStopsAtTheViewsEnd) {
  const std::string text = "1234";
  EXPECT_EQ(ParseTicks(std::string_view(text).substr(0, 2)), 12);
}

TEST(DateTimeTest, ParseIsoGood) {
  EXPECT_EQ(DateTime::ParseIso("2026-12-26T09:30:00"), At(2026, 12, 26, 9, 30));
  EXPECT_EQ(DateTime::ParseIso("0001-01-01T00:00:00"), DateTime{});
  EXPECT_EQ(DateTime::ParseIso("9999-12-31T23:59:59"), At(9999, 12, 31, 23, 59, 59));
  EXPECT_EQ(DateTime::ParseIso("2024-02-29T12:00:00"), At(2024, 2, 29, 12));
}

// The form is fixed at 19 characters with every separator in place. "+026" has the right length,
// so the digits must be checked one by one: a general number parser might take the sign.
TEST(DateTimeTest, ParseIsoBad) {
  for (const char* text :
       {"", "2026-12-26", "2026-12-26 09:30:00", "2026-12-26T09:30", "2026-12-26T09:30:00Z", "2026-12-26T9:30:00",
        "26-12-26T09:30:00", "2026-13-26T09:30:00", "2026-02-29T09:30:00", "2026-12-32T09:30:00",
        "2026-12-26T24:00:00", "2026-12-26T09:60:00", "2026-12-26T09:30:60", "0000-12-26T09:30:00",
        "2026/12/26T09:30:00", "+026-12-26T09:30:00", "2026-12-26T09:30:0a", " 2026-12-26T09:30:00"}) {
    EXPECT_FALSE(DateTime::ParseIso(text)) << text;
  }
}

// 0999 shows that the year keeps its leading zero; without it the text could not be parsed again.
TEST(DateTimeTest, IsoTextRoundTrip) {
  for (const char* text : {"2026-12-26T09:30:00", "0001-01-01T00:00:00", "0999-03-04T05:06:07", "9999-12-31T23:59:59"}) {
    EXPECT_EQ(DateTime::ParseIso(text)->IsoText(), text);
  }
}

TEST(DateTimeTest, Ordering) {
  EXPECT_LT(At(2026, 12, 26), At(2026, 12, 27));
  EXPECT_EQ(At(2026, 12, 26), At(2026, 12, 26));
  EXPECT_GT(At(2026, 12, 26, 0, 0, 1), At(2026, 12, 26));
}

}  // namespace
}  // namespace tidewell::platform
