/*
 * Checks the monthly statistics in two layers. The plain rules come first, without a scene: a
 * month becomes a grid of week rows, and habits and moods are summarised against that grid into
 * ratios, crowns and calendar cells. The panel tests then launch a save and read the same results
 * from texts, bars and crowns. Dates are fixed, so every expected figure can be worked out by hand
 * from the calendar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/records.h"
#include "habits/stats.h"
#include "habits/stats_rules.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using platform::DateTime;

// The result of FromCivil is dereferenced without a check, so only dates that exist may be passed.
std::string Key(int year, int month, int day) { return platform::DayKey(*DateTime::FromCivil(year, month, day)); }

// Fills only the goal and the history, the two fields these cases vary, and leaves the others at
// their defaults.
HabitItem Habit(int goal, std::vector<std::string> history) {
  HabitItem habit;
  habit.goalPerWeek = goal;
  habit.completeHistory.assign(history.begin(), history.end());
  return habit;
}

// The rows are the days before the 1st in its week plus the days of the month, divided by 7 and
// rounded up. August 2026 from Sunday has 6 + 31 = 37, so 6 rows; December has 2 + 31 = 33, so 5.
TEST(MonthGridTest, RowsReachTheLastDayOfTheMonth) {
  struct Case {
    int year, month, weekPreference, rows;
    platform::CivilDate gridStart;
  };
  const Case cases[] = {
      {2026, 2, 0, 4, {2026, 2, 1}},    // 28 days from a Sunday
      {2026, 2, 1, 5, {2026, 1, 26}},   // the same February from Monday
      {2026, 8, 0, 6, {2026, 7, 26}},   // 31 days from a Saturday
      {2026, 12, 0, 5, {2026, 11, 29}},
      {2027, 1, 1, 5, {2026, 12, 28}},  // row 0 begins in the year before
  };
  for (const Case& c : cases) {
    const stats::MonthGrid grid = stats::BuildMonthGrid(c.year, c.month, c.weekPreference);
    EXPECT_EQ(grid.rows, c.rows) << c.year << "-" << c.month << " from " << c.weekPreference;
    EXPECT_EQ(grid.gridStart.Date(), c.gridStart) << c.year << "-" << c.month << " from " << c.weekPreference;
  }
}

TEST(HabitMonthTest, CompletionsAndTheGoalRatioOfAFixtureMonth) {
  // February 2026 from Sunday: four rows, 1-7, 8-14, 15-21, 22-28.
  const stats::MonthGrid february = stats::BuildMonthGrid(2026, 2, 0);
  struct Case {
    const char* name;
    HabitItem habit;
    int monthly, lifetime;
    float ratio;
    std::string percent;
  };
  // Each row gives its days divided by the goal, at most 1, and the ratio is the mean over the
  // rows. In the first case the row of the 15th has four days for a goal of three and still counts
  // as 1. Two of three days in one row of four give 2 / 3 / 4 = 0.1667, shown as 16% because the
  // text cuts off instead of rounding. A goal of zero or less gives 0.
  const Case cases[] = {
      {"threeDaysEveryRow",
       Habit(3, {Key(2026, 2, 1), Key(2026, 2, 2), Key(2026, 2, 3), Key(2026, 2, 8), Key(2026, 2, 9),
                 Key(2026, 2, 10), Key(2026, 2, 15), Key(2026, 2, 16), Key(2026, 2, 17), Key(2026, 2, 18),
                 Key(2026, 2, 22), Key(2026, 2, 23), Key(2026, 2, 24)}),
       13, 13, 1.0f, "100%"},
      {"twoOfThreeInOneRow", Habit(3, {Key(2026, 2, 1), Key(2026, 2, 2)}), 2, 2, 2.0f / 3 / 4, "16%"},
      {"aDayTwiceCountsOnceForItsRow", Habit(1, {Key(2026, 2, 4), Key(2026, 2, 4), Key(2026, 1, 4)}), 2, 3, 0.25f,
       "25%"},
      {"goalZero", Habit(0, {Key(2026, 2, 4)}), 1, 1, 0.0f, "0%"},
      {"goalBelowZero", Habit(-2, {Key(2026, 2, 4)}), 1, 1, 0.0f, "0%"},
      {"unreadableEntriesLeftOut", Habit(7, {"soon", Key(2026, 2, 4), "12/02/2026"}), 1, 3, 1.0f / 7 / 4, "3%"},
  };
  for (const Case& c : cases) {
    const stats::HabitMonth month = stats::SummariseHabit(c.habit, february);
    EXPECT_EQ(month.monthlyCompletions, c.monthly) << c.name;
    // The lifetime figure is the number of entries, repeated and unreadable ones included, while
    // the monthly figure needs a date that can be read and lies in the month.
    EXPECT_EQ(month.lifetimeCompletions, c.lifetime) << c.name;
    EXPECT_FLOAT_EQ(month.ratio, c.ratio) << c.name;
    EXPECT_EQ(stats::PercentText(month.ratio), c.percent) << c.name;
  }
}

TEST(HabitMonthTest, ADayOfThePreviousMonthInRowZeroCountsForTheRowOnly) {
  // December 2026 from Sunday begins on 29 November.
  const stats::MonthGrid december = stats::BuildMonthGrid(2026, 12, 0);
  // 30 November lies in row 0, which runs from 29 November to 5 December. It fills that row's goal
  // of 1, so the ratio is 1 / 5 although the month itself has no completion.
  const stats::HabitMonth month = stats::SummariseHabit(Habit(1, {Key(2026, 11, 30)}), december);
  EXPECT_EQ(month.monthlyCompletions, 0);
  EXPECT_FLOAT_EQ(month.ratio, 1.0f / 5);
}

TEST(CrownsTest, BestRatiosFirstTiesInListOrderNothingAtZero) {
  // The result holds list positions, best first, and has three places. The two habits at 0.5
  // compete for the last one and the earlier, index 0, gets it.
  EXPECT_EQ(stats::CrownedHabits({0.5f, 0.9f, 0.5f, 0.0f, 0.7f}), (std::vector<std::size_t>{1, 4, 0}));
  EXPECT_EQ(stats::CrownedHabits({0.0f, 0.3f}), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(stats::CrownedHabits({0.0f, 0.0f}).empty());
}

TEST(MoodCalendarTest, CellsUpToTodayAndTheirTopMoods) {
  // The time of day is set on purpose: the cell of the 26th must count as reached at 9:30, not
  // only once the day is over.
  const DateTime today = *DateTime::FromCivil(2026, 12, 26, 9, 30);
  const stats::MonthGrid december = stats::BuildMonthGrid(2026, 12, 0);
  const auto empty = stats::BuildMoodCalendar({}, december, today);
  EXPECT_EQ(empty.cells[0][0], "okay") << "29 November, dimmed, still shows";
  // Row 3, column 6 is 27 days after 29 November, which is 26 December. With no mood entered, days
  // up to today read as okay and later ones stay blank.
  EXPECT_EQ(empty.cells[3][6], "okay") << "today";
  EXPECT_EQ(empty.cells[4][0], "") << "tomorrow";
  EXPECT_EQ(empty.topMoods, (std::vector<std::string_view>{"okay"}));

  const std::int64_t d20 = DateTime::FromCivil(2026, 12, 20)->Ticks();
  const std::int64_t d21 = DateTime::FromCivil(2026, 12, 21)->Ticks();
  // The days without an entry make okay the most frequent mood. Good and bad have one day each,
  // and good comes first although bad is earlier both in the list and in time. The unknown mood,
  // one tick after good on the same day, neither appears nor displaces it.
  const std::vector<MoodItem> tie = {{"bad", d20, ""}, {"good", d21, ""}, {"unknown", d21 + 1, ""}};
  EXPECT_EQ(stats::BuildMoodCalendar(tie, december, today).topMoods,
            (std::vector<std::string_view>{"okay", "good", "bad"}));

  // The whole grid of February 2027 lies after today, so there are no default moods to count and
  // no top mood.
  const auto later = stats::BuildMoodCalendar({}, stats::BuildMonthGrid(2027, 2, 0), today);
  EXPECT_EQ(later.cells[0][0], "");
  EXPECT_TRUE(later.topMoods.empty());
}

TEST(PagingTest, MonthsPageAcrossYearsWithinTheData) {
  const DateTime now = *DateTime::FromCivil(2026, 12, 26, 9, 30);
  // The unreadable entry must not disturb the search for the first year, which comes from June
  // 2025.
  const std::vector<HabitItem> habits = {Habit(3, {Key(2025, 6, 3), "soon"})};
  const stats::PagingBounds bounds = stats::Bounds(habits, {}, now);
  EXPECT_EQ(bounds.firstYear, 2025);
  // The third argument is the direction, true for the next month and false for the one before.
  EXPECT_EQ(stats::PageMonth(2026, 1, false, bounds), (std::pair{2025, 12}));
  EXPECT_EQ(stats::PageMonth(2025, 12, true, bounds), (std::pair{2026, 1}));
  EXPECT_EQ(stats::PageMonth(2026, 12, true, bounds), (std::pair{2026, 12})) << "no month after this one";
  // January 2025 is kept as a page although the data begin in June, since the lower bound is a
  // year and not a month.
  EXPECT_EQ(stats::PageMonth(2025, 1, false, bounds), (std::pair{2025, 1})) << "no year without data";
  const std::vector<MoodItem> moods = {{"good", DateTime::FromCivil(2023, 3, 1)->Ticks(), ""}};
  // The earliest year of habits and moods together counts. With neither, as in the next check, it
  // is the current year.
  EXPECT_EQ(stats::Bounds(habits, moods, now).firstYear, 2023);
  EXPECT_EQ(stats::Bounds({}, {}, now).firstYear, 2026);
}

class StatsPanelTest : public AppFixture {
 protected:
  platform::GameObject& Panel() { return Scene().Find("Canvas/Stats"); }
  platform::GameObject& Row(int k) { return Panel().Find("HabitStats/scrollable/container/" + std::to_string(k)); }
  std::string TextAt(platform::GameObject& object, std::string_view path) {
    return object.Find(path).Get<platform::Text>().text;
  }
  // Place 0 is the best of the three crowns. Each row carries all three objects and shows at most
  // the one it has won.
  bool Crown(int k, int place) { return Row(k).Find("crowns/" + std::to_string(place)).ActiveSelf(); }
};

TEST_F(StatsPanelTest, TheHabitViewOfAMonthWithItsCrowns) {
  // Three quoted entries: two in December, both in the first row, and one in November that adds
  // only to the lifetime count.
  const std::string everyDay = fmt::format(R"("{}","{}","{}")", Key(2026, 12, 1), Key(2026, 12, 2), Key(2026, 11, 3));
  Launch(fmt::format(
      R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"habitList":[)"
      R"({{"name":"Read","goalPerWeek":1,"priority":"low","completeHistory":[{}]}},)"
      R"({{"name":"Run","goalPerWeek":0,"priority":"low","completeHistory":["{}"]}},)"
      R"({{"name":"Yoga","goalPerWeek":7,"priority":"low","completeHistory":["{}","{}"]}}]}})",
      everyDay, Key(2026, 12, 5), Key(2026, 12, 7), Key(2026, 12, 8)));
  Panel().SetActive(true);
  Frame();
  EXPECT_EQ(TextAt(Panel(), "date"), "December 2026");
  EXPECT_TRUE(Panel().Find("HabitStats").ActiveSelf());
  EXPECT_EQ(TextAt(Row(0), "habitname"), "Read");
  EXPECT_EQ(TextAt(Row(0), "monthlycompletions"), "2");
  EXPECT_EQ(TextAt(Row(0), "lifetimecompletions"), "3");
  EXPECT_EQ(TextAt(Row(0), "monthlygoalpercbar/text"), "20%");  // one of five rows
  EXPECT_EQ(TextAt(Row(1), "monthlygoalpercbar/text"), "0%");
  EXPECT_EQ(Row(1).Find("monthlygoalpercbar/fill").Get<platform::RectTransform>().size.x, 0.0f);
  // 7 and 8 December fall in the same row, so the ratio is 2 / 7 / 5 = 0.057, cut to 5%.
  EXPECT_EQ(TextAt(Row(2), "monthlygoalpercbar/text"), "5%");
  EXPECT_EQ(Row(0).Find("monthlygoalpercbar/fill").Get<platform::Image>().color.ToHex(), "FFAC77FF");
  EXPECT_TRUE(Crown(0, 0));
  EXPECT_TRUE(Crown(2, 1));
  // Run has a completion but a goal of 0, so its ratio is 0 and it wins no crown, even with the
  // third place free.
  EXPECT_FALSE(Crown(1, 0) || Crown(1, 1) || Crown(1, 2));
  EXPECT_FALSE(Crown(0, 1) || Crown(2, 0) || Crown(0, 2) || Crown(2, 2));

  Panel().Find("PrevMonth").Get<platform::Button>().Click();
  Frame();
  EXPECT_EQ(TextAt(Panel(), "date"), "November 2026");
  EXPECT_EQ(TextAt(Row(0), "monthlycompletions"), "1");
  EXPECT_EQ(TextAt(Row(2), "monthlygoalpercbar/text"), "0%");
  EXPECT_TRUE(Crown(0, 0));
  // Yoga has nothing in November, so the crowns must be worked out again for the month shown and
  // not kept from December.
  EXPECT_FALSE(Crown(2, 1));
  Panel().Find("NextMonth").Get<platform::Button>().Click();
  // The first click returns to December and the second must do nothing, because the fixture's day
  // lies in that month.
  Panel().Find("NextMonth").Get<platform::Button>().Click();
  EXPECT_EQ(TextAt(Panel(), "date"), "December 2026");
}

TEST_F(StatsPanelTest, TheMoodCalendarShowsTheMonthsDays) {
  // The saved view opens the calendar without a press, and preference 1 selects the Monday-first
  // header and grid.
  Launch(R"({"announcement":45,"askedBunnyName":true,"finishedTutorial":true,"statsView":"moods","weekPreference":1})");
  Panel().SetActive(true);
  Frame();
  platform::GameObject& calendar = Panel().Find("MoodCalendar");
  EXPECT_TRUE(calendar.ActiveSelf());
  EXPECT_TRUE(calendar.Find("MonToSun").ActiveSelf());
  EXPECT_FALSE(calendar.Find("SunToSat").ActiveSelf());
  // Monday first: December 2026 begins on Monday 30 November.
  auto& first = calendar.Find("Week0/0").Get<platform::Text>();
  EXPECT_EQ(first.text, "30");
  // The lower alpha marks a day outside the month shown.
  EXPECT_EQ(first.color.a, 70);
  // Row 3, column 5 is 26 days after 30 November, so this is the fixture's today, which has a
  // colour of its own.
  auto& today = calendar.Find("Week3/5").Get<platform::Text>();
  EXPECT_EQ(today.text, "26");
  EXPECT_EQ(today.color.ToHex(), "F8978AFF");
  EXPECT_TRUE(calendar.Find("Week3/moods5/okay").ActiveSelf());
  EXPECT_TRUE(calendar.Find("Week3/moods5").Get<platform::Button>().interactable);
  // The next cell is tomorrow: no mood is shown and its button cannot be pressed.
  EXPECT_FALSE(calendar.Find("Week3/moods6/okay").ActiveSelf());
  EXPECT_FALSE(calendar.Find("Week3/moods6").Get<platform::Button>().interactable);
  EXPECT_TRUE(calendar.Find("TopMoods1/okay").ActiveSelf());
  // With no moods entered, okay is the only top mood, so the second place has to hide all its
  // icons.
  for (const auto& child : calendar.Find("TopMoods2").Children()) EXPECT_FALSE(child->ActiveSelf());
  EXPECT_TRUE(calendar.Find("MoodCalendarTip").ActiveSelf());
}

}  // namespace
}  // namespace tidewell::testing
