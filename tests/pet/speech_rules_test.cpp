// When the daily quote and the habit report are due, and the report's words.
#include "pet/speech_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records.h"
#include "support/memory_log.h"

namespace tidewell {
namespace {

using platform::DateTime;

// The result of FromCivil is dereferenced directly, so `day` has to exist in December. Times fall
// on the half hour.
DateTime At(int day, int hour = 9) { return *DateTime::FromCivil(2026, 12, day, hour, 30); }

TEST(SpeechRulesTest, TheQuoteIsDueOncePerCalendarDay) {
  struct Case {
    std::string saved;
    bool due;
  };
  const DateTime now = At(26);
  // The saved stamp is compared by its calendar day, for equality: 23:30 on the 26th counts as
  // today although it is later than `now`, while tomorrow's key makes the quote due. Text that is
  // no valid stamp counts as never shown.
  for (const Case& c : {Case{"0", true}, Case{platform::DayKey(At(25)), true}, Case{platform::DayKey(At(26)), false},
                        Case{platform::TickStamp(At(26, 23)), false}, Case{platform::DayKey(At(27)), true},
                        Case{"yesterday", true}, Case{"", true}, Case{"-5", true}})
    EXPECT_EQ(DailyQuoteDue(c.saved, now), c.due) << c.saved;
}

TEST(SpeechRulesTest, TheReportStampCountsFromItsDayAndNeverFromTheFuture) {
  const DateTime now = At(26);
  EXPECT_EQ(LastReportDay("0", now), std::nullopt);
  EXPECT_EQ(LastReportDay("garbage", now), std::nullopt);
  EXPECT_EQ(LastReportDay(platform::TickStamp(At(27)), now), std::nullopt);
  // The time of day is dropped: 18:30 on the 24th becomes the start of the 24th.
  EXPECT_EQ(LastReportDay(platform::TickStamp(At(24, 18)), now), At(24).Midnight());
}

HabitItem Habit(std::string name, std::vector<DateTime> days) {
  HabitItem habit;
  habit.name = std::move(name);
  for (const DateTime& day : days) habit.completeHistory.push_back(platform::DayKey(day));
  return habit;
}

TEST(SpeechRulesTest, TheReportPraisesTheMostDoneAndNudgesTheLeastDone) {
  platform::MemoryLog log;
  const DateTime since = At(20).Midnight();
  struct Case {
    std::vector<HabitItem> habits;
    std::string text;
  };
  // The first case has counts of 3, 1 and 0. The highest is praised, the lowest is nudged, and one
  // in between is named as progress if it was done at least once: C in the tie case has 0 and is
  // left out.
  const std::vector<Case> cases{
      {{Habit("Read", {At(20), At(21), At(22)}), Habit("Run", {At(23)}), Habit("Yoga", {})},
       "Excellent job doing read! You made progress with run. Let's do yoga next!"},
      {{Habit("Read", {})}, "Let's do read next!"},
      {{}, ""},
      // Ties keep the list's order: the earlier one first, the later one last.
      {{Habit("A", {At(21)}), Habit("B", {At(22)}), Habit("C", {}), Habit("D", {})},
       "Excellent job doing a! You made progress with b. Let's do d next!"},
      // A day before the last report never counts, the report's own day does.
      {{Habit("Walk", {At(19), At(19)}), Habit("Stretch", {At(20)})},
       "Excellent job doing stretch! Let's do walk next!"},
  };
  for (const Case& c : cases) EXPECT_EQ(HabitReportText(c.habits, since, log), c.text);
}

TEST(SpeechRulesTest, UnreadableCompletionsAreLoggedAndSkipped) {
  platform::MemoryLog log;
  HabitItem habit = Habit("Read", {At(21)});
  habit.completeHistory.push_back("12/21/2026");
  // The unreadable entry adds nothing, which leaves a count of 1. A lone habit is both the most
  // and the least done, so it is praised and nudged.
  EXPECT_EQ(HabitReportText({habit}, At(20).Midnight(), log), "Excellent job doing read! Let's do read next!");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0], "show habit report datetime parse catched");
}

}  // namespace
}  // namespace tidewell
