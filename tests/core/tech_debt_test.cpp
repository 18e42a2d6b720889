/*
 * Feeds RunTechDebt records whose dates are still in old text forms and compares both the
 * rewritten fields and the log lines it leaves. Most tests share a fixture holding one culture,
 * one log and one State: a test fills the state, calls Run() once, then reads the same state back.
 * Habit histories and note dates are expected to end up as day keys, which drop the time, while
 * the saved timestamps end up as tick stamps, which keep it. Expected values are built by the
 * small helpers at the top. The culture tests build their own State and log, because there the
 * culture varies from case to case.
 */
#include "core/tech_debt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/icu_culture.h"
#include "support/memory_log.h"

namespace tidewell {
namespace {

using platform::DateTime;
using platform::IcuCulture;
using platform::MemoryLog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The result of FromCivil is dereferenced unchecked, so pass only dates that exist in the
// calendar. Expected keys come from the platform's own formatter, which keeps the tests free of
// its exact output form.
std::string Key(int year, int month, int day) { return platform::DayKey(*DateTime::FromCivil(year, month, day)); }

// Takes the hour on the 24-hour clock: the old text "9:30:15 p.m." is matched by hour 21, minute
// 30, second 15.
std::string Stamp(int year, int month, int day, int hour, int minute, int second) {
  return platform::TickStamp(*DateTime::FromCivil(year, month, day, hour, minute, second));
}

// Has to match character for character, quotes and final stop included, since most of the log
// checks compare whole lines.
std::string NotADate(const std::string& text) { return "String '" + text + "' was not recognized as a valid DateTime."; }

// GoogleTest constructs a new fixture object for each test, so neither state nor log entries carry
// over from one test or parameter to the next.
class TechDebtTest : public ::testing::Test {
 protected:
  void Run() { RunTechDebt(state, culture, log); }

  // Month comes first in this culture, so "12/26/2020" is 26 December. The same digits with the
  // day in front are unreadable here, which the device culture test at the end relies on.
  IcuCulture culture{"en-US"};
  MemoryLog log;
  State state;
};

// A default State must already be in the new form. Tests that change one member and then expect an
// exact log depend on this, because any default value that needed migrating would add lines of its
// own.
TEST_F(TechDebtTest, FreshRecordIsLeftAsItIsAndNothingIsLogged) {
  Run();

  EXPECT_EQ(state, State{});
  EXPECT_THAT(log.Entries(), IsEmpty());
}

// Histories of consecutive habits: before, after, and the log.
struct HistoryCase {
  std::string name;
  // One inner list per habit, in habit order; an empty inner list is a habit without any completed
  // day.
  std::vector<std::vector<std::string>> before;
  std::vector<std::vector<std::string>> after;
  // The whole expected log in order, so an empty list demands that nothing is logged.
  std::vector<std::string> log;
};

// The parameter comes in through WithParamInterface because TechDebtTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class CompleteHistoryTest : public TechDebtTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(CompleteHistoryTest, ConvertsOldTextsToDayKeys) {
  // A default State already contains a habit, as other tests use habitList[0] without adding one.
  // Without the clear, that habit would stand in front and shift every comparison by one.
  state.habitList.clear();
  for (const auto& history : GetParam().before) {
    state.habitList.emplace_back();
    state.habitList.back().completeHistory.assign(history.begin(), history.end());
  }

  Run();

  // Copied back into plain vectors so that the result has the same type as the expected lists and
  // a mismatch prints all habits at once.
  std::vector<std::vector<std::string>> after;
  for (const HabitItem& habit : state.habitList)
    after.emplace_back(habit.completeHistory.begin(), habit.completeHistory.end());
  EXPECT_EQ(after, GetParam().after);
  EXPECT_THAT(log.Entries(), ElementsAreArray(GetParam().log));
}

// Expected once per run, however many habits are converted: the first case below converts two
// habits and still logs a single line.
const std::string DETECTED = "TECH DEBT: completeHistory tech debt detected";
// Followed by the message for the first text that failed and, when more entries were left alone,
// by their number.
const std::string HISTORY_FAILED = "Complete history tech debt failed: ";

// What starts a conversion is a first entry that is not a day key. In the second case both habits
// begin with a key, so the old text behind one of them stays; in the third, the second habit's old
// first entry is enough. Failures are summed over all habits: "someday" stands three times in the
// last case, so one is quoted and "2 more" are counted. In the case before it, "someday" is quoted
// and "-1" is the "1 more".
INSTANTIATE_TEST_SUITE_P(
    Histories, CompleteHistoryTest,
    ::testing::Values(
        HistoryCase{"OldFirstEntryConvertsEveryHabit",
                    {{"12/26/2020 9:30:00 a.m.", "12/27/2020 11:00:00 p.m."}, {}, {"1/5/2021 7:00:00 AM"}},
                    {{Key(2020, 12, 26), Key(2020, 12, 27)}, {}, {Key(2021, 1, 5)}},
                    {DETECTED}},
        HistoryCase{"DayKeyFirstEntriesConvertNothing",
                    {{Key(2020, 12, 26), "12/27/2020 11:00:00 PM"}, {Key(2021, 1, 5)}},
                    {{Key(2020, 12, 26), "12/27/2020 11:00:00 PM"}, {Key(2021, 1, 5)}},
                    {}},
        HistoryCase{"HalfConvertedHistoryIsFinished",
                    {{Key(2020, 12, 26), Key(2020, 12, 27)}, {"12/28/2020 8:00:00 PM", Key(2020, 12, 29)}},
                    {{Key(2020, 12, 26), Key(2020, 12, 27)}, {Key(2020, 12, 28), Key(2020, 12, 29)}},
                    {DETECTED}},
        HistoryCase{"BadEntryIsKeptAndTheRestConverted",
                    {{"12/26/2020 9:30:00 AM", Key(2020, 12, 27), "someday", "-1", "12/28/2020 1:00:00 p.m."}},
                    {{Key(2020, 12, 26), Key(2020, 12, 27), "someday", "-1", Key(2020, 12, 28)}},
                    {DETECTED, HISTORY_FAILED + NotADate("someday") + " (1 more left as it was)"}},
        HistoryCase{"ABadTextIsLoggedOnceNotPerEntry",
                    {{"someday", "someday", "12/28/2020 1:00:00 p.m."}, {"someday"}},
                    {{"someday", "someday", Key(2020, 12, 28)}, {"someday"}},
                    {DETECTED, HISTORY_FAILED + NotADate("someday") + " (2 more left as they were)"}}),
    [](const auto& info) { return info.param.name; });

struct NoteCase {
  std::string name;
  std::vector<std::string> before;
  std::vector<std::string> after;
  std::vector<std::string> log;
};

class NoteDateTest : public TechDebtTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(NoteDateTest, EmptyDatesBecomeZeroAndOldTextsDayKeys) {
  // Each note text is derived from the date as it was before the run, which lets the last check
  // tell whether a note was altered or moved.
  for (const std::string& date : GetParam().before) state.notes.push_back({date, "note of " + date});

  Run();

  std::vector<std::string> after;
  for (const NoteItem& note : state.notes) after.push_back(note.date);
  EXPECT_EQ(after, GetParam().after);
  EXPECT_THAT(log.Entries(), ElementsAreArray(GetParam().log));
  // The text must survive even where its date was rewritten: the note that began with the date
  // "12/26/2020" still reads "note of 12/26/2020".
  for (std::size_t i = 0; i < state.notes.size(); ++i) EXPECT_EQ(state.notes[i].note, "note of " + GetParam().before[i]);
}

// Logged for each empty date, so two empty dates give two lines, whereas the line below appears
// once for the whole list.
const std::string NOTE_EMPTY = "TECH DEBT: NoteItem Date empty string detected, setting to 0";
const std::string NOTE_DETECTED = "TECH DEBT: NoteItem Date tech debt detected";

// In the second case the empty date is last in the list, yet its line comes first: empty dates are
// dealt with before old texts are converted. The first case shows that a filled-in "0" does not
// itself count as an old text. A date without a time, "12/26/2020" in the third, converts as well,
// and the bad one after it does not keep the next from converting.
INSTANTIATE_TEST_SUITE_P(Notes, NoteDateTest,
                         ::testing::Values(NoteCase{"EmptyDatesAloneConvertNothing",
                                                    {"", Key(2020, 12, 26), ""},
                                                    {"0", Key(2020, 12, 26), "0"},
                                                    {NOTE_EMPTY, NOTE_EMPTY}},
                                           NoteCase{"OldTextAfterAnEmptyDate",
                                                    {Key(2020, 12, 25), "12/26/2020 9:30:00 p.m.", ""},
                                                    {Key(2020, 12, 25), Key(2020, 12, 26), "0"},
                                                    {NOTE_EMPTY, NOTE_DETECTED}},
                                           NoteCase{"BadDateIsKeptAndTheRestConverted",
                                                    {"12/26/2020", "nonsense", "12/27/2020 6:00:00 AM"},
                                                    {Key(2020, 12, 26), "nonsense", Key(2020, 12, 27)},
                                                    {NOTE_DETECTED, "NoteItem tech debt failed: " + NotADate("nonsense")}}),
                         [](const auto& info) { return info.param.name; });

// Describes one timestamp of State and the log lines that belong to it, so that the four tests
// below run unchanged on each of the five members, twenty runs in all.
struct StampMember {
  // A pointer to member, not to an object: it is applied to the state of whichever fixture is
  // running.
  std::string State::*member;
  std::string emptyLine;
  std::string oldFormatLine;
  std::string failurePrefix;
};

class StampMemberTest : public TechDebtTest, public ::testing::WithParamInterface<StampMember> {
 protected:
  // Returns a reference into the fixture's state, so the same call sets the old value before Run()
  // and reads the migrated one after it.
  std::string& Member() { return state.*GetParam().member; }
};

TEST_P(StampMemberTest, EmptyTextBecomesZero) {
  Member() = "";
  Run();
  EXPECT_EQ(Member(), "0");
  EXPECT_THAT(log.Entries(), ElementsAre(GetParam().emptyLine));
}

// The seconds must survive too, and the marker is "p.m." with stops although the culture is en-US.
TEST_P(StampMemberTest, OldTextBecomesTheTickStampWithItsTimeOfDay) {
  Member() = "12/26/2020 9:30:15 p.m.";
  Run();
  EXPECT_EQ(Member(), Stamp(2020, 12, 26, 21, 30, 15));
  EXPECT_THAT(log.Entries(), ElementsAre(GetParam().oldFormatLine));
}

// Two lines are expected, the notice that an old format was found and then the failure. The text
// itself stays, so nothing the user had is lost.
TEST_P(StampMemberTest, UnreadableTextIsLoggedAndKept) {
  Member() = "sometime";
  Run();
  EXPECT_EQ(Member(), "sometime");
  EXPECT_THAT(log.Entries(), ElementsAre(GetParam().oldFormatLine, GetParam().failurePrefix + NotADate("sometime")));
}

// Running the migration on a value that is already converted must change nothing and stay silent,
// as it may meet the same record again.
TEST_P(StampMemberTest, TickStampIsLeftAlone) {
  Member() = Stamp(2020, 12, 26, 21, 30, 15);
  Run();
  EXPECT_EQ(Member(), Stamp(2020, 12, 26, 21, 30, 15));
  EXPECT_THAT(log.Entries(), IsEmpty());
}

// There is no name generator here, so GoogleTest numbers the runs by position: 0 is
// dailyLuckRewardSavedDateTime and 4 is dailyCheckinDateTime. Adding a member in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Members, StampMemberTest,
    ::testing::Values(
        StampMember{&State::dailyLuckRewardSavedDateTime,
                    "TECH DEBT: dailyLuckRewardSavedDateTime detected to be empty string, setting to 0 ticks string",
                    "TECH DEBT: dailyLuckRewardSavedDateTime detected to not be in ticks format, must be the old "
                    "date format...fixing...",
                    "dailyLuckRewardSavedDateTime tech debt failed: "},
        StampMember{&State::healthSavedDateTime,
                    "TECH DEBT: healthSavedDateTime detected to be empty string, setting to 0 ticks string",
                    "TECH DEBT: healthSavedDateTime detected to not be in ticks format, must be the old date "
                    "format...fixing...",
                    "healthSavedDateTime tech debt failed: "},
        StampMember{&State::habitReportSavedDateTime,
                    "TECH DEBT: habitReportSavedDateTime detected to be empty string, setting to 0 ticks string",
                    "TECH DEBT: habitReportSavedDateTime detected to not be in ticks format, must be the old date "
                    "format...fixing...",
                    "habitReportSavedDateTime tech debt failed: "},
        StampMember{&State::dailyMotivationQuotesSavedDateTime,
                    "TECH DEBT: dailyMotivationQuotesSavedDateTime detected to be empty string, setting to 0 ticks "
                    "string",
                    "TECH DEBT: dailyMotivationQuotesSavedDateTime detected to not be in ticks format, must be the "
                    "old date format...fixing...",
                    "dailyMotivationQuotesSavedDateTime tech debt failed: "},
        StampMember{&State::dailyCheckinDateTime,
                    "TECH DEBT: dailyCheckinDateTime detected to be empty string, setting to 0 ticks string",
                    "TECH DEBT: dailyCheckinDateTime detected to not be in ticks format, must be the old date "
                    "format...fixing...",
                    "dailyCheckinDateTime tech debt failed: "}));

// Each empty time is set to "0" and logged separately, across habits: one in each of the two
// habits gives two equal lines. The second string of every pair and the time that is already a
// tick stamp must come through untouched.
TEST_F(TechDebtTest, EmptyScheduledTimesBecomeZero) {
  state.habitList[0].notification.scheduledNotifications = {{"", "1"}, {Stamp(2020, 12, 26, 20, 0, 0), "2"}};
  state.habitList.emplace_back();
  state.habitList[1].notification.scheduledNotifications = {{"", "3"}};
  const std::string line = "TECH DEBT: scheduleddatetime detected to be empty string, setting to 0 ticks string";

  Run();

  EXPECT_EQ(state.habitList[0].notification.scheduledNotifications,
            (std::vector<ScheduledNotification>{{"0", "1"}, {Stamp(2020, 12, 26, 20, 0, 0), "2"}}));
  EXPECT_EQ(state.habitList[1].notification.scheduledNotifications, (std::vector<ScheduledNotification>{{"0", "3"}}));
  EXPECT_THAT(log.Entries(), ElementsAre(line, line));
}

// Fills every migrated field at once and pins the order of all twelve log lines. Three steps fail
// on "never" (history, notes, healthSavedDateTime), and the steps after each of them must still
// log their work. Scheduled times come last, although they sit in the same habit as the history
// that is handled first.
TEST_F(TechDebtTest, MigrationsRunInOrderAndAFailureStopsNone) {
  state.habitList[0].completeHistory = {"never"};
  state.habitList[0].notification.scheduledNotifications = {{"", "1"}};
  state.notes = {{"", ""}, {"never", ""}};
  state.dailyLuckRewardSavedDateTime = "";
  state.healthSavedDateTime = "never";
  state.habitReportSavedDateTime = "";
  state.dailyMotivationQuotesSavedDateTime = "12/26/2020 7:05:00 a.m.";
  state.dailyCheckinDateTime = "";

  Run();

  EXPECT_THAT(log.Entries(),
              ElementsAre(DETECTED, HISTORY_FAILED + NotADate("never"), NOTE_EMPTY, NOTE_DETECTED,
                          "NoteItem tech debt failed: " + NotADate("never"),
                          ::testing::StartsWith("TECH DEBT: dailyLuckRewardSavedDateTime detected to be empty"),
                          ::testing::StartsWith("TECH DEBT: healthSavedDateTime detected to not be in ticks"),
                          "healthSavedDateTime tech debt failed: " + NotADate("never"),
                          ::testing::StartsWith("TECH DEBT: habitReportSavedDateTime detected to be empty"),
                          ::testing::StartsWith("TECH DEBT: dailyMotivationQuotesSavedDateTime detected to not be"),
                          ::testing::StartsWith("TECH DEBT: dailyCheckinDateTime detected to be empty"),
                          ::testing::StartsWith("TECH DEBT: scheduleddatetime detected to be empty")));
  // This member is handled after all three failures, so its converted value shows that they did
  // not stop the later steps.
  EXPECT_EQ(state.dailyMotivationQuotesSavedDateTime, Stamp(2020, 12, 26, 7, 5, 0));
}

TEST(TechDebtCulture, OldTextsAreReadInTheDeviceCulture) {
  const std::string text = "26/12/2020 9:30:00 p.m.";
  // The second value of each pair is the text expected afterwards. In en-AU the text is 26
  // December; in en-US 26 would have to be a month, so the text stays as it was.
  for (const auto& [cultureName, expected] :
       {std::pair<std::string, std::string>{"en-AU", Stamp(2020, 12, 26, 21, 30, 0)}, {"en-US", text}}) {
    // Created inside the loop, since a value converted for the first culture would otherwise reach
    // the second one already migrated.
    State state;
    state.healthSavedDateTime = text;
    MemoryLog log;

    RunTechDebt(state, IcuCulture(cultureName), log);

    EXPECT_EQ(state.healthSavedDateTime, expected) << cultureName;
  }
}

// Older versions wrote the device culture's general date and time ("G"):
// its own order and separators, its own or the English AM/PM marker, before
// or after the time.
struct CultureText {
  std::string culture;
  std::string text;
  int hour;  // of 26 December 2026 at hour:15:30
};

class OldCultureTextTest : public ::testing::TestWithParam<CultureText> {};

// Puts the same text in a timestamp and in a history, so one run checks both targets: the tick
// stamp with its hour, and the day key without it.
TEST_P(OldCultureTextTest, ConvertsToTheTickStamp) {
  const CultureText& c = GetParam();
  State state;
  state.healthSavedDateTime = c.text;
  state.habitList[0].completeHistory = {c.text};
  MemoryLog log;

  RunTechDebt(state, IcuCulture(c.culture), log);

  EXPECT_EQ(state.healthSavedDateTime, Stamp(2026, 12, 26, c.hour, 15, 30)) << c.culture << " " << c.text;
  EXPECT_EQ(state.habitList[0].completeHistory[0], Key(2026, 12, 26)) << c.culture << " " << c.text;
  // Looks only for "failed", because the notices that an old format was detected are expected
  // here.
  for (const std::string& entry : log.Entries()) EXPECT_EQ(entry.find("failed"), std::string::npos) << entry;
}

// The day, 26, cannot be a month, so a reading with day and month swapped cannot pass. Some
// cultures appear with both clocks: en-IN reads "09:15:30" as hour 9 and "9:15:30 pm" as 21.
// Markers may stand before the time, as in ko-KR, or contain a space, as in es-MX, and fi-FI and
// id-ID separate the time with dots.
INSTANTIATE_TEST_SUITE_P(
    Cultures, OldCultureTextTest,
    ::testing::Values(
        CultureText{"en-US", "12/26/2026 9:15:30 AM", 9}, CultureText{"en-US", "12/26/2026 9:15:30 PM", 21},
        CultureText{"en-GB", "26/12/2026 09:15:30", 9}, CultureText{"en-CA", "2026-12-26 9:15:30 a.m.", 9},
        CultureText{"en-CA", "2026-12-26 9:15:30 p.m.", 21}, CultureText{"en-IN", "26-12-2026 09:15:30", 9},
        CultureText{"en-IN", "26-12-2026 9:15:30 pm", 21}, CultureText{"en-AU", "26/12/2026 9:15:30 pm", 21},
        CultureText{"ko-KR", "2026-12-26 오전 9:15:30", 9}, CultureText{"ko-KR", "2026-12-26 오후 9:15:30", 21},
        CultureText{"ja-JP", "2026/12/26 9:15:30", 9}, CultureText{"zh-CN", "2026/12/26 21:15:30", 21},
        CultureText{"zh-TW", "2026/12/26 上午 09:15:30", 9}, CultureText{"de-DE", "26.12.2026 09:15:30", 9},
        CultureText{"fr-FR", "26/12/2026 21:15:30", 21}, CultureText{"es-ES", "26/12/2026 9:15:30", 9},
        CultureText{"es-MX", "26/12/2026 09:15:30 p. m.", 21}, CultureText{"it-IT", "26/12/2026 09:15:30", 9},
        CultureText{"pt-BR", "26/12/2026 09:15:30", 9}, CultureText{"ru-RU", "26.12.2026 9:15:30", 9},
        CultureText{"nl-NL", "26-12-2026 09:15:30", 9}, CultureText{"sv-SE", "2026-12-26 09:15:30", 9},
        CultureText{"pl-PL", "26.12.2026 21:15:30", 21}, CultureText{"tr-TR", "26.12.2026 09:15:30", 9},
        CultureText{"da-DK", "26-12-2026 09:15:30", 9}, CultureText{"nb-NO", "26.12.2026 09:15:30", 9},
        CultureText{"fi-FI", "26.12.2026 9.15.30", 9}, CultureText{"id-ID", "26/12/2026 09.15.30", 9},
        CultureText{"vi-VN", "26/12/2026 9:15:30 CH", 21}, CultureText{"hi-IN", "26-12-2026 09:15:30", 9},
        CultureText{"uk-UA", "26.12.2026 9:15:30", 9}, CultureText{"cs-CZ", "26.12.2026 9:15:30", 9}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and wants them
      // unique. The hyphen is therefore removed and the index added: the two en-US cases become
      // "enUS_0" and "enUS_1".
      std::string name = info.param.culture + "_" + std::to_string(info.index);
      std::erase(name, '-');
      return name;
    });

}  // namespace
}  // namespace tidewell
