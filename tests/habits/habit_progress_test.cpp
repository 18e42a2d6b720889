/*
 * Checks how a habit's stored day texts become week counts, best streaks, checklist columns, goal
 * ratios and tints. Most tests push a table of labelled cases through one function, with the label
 * telling which case failed. The two cache tests instead change a history under a HistoryDaysCache
 * and require the same answers as an uncached reading. The week-based checks share the constant
 * WEEK, so column 0 is Sunday 20 December and column 6 Saturday 26.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "habits/habit_progress.h"

namespace tidewell::habits {
namespace {

using platform::DateTime;

// The result of FromCivil is dereferenced unchecked, so pass only dates that exist in the
// calendar.
std::string Key(int year, int month, int day) { return platform::DayKey(*DateTime::FromCivil(year, month, day)); }

// A moment inside the day, as some older saves hold it.
std::string Moment(int year, int month, int day) {
  return platform::TickStamp(*DateTime::FromCivil(year, month, day, 18, 45));
}

// The callback captures this, so the collector must stay alive and in place for as long as the
// callback can be called.
struct Unreadable {
  std::vector<std::string> reasons;
  UnreadableEntry Callback() {
    return [this](const std::string& reason) { reasons.push_back(reason); };
  }
};

// The week of Sunday 20 to Saturday 26 December 2026.
const WeekModel WEEK = BuildWeekModel(*DateTime::FromCivil(2026, 12, 26, 9), *DateTime::FromCivil(2026, 12, 26, 9), 0);

TEST(HabitProgressTest, WeekCountTakesEachDayOnceAndOnlyExactKeys) {
  struct Case {
    const char* label;
    History history;
    int count;
  };
  // The 20th and 26th are the first and last day of the week and both count, while the 19th and
  // 27th lie one day outside and do not.
  const Case cases[] = {
      {"empty", {}, 0},
      {"two days", {Key(2026, 12, 20), Key(2026, 12, 26)}, 2},
      {"a day twice", {Key(2026, 12, 22), Key(2026, 12, 22), Key(2026, 12, 23)}, 2},
      {"days of other weeks", {Key(2026, 12, 19), Key(2026, 12, 27)}, 0},
      {"a moment, not a key", {Moment(2026, 12, 22)}, 0},
      {"garbage", {"yesterday", ""}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekCount(c.history, WEEK), c.count) << c.label;
}

TEST(HabitProgressTest, BestStreakIsTheLongestRunOfCalendarDays) {
  struct Case {
    const char* label;
    History history;
    int streak;
  };
  // With a duplicate, 1, 2, 2, 3 splits into the runs 1-2 and 2-3, so the best is 2. The moment on
  // the 2nd splits its list the same way, but there the second run is 2-3-4, giving 3. The
  // unsorted list holds the runs 1-2 and 8-9-10.
  const Case cases[] = {
      {"empty", {}, 0},
      {"one day", {Key(2026, 12, 1)}, 1},
      {"a duplicate ends a run", {Key(2026, 12, 1), Key(2026, 12, 2), Key(2026, 12, 2), Key(2026, 12, 3)}, 2},
      {"a moment and a key of one day", {Key(2026, 12, 1), Moment(2026, 12, 2), Key(2026, 12, 2), Key(2026, 12, 3), Key(2026, 12, 4)}, 3},
      {"unsorted, with a gap", {Key(2026, 12, 9), Key(2026, 12, 1), Key(2026, 12, 8), Key(2026, 12, 2), Key(2026, 12, 10)}, 3},
      {"across a month and a year end", {Key(2026, 12, 30), Key(2026, 12, 31), Key(2027, 1, 1), Key(2027, 1, 2)}, 4},
      {"moments count by their date", {Moment(2026, 12, 1), Key(2026, 12, 2)}, 2},
      {"unreadable entries are skipped", {Key(2026, 12, 1), "not a day", Key(2026, 12, 2)}, 2},
  };
  for (const Case& c : cases) {
    Unreadable unreadable;
    EXPECT_EQ(BestStreak(c.history, unreadable.Callback()), c.streak) << c.label;
  }
  // A new collector, so that only this call is counted: "12x" and "-5" are reported, the key
  // between them is not.
  Unreadable unreadable;
  BestStreak({"12x", Key(2026, 12, 1), "-5"}, unreadable.Callback());
  EXPECT_EQ(unreadable.reasons.size(), 2u);
}

TEST(HabitProgressTest, CompletedColumnsMatchDatesOfTheWeek) {
  Unreadable unreadable;
  // The 20th lands in column 0 and the moment on the 23rd in column 3. The 27th and 19th read well
  // but fall outside the week, so they mark nothing and are not reported either.
  const auto completed = CompletedColumns(
      {Key(2026, 12, 20), Moment(2026, 12, 23), Key(2026, 12, 27), "broken", Key(2026, 12, 19)}, WEEK,
      unreadable.Callback());
  EXPECT_EQ(completed, (std::array<bool, DAYS_PER_WEEK>{true, false, false, true, false, false, false}));
  ASSERT_EQ(unreadable.reasons.size(), 1u);
  EXPECT_NE(unreadable.reasons[0].find("broken"), std::string::npos);
}

// A cached history must follow every change of its text, an entry changed in
// place included, and never show the days of an earlier text.
TEST(HabitProgressTest, CachedDaysFollowEveryChangeOfTheHistory) {
  struct Step {
    const char* label;
    void (*change)(History&);
    int weekCount;
    int streak;
    std::size_t unreadable;
  };
  // The steps build on each other. After the in-place change the history is 20, 25, 22: three days
  // in the week but no two adjacent, so the streak drops to 1. The shortened entry still reads,
  // hence one unreadable entry and not two, but its day is outside the week and the count falls to
  // 1.
  const Step steps[] = {
      {"first read", [](History&) {}, 2, 2, 0},
      {"read again unchanged", [](History&) {}, 2, 2, 0},
      {"a day appended", [](History& h) { h.push_back(Key(2026, 12, 22)); }, 3, 3, 0},
      {"an entry changed in place", [](History& h) { h[1] = Key(2026, 12, 25); }, 3, 1, 0},
      {"an entry made unreadable", [](History& h) { h[0] = "broken"; }, 2, 1, 1},
      {"an entry shortened to a prefix", [](History& h) { h[2] = h[2].View().substr(0, 5); }, 1, 1, 1},
      {"emptied", [](History& h) { h.clear(); }, 0, 0, 0},
  };
  History history = {Key(2026, 12, 20), Key(2026, 12, 21)};
  // One cache serves the whole sequence; a new one in each step would have no earlier days to show
  // by mistake.
  HistoryDaysCache cache;
  for (const Step& step : steps) {
    step.change(history);
    const HistoryDays& days = cache.For(history);
    EXPECT_EQ(days.WeekCount(WEEK), step.weekCount) << step.label;
    EXPECT_EQ(days.BestStreak(), step.streak) << step.label;
    EXPECT_EQ(days.UnreadableReasons().size(), step.unreadable) << step.label;
    EXPECT_EQ(days.CompletedColumns(WEEK), CompletedColumns(history, WEEK, [](const std::string&) {})) << step.label;
  }
}

// An entry changed in place to another of its length, at any one byte, short
// entries included: the cache reads it again.
TEST(HabitProgressTest, CachedDaysSeeASameLengthChangeAtAnyByte) {
  for (const std::string& entry : {Key(2026, 12, 21), std::string("broken")}) {
    for (std::size_t at = 0; at < entry.size(); ++at) {
      History history = {Key(2026, 12, 20), entry, Key(2026, 12, 22)};
      HistoryDaysCache cache;
      // Fills the cache with the old text. Without this call the later one would be a first read
      // and would prove nothing about noticing a change.
      cache.For(history);
      std::string changed = entry;
      // The new byte differs whatever stood there, since a 7 becomes an 8: "broken" at position 0
      // turns into "7roken", the same length.
      changed[at] = changed[at] == '7' ? '8' : '7';
      history[1] = changed;
      const HistoryDays& cached = cache.For(history);
      const HistoryDays fresh(history);
      EXPECT_EQ(cached.WeekCount(WEEK), fresh.WeekCount(WEEK)) << changed;
      EXPECT_EQ(cached.BestStreak(), fresh.BestStreak()) << changed;
      EXPECT_EQ(cached.CompletedColumns(WEEK), fresh.CompletedColumns(WEEK)) << changed;
      EXPECT_EQ(cached.UnreadableReasons(), fresh.UnreadableReasons()) << changed;
    }
  }
}

TEST(HabitProgressTest, RatioPicksTheColourBand) {
  struct Case {
    int count;
    int goal;
    float ratio;
    std::string_view band;
  };
  // A band includes its lower edge: 1/5 is already in the second band, while 1/7, about 0.14,
  // stays in the first. 2/3 shares the band of 3/5, and 6/5 is capped at 1.
  const Case cases[] = {
      {0, 5, 0.0f, "FF6069"}, {1, 5, 0.2f, "FFAC77"}, {2, 5, 0.4f, "FFE583"}, {3, 5, 0.6f, "BFFF77"},
      {4, 5, 0.8f, "58FF61"}, {5, 5, 1.0f, "75FFF7"}, {6, 5, 1.0f, "75FFF7"}, {1, 7, 1.0f / 7, "FF6069"},
      {2, 3, 2.0f / 3, "BFFF77"},
      // Goals below 1 from imported data count as 1: no division by zero.
      {0, 0, 0.0f, "FF6069"}, {1, 0, 1.0f, "75FFF7"}, {1, -3, 1.0f, "75FFF7"},
  };
  for (const Case& c : cases) {
    // The band is looked up from the computed ratio, not from the table's, so float rounding at an
    // edge such as 3/5 is covered too.
    const float ratio = GoalRatio(c.count, c.goal);
    EXPECT_FLOAT_EQ(ratio, c.ratio) << c.count << "/" << c.goal;
    EXPECT_EQ(GoalBandHex(ratio), c.band) << c.count << "/" << c.goal;
  }
}

TEST(HabitProgressTest, PriorityTints) {
  EXPECT_EQ(PriorityTint("high"), (platform::Color{219, 0, 0, 255}));
  EXPECT_EQ(PriorityTint("medium"), (platform::Color{255, 165, 0, 255}));
  EXPECT_EQ(PriorityTint("low"), (platform::Color{239, 239, 0, 255}));
  // Names match by exact case, and an unknown one gives no tint rather than a default colour.
  EXPECT_EQ(PriorityTint("High"), std::nullopt);
  EXPECT_EQ(PriorityTint(""), std::nullopt);
}

}  // namespace
}  // namespace tidewell::habits
