/*
 * Starts the app on a saved game written as JSON, works the daily check-in panel and reads the
 * outcome from the stored save, the scene, the log and the scheduled notifications. The usual
 * order is to build the save, Launch it, Open the panel and then CheckIn, because the helpers look
 * objects up in the launched scene. Day arithmetic is relative to the fixture's fixed clock, so
 * "yesterday" is always 25 December 2026. The plaque and reminder rules are also tested directly,
 * as plain functions without an app.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <fmt/format.h>

#include "habits/daily_checkin.h"
#include "habits/daily_checkin_rules.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using platform::DateTime;

// The fixture's clock stands at 26 December 2026, 09:30.
std::string DaysAgo(int days) { return platform::DayKey(DateTime::FromCivil(2026, 12, 26)->AddDays(-days)); }

// The doubled braces come out as single ones and the lone {} takes the extra fields. Those follow
// "finishedTutorial" directly, so a non-empty argument must begin with its own comma.
std::string SavedGame(std::string_view more) {
  return fmt::format(R"({{"announcement":45,"askedBunnyName":true,"finishedTutorial":true{}}})", more);
}

// The last day is placed between quotes as given, which allows "0" for never or a text that is no
// day key. Further fields again need a leading comma.
std::string Checkin(int current, int best, std::string_view last, std::string_view more = "") {
  return SavedGame(fmt::format(
      R"(,"dailyCheckinCurrentStreak":{},"dailyCheckinBestStreak":{},"dailyCheckinCheckinDateTime":"{}"{})", current,
      best, last, more));
}

class DailyCheckinTest : public AppFixture {
 protected:
  platform::GameObject& Panel() { return Scene().Find("Canvas/DailyCheckin"); }
  // Runs a frame after activating the panel, so that its texts and button are read only once the
  // app has had a turn to update them.
  void Open() {
    Panel().SetActive(true);
    Frame();
  }
  // Clicks without looking at whether the button is interactable, which is what lets a test send a
  // second click after the button has closed.
  void CheckIn() { Panel().Find("ConfirmCheckinButton").Get<platform::Button>().Click(); }
  std::string TextOf(std::string_view path) { return Panel().Find(path).Get<platform::Text>().text; }
  bool ButtonOpen() { return Panel().Find("ConfirmCheckinButton").Get<platform::Button>().interactable; }
  // The tests expect "FFFFFFFF" once today's check-in is done and "FFBBEBFF" while it is still
  // open.
  std::string MenuCue() {
    return Scene().Find("Canvas/Menu/Hamburger/Container/DailyCheckin").Get<platform::Image>().color.ToHex();
  }
  // Counts entries instead of looking for one, so a plaque added twice shows up as 2. The save
  // must contain "ownedItems", because the const json is indexed without a check for the key.
  int Plaques() {
    const nlohmann::json stored = Stored();
    int count = 0;
    for (const auto& item : stored["ownedItems"]) count += item["id"] == "perfectattendance";
    return count;
  }
};

struct StreakCase {
  const char* name;
  std::string last;
  // A 0 here also means that the test expects exactly one save for the reset; any other value
  // expects none.
  int streakAfterShowing;
  bool buttonOpen;
  std::string_view message;  // the "Message" after showing; empty: the panel's own text
  // Part of a log line to look for; when empty, the log is not checked.
  std::string_view logLine;
};

class StreakCheckTest : public DailyCheckinTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(StreakCheckTest, ShowingThePanelKeepsOrResetsTheStreak) {
  const StreakCase& c = GetParam();
  Launch(Checkin(5, 9, c.last));
  // Read before the panel is shown, as the cases without a message expect this text to be still
  // there afterwards.
  const std::string sceneText = TextOf("Message");
  Open();
  // The default of -1 keeps a missing field apart from a streak that was really stored as 0.
  EXPECT_EQ(Stored().value("dailyCheckinCurrentStreak", -1), c.streakAfterShowing);
  EXPECT_EQ(TextOf("currentstreakdays"), std::to_string(c.streakAfterShowing));
  EXPECT_EQ(TextOf("beststreakdays"), "9");
  EXPECT_EQ(ButtonOpen(), c.buttonOpen);
  EXPECT_EQ(TextOf("Message"), c.message.empty() ? sceneText : std::string(c.message));
  if (!c.logLine.empty()) {
    EXPECT_TRUE(Logged(c.logLine));
  }
  EXPECT_EQ(Saves("Saving daily check-in current streak reset"), c.streakAfterShowing == 0 ? 1 : 0);
}

// Starting from a current streak of 5, a gap of one or two days keeps it and three days reset it
// to 0, while the best streak stays 9. A last day in the future, DaysAgo(-1) or 27 December,
// resets it too. Today's date is the one case that keeps the streak but closes the button.
INSTANTIATE_TEST_SUITE_P(
    OnAFixedClock, StreakCheckTest,
    ::testing::Values(
        StreakCase{"never", "0", 0, true, "", ""},
        StreakCase{"yesterday", DaysAgo(1), 5, true, "Last check-in: 12/25/2026",
                   "last check-in time was yesterday"},
        StreakCase{"twoDaysAgo", DaysAgo(2), 5, true, "Last check-in: 12/24/2026. Last day to check-in!",
                   "was 2 days ago (forgiveness)"},
        StreakCase{"threeDaysAgo", DaysAgo(3), 0, true, "Last check-in: 12/23/2026", ""},
        StreakCase{"today", DaysAgo(0), 5, false, "Last check-in: 12/26/2026", "last check-in time was today"},
        StreakCase{"aFutureDay", DaysAgo(-1), 0, true, "Last check-in: 12/27/2026", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct AwardCase {
  const char* name;
  int currentBefore;
  int bestBefore;
  bool plaqueOwned;
  std::string_view message;  // empty: no award line
  // Plaques owned after the check-in, including one that was there before it.
  int plaques;
  // The amount added by the check-in, not the final balance; the same goes for carrots.
  int coins;
  int carrots;
};

class AwardTest : public DailyCheckinTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(AwardTest, ACheckInPaysTheAwardsOfItsStreaks) {
  const AwardCase& c = GetParam();
  const std::string owned = c.plaqueOwned ? R"(,"ownedItems":[{"id":"perfectattendance","isDraggable":true}])" : "";
  // The last check-in was yesterday, so the streak grows by one instead of resetting. Starting
  // with 10 coins and 20 carrots shows whether an award is added to the balance or replaces it.
  Launch(Checkin(c.currentBefore, c.bestBefore, DaysAgo(1), owned + R"(,"coins":10,"carrots":20)"));
  Open();
  const std::string before = TextOf("Message");
  CheckIn();
  EXPECT_EQ(TextOf("Message"), c.message.empty() ? before : std::string(c.message));
  EXPECT_EQ(Plaques(), c.plaques);
  EXPECT_EQ(Stored()["coins"], 10 + c.coins);
  EXPECT_EQ(Stored()["carrots"], 20 + c.carrots);
  EXPECT_EQ(Stored()["dailyCheckinCurrentStreak"], c.currentBefore + 1);
  // The best streak moves only when the current one passes it: 59 with a best of 99 becomes 60 and
  // leaves 99.
  EXPECT_EQ(Stored()["dailyCheckinBestStreak"], std::max(c.bestBefore, c.currentBefore + 1));
  EXPECT_EQ(Stored()["dailyCheckinCheckinDateTime"], DaysAgo(0));
  EXPECT_EQ(Scene().Find("Canvas/CoinAnimation").ActiveSelf(), c.coins > 0);
  EXPECT_EQ(Scene().Find("Canvas/CarrotAnimation").ActiveSelf(), c.carrots > 0);
  EXPECT_FALSE(ButtonOpen());
  EXPECT_EQ(MenuCue(), "FFFFFFFF");
}

// The values are those before the check-in, so 2 and 2 test a streak of 3. Plaque messages follow
// the best streak: with 0 and 3 the current one only reaches 1, yet the message for 3 appears and
// no second plaque is added. Coins and carrots follow the current streak: 59 and 99 pay 5000 and
// 10000 without a message, and 179 and 180 give both.
INSTANTIATE_TEST_SUITE_P(
    ByBestAndCurrentStreak, AwardTest,
    ::testing::Values(
        AwardCase{"firstCheckIn", 0, 0, false, "", 0, 0, 0},
        AwardCase{"bestThreeUnlocksThePlaque", 2, 2, false,
                  "Perfect attendance plaque UNLOCKED in the store (bunny icon)!", 1, 0, 0},
        AwardCase{"bestThreeAgainAddsNoSecondPlaque", 0, 3, true,
                  "Perfect attendance plaque UNLOCKED in the store (bunny icon)!", 1, 0, 0},
        AwardCase{"bestSeven", 6, 6, true, "Perfect attendance plaque upgraded to BRONZE!", 1, 0, 0},
        AwardCase{"bestThirty", 29, 29, true, "Perfect attendance plaque upgraded to SILVER!", 1, 0, 0},
        AwardCase{"bestYear", 364, 364, true, "Perfect attendance plaque updated to OPAL!", 1, 0, 0},
        AwardCase{"currentSixty", 59, 99, true, "", 1, 5000, 10000},
        AwardCase{"currentOneEighty", 179, 180, true, "Perfect attendance plaque updated to 180 day milestone with "
                                                      "sparkle effect!", 1, 10000, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyCheckinTest, ASecondCheckInOnTheSameDayIsRefused) {
  Launch(Checkin(4, 4, DaysAgo(1)));
  Open();
  CheckIn();
  CheckIn();  // a double click, or a button that stayed pressable
  EXPECT_EQ(Stored()["dailyCheckinCurrentStreak"], 5);
  EXPECT_EQ(Saves("Saving daily check-in confirmed"), 1);
  EXPECT_TRUE(Logged("Daily check-in already confirmed today"));
}

// The stored day is in an old text form and not a day key, so the gap cannot be worked out. The
// streak of 120 is then kept, not reset, and the next check-in raises it to 121 and stores a
// proper key.
TEST_F(DailyCheckinTest, AnUnreadableLastDayKeepsALongStreak) {
  Launch(Checkin(120, 150, "12/25/2026"));
  Open();
  EXPECT_EQ(Stored()["dailyCheckinCurrentStreak"], 120);
  EXPECT_EQ(TextOf("currentstreakdays"), "120");
  EXPECT_TRUE(ButtonOpen());
  EXPECT_TRUE(Logged("ResetCurrentStreak catched"));
  EXPECT_TRUE(Logged("UpdateLastCheckinTime catched"));
  CheckIn();
  EXPECT_EQ(Stored()["dailyCheckinCurrentStreak"], 121);
  EXPECT_EQ(Stored()["dailyCheckinCheckinDateTime"], DaysAgo(0));
}

TEST_F(DailyCheckinTest, TheMenuCueFollowsTodaysCheckInAcrossAResume) {
  Launch(Checkin(1, 1, DaysAgo(0)));
  EXPECT_EQ(MenuCue(), "FFFFFFFF");
  app->Pause(true);
  // The day has to change between the two Pause calls, so that the app finds a new date when it
  // resumes.
  clock.Set(*DateTime::FromCivil(2026, 12, 27, 8, 0));
  app->Pause(false);
  EXPECT_EQ(MenuCue(), "FFBBEBFF");
}

// Between two steps the lower one holds, so 20 still shows "14" and 364 shows "300", while from
// 365 on the number is the streak itself, as 1000 shows. Below 3 there is no look at all. Sparkles
// mark the highest step of bronze, silver, gold and cyan, and opal has them throughout these
// cases.
TEST(PlaqueLookTest, TheBestStreakPicksMetalNumberAndSparkles) {
  struct Case {
    int best;
    std::optional<checkin::PlaqueLook> look;
  };
  const Case cases[] = {{0, std::nullopt},
                        {2, std::nullopt},
                        {3, checkin::PlaqueLook{"wood", "3", false}},
                        {7, checkin::PlaqueLook{"bronze", "7", false}},
                        {20, checkin::PlaqueLook{"bronze", "14", false}},
                        {21, checkin::PlaqueLook{"bronze", "21", true}},
                        {30, checkin::PlaqueLook{"silver", "30", false}},
                        {60, checkin::PlaqueLook{"silver", "60", true}},
                        {100, checkin::PlaqueLook{"gold", "100", false}},
                        {180, checkin::PlaqueLook{"gold", "180", true}},
                        {250, checkin::PlaqueLook{"cyan", "250", false}},
                        {364, checkin::PlaqueLook{"cyan", "300", true}},
                        {365, checkin::PlaqueLook{"opal", "365", true}},
                        {1000, checkin::PlaqueLook{"opal", "1000", true}}};
  for (const Case& c : cases) {
    const auto look = checkin::PlaqueLookOf(c.best);
    // Must be an ASSERT: the comparisons further down dereference both optionals, so a mismatch
    // has to end the test here.
    ASSERT_EQ(look.has_value(), c.look.has_value()) << c.best;
    if (!look) continue;
    EXPECT_EQ(look->metal, c.look->metal) << c.best;
    EXPECT_EQ(look->daysText, c.look->daysText) << c.best;
    EXPECT_EQ(look->sparkles, c.look->sparkles) << c.best;
  }
}

// The current streak is 0 and the last check-in five days old, so the bronze "21" can only come
// from the best streak. The panel is not opened: the look has to be in place after launch.
TEST_F(DailyCheckinTest, PlacedPlaquesAndTheTemplateCarryTheLook) {
  Launch(Checkin(0, 21, DaysAgo(5),
                 R"(,"ownedItems":[{"id":"perfectattendance","category":"carrots","isDraggable":true,"visible":true,)"
                 R"("draggableX":10,"draggableY":20,"draggableRoom":0}])"));
  for (std::string_view path : {"Canvas/Rooms/DraggablesBucket/perfectattendance",
                                "Canvas/Rooms/Bedroom/Draggables/perfectattendance"}) {
    platform::GameObject& plaque = Scene().Find(path);
    EXPECT_TRUE(plaque.Find("metals/bronze").ActiveSelf()) << path;
    EXPECT_FALSE(plaque.Find("metals/wood").ActiveSelf()) << path;
    EXPECT_TRUE(plaque.Find("sparkles").ActiveSelf()) << path;
    EXPECT_EQ(plaque.Find("DaysText").Get<platform::Text>().text, "21") << path;
  }
}

TEST_F(DailyCheckinTest, RemindersAreRenewedAtStartUpAndAnUnreadableIdIsSkipped) {
  // Only the time of day matters; 1 December is long past, and the reminders are still expected at
  // 08:30 on the coming days.
  const std::string reminderAt0830 = platform::TickStamp(*DateTime::FromCivil(2026, 12, 1, 8, 30));
  // The stored identifier is no number, so cancelling it fails and is logged. The old entry must
  // still be replaced by the two new ones.
  Launch(SavedGame(fmt::format(R"(,"dailyCheckinReminderToggle":true,"dailyCheckinDateTime":"{}",)"
                               R"("dailyCheckinNotifications":[{{"identifier":"not-an-id","scheduledDateTime":"0"}}])",
                               reminderAt0830)));
  EXPECT_TRUE(Logged("Unscheduling daily check-in notifications and cleared identifiers data - CATCHED"));
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);  // 08:30 has passed today
  EXPECT_EQ(scheduled[0].fireTime, *DateTime::FromCivil(2026, 12, 27, 8, 30));
  EXPECT_EQ(scheduled[1].fireTime, *DateTime::FromCivil(2026, 12, 28, 8, 30));
  EXPECT_EQ(scheduled[0].title, "Tidewell Reminder!");
  EXPECT_EQ(scheduled[0].text, "Time to check-in!");
  const auto stored = Stored()["dailyCheckinNotifications"];
  ASSERT_EQ(stored.size(), 2u);
  // Identifiers are stored as decimal text, which is how a later start can find the notification
  // to cancel.
  EXPECT_EQ(stored[0]["identifier"], std::to_string(scheduled[0].id));
  EXPECT_EQ(stored[1]["scheduledDateTime"], platform::TickStamp(scheduled[1].fireTime));
  EXPECT_EQ(Saves("Saving all rescheduled daily checkin notifications identifiers data"), 1);
}

// The text is not a tick stamp, so the time becomes 00:00. At 09:30 today's midnight is over,
// which leaves the 27th and the 28th.
TEST_F(DailyCheckinTest, AnUnreadableReminderTimeFallsBackToMidnight) {
  Launch(SavedGame(R"(,"dailyCheckinReminderToggle":true,"dailyCheckinDateTime":"8:30 PM")"));
  EXPECT_TRUE(Logged("Unreadable check-in reminder time \"8:30 PM\": 12:00 AM is used"));
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].fireTime, *DateTime::FromCivil(2026, 12, 27));
  EXPECT_EQ(scheduled[1].fireTime, *DateTime::FromCivil(2026, 12, 28));
}

// The two following days are always included in these cases, and today is added only if its time
// is still to come: 08:30 gives three times at 07:00 but two at 09:00. The last case starts on 31
// December at 23:00, after 22:15, so both times must roll over into January 2027.
TEST(CheckinReminderTimesTest, TodaysReminderOnlyWhileItIsAhead) {
  const DateTime at0900 = *DateTime::FromCivil(2026, 12, 26, 9, 0);
  const DateTime at0700 = *DateTime::FromCivil(2026, 12, 26, 7, 0);
  const DateTime lastOfYear = *DateTime::FromCivil(2026, 12, 31, 23, 0);
  EXPECT_EQ(checkin::ReminderFireTimes(8, 30, at0900),
            (std::vector{*DateTime::FromCivil(2026, 12, 27, 8, 30), *DateTime::FromCivil(2026, 12, 28, 8, 30)}));
  EXPECT_EQ(checkin::ReminderFireTimes(8, 30, at0700),
            (std::vector{*DateTime::FromCivil(2026, 12, 26, 8, 30), *DateTime::FromCivil(2026, 12, 27, 8, 30),
                         *DateTime::FromCivil(2026, 12, 28, 8, 30)}));
  EXPECT_EQ(checkin::ReminderFireTimes(9, 0, at0900).size(), 2u) << "a reminder due this very minute is past";
  EXPECT_EQ(checkin::ReminderFireTimes(22, 15, lastOfYear),
            (std::vector{*DateTime::FromCivil(2027, 1, 1, 22, 15), *DateTime::FromCivil(2027, 1, 2, 22, 15)}));
}

}  // namespace
}  // namespace tidewell::testing
