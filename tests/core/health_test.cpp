// Health decay, the core's reminders at pause and resume, and the inactivity
// bonus, on the real app with a fixed clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/main.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/sqlite_preferences.h"
#include "support/app_fixture.h"
#include "support/dates.h"

namespace tidewell::testing {
namespace {

using platform::DateTime;
using nlohmann::json;

class HealthTest : public AppFixture {
 protected:
  // Starts the app at `now` on a save with these members (a returning user's).
  void LaunchAt(DateTime now, json members) {
    // The clock is set first because the decay is worked out during start-up from the stored stamp
    // and the current time; a clock set after Launch would come too late.
    clock.Set(now);
    json state = {{"announcement", 45}, {"askedBunnyName", true}, {"finishedTutorial", true}};
    state.update(members);
    Launch(state.dump());
  }
};

enum class Mode { NORMAL, CHALLENGE_20, VACATION };

// One start of the app after some time away: the save and the clock that go in, then what must be
// on storage afterwards. The stamp is kept as text so that rows can also hold a zero or an
// unreadable one.
struct DecayCase {
  std::string name;
  std::string stamp;
  DateTime now;
  int health;
  Mode mode;
  int level;
  // Expected:
  int healthAfter;
  int levelAfter;
  int coinsAfter;
  std::string message;  // of "HealthDecayInformation"; empty: it stays closed
  bool saved;
};

constexpr int COINS = 300;
const std::string NO_MESSAGE;
// The table below copies this text while it is being initialised. Objects at namespace scope in
// one source file are initialised in the order of their definition, so these strings must stay
// above DECAY_CASES.
const std::string CHALLENGE_FAILED =
    "Challenge Mode failed!\n\nYour rabbit's health is at 0%. Your energy and levels have been reset to 0. Complete "
    "your habits to increase your rabbit's health to prevent losing energy & levels. If you don't want to lose levels, "
    "turn on Vacation Mode in Settings.";

std::string LevelsLost(int lost) {
  return fmt::format(
      "Your rabbit's health is at 0%.\nYou lost {} level(s)!\n\nComplete your habits to increase your rabbit's health "
      "to prevent losing levels. If you don't want to lose levels, turn on Vacation Mode in Settings.",
      lost);
}

std::string Stamp(DateTime moment) { return platform::TickStamp(moment); }

// Normal decay is 15 health for each calendar day, stopping at 0. Ending at 0 costs one level for
// each day away, with at most five levels and no more than the rabbit has. Three days from 40
// health ask for 45, so health is 0 and level 10 becomes 7, although health would have run out
// only on the third day. Challenge mode takes its own rate, here 20, and at 0 clears level and
// coins instead: two days from 30 give 0, while one day gives 10 and costs nothing else.
const DecayCase DECAY_CASES[] = {
    {"SameDay", Stamp(At(2026, 12, 26, 0, 5)), At(2026, 12, 26, 23, 50), 80, Mode::NORMAL, 7, 80, 7, COINS, NO_MESSAGE,
     false},
    {"JustAfterMidnight", Stamp(At(2026, 12, 25, 23, 59)), At(2026, 12, 26, 0, 1), 80, Mode::NORMAL, 7, 65, 7, COINS,
     NO_MESSAGE, true},
    {"ThreeDaysToZero", Stamp(At(2026, 12, 23, 18)), At(2026, 12, 26, 9), 40, Mode::NORMAL, 10, 0, 7, COINS,
     LevelsLost(3), true},
    // The message names the levels really lost, not the three days.
    {"ThreeDaysWithTwoLevelsLeft", Stamp(At(2026, 12, 23, 18)), At(2026, 12, 26, 9), 40, Mode::NORMAL, 2, 0, 0, COINS,
     LevelsLost(2), true},
    {"AlreadyAtZeroPunishesAgain", Stamp(At(2026, 12, 25, 9)), At(2026, 12, 26, 9), 0, Mode::NORMAL, 5, 0, 4, COINS,
     LevelsLost(1), true},
    {"AtMostFiveLevelsPerDecay", Stamp(At(2026, 12, 6, 9)), At(2026, 12, 26, 9), 100, Mode::NORMAL, 20, 0, 15, COINS,
     LevelsLost(5), true},
    {"ChallengeRateTwenty", Stamp(At(2026, 12, 24, 9)), At(2026, 12, 26, 9), 30, Mode::CHALLENGE_20, 12, 0, 0, 0,
     CHALLENGE_FAILED, true},
    {"ChallengeAboveZeroKeepsLevels", Stamp(At(2026, 12, 25, 9)), At(2026, 12, 26, 9), 30, Mode::CHALLENGE_20, 12, 10,
     12, COINS, NO_MESSAGE, true},
    {"AWeekOnVacation", Stamp(At(2026, 12, 19, 9)), At(2026, 12, 26, 9), 50, Mode::VACATION, 12, 50, 12, COINS,
     NO_MESSAGE, true},
    // Berlin moves its clocks on from 02:00 to 03:00 on 28 March 2027: the
    // local calendar day counts, not the three hours that really passed.
    {"AcrossADaylightSavingChange", Stamp(At(2027, 3, 27, 23, 30)), At(2027, 3, 28, 3, 30), 80, Mode::NORMAL, 7, 65, 7,
     COINS, NO_MESSAGE, true},
    {"ClockSetBack", Stamp(At(2026, 12, 26, 9)), At(2026, 12, 20, 9), 80, Mode::NORMAL, 7, 80, 7, COINS, NO_MESSAGE,
     false},
    {"NeverRanBefore", "0", At(2026, 12, 26, 9), 80, Mode::NORMAL, 7, 80, 7, COINS, NO_MESSAGE, true},
    {"UnreadableStampStartsAfresh", "12/25/2026 9:15 a.m. or so", At(2026, 12, 26, 9), 80, Mode::NORMAL, 7, 80, 7,
     COINS, NO_MESSAGE, true},
};

class HealthDecayTableTest : public HealthTest, public ::testing::WithParamInterface<DecayCase> {};

TEST_P(HealthDecayTableTest, AppliesTheDaysAwayOnce) {
  const DecayCase& c = GetParam();
  // The challenge rate of 20 is stored for rows in normal mode too, where it must have no effect:
  // 80 falls to 65 after one day, not to 60.
  LaunchAt(c.now, {{"healthSavedDateTime", c.stamp},
                   {"health", c.health},
                   {"level", c.level},
                   {"coins", COINS},
                   {"challengeMode", c.mode == Mode::CHALLENGE_20},
                   {"challengeModeHealthDecayPerDay", 20},
                   {"vacationMode", c.mode == Mode::VACATION}});
  const json stored = Stored();
  EXPECT_EQ(stored["health"], c.healthAfter);
  EXPECT_EQ(stored["level"], c.levelAfter);
  EXPECT_EQ(stored["coins"], c.coinsAfter);
  EXPECT_EQ(Main::state->health, c.healthAfter);
  // A start on the same day and a clock set back leave the stamp alone. A week on vacation, a zero
  // stamp and an unreadable one bring a new stamp without taking health, so that time is not
  // charged later.
  EXPECT_EQ(stored["healthSavedDateTime"] != c.stamp, c.saved);
  platform::GameObject& information = Object("Canvas/HealthDecayInformation");
  EXPECT_EQ(information.ActiveSelf(), !c.message.empty());
  if (!c.message.empty()) {
    EXPECT_EQ(information.Find("msg").Get<platform::Text>().text, c.message);
  }

  // A second resume the same day changes nothing more.
  const json before = Stored();
  // The resume works out the decay again and must find nothing left to charge. With the clock set
  // back the stamp still lies in the future, which must not count as time away either.
  app->Pause(true);
  app->Pause(false);
  EXPECT_EQ(Stored()["health"], before["health"]);
  EXPECT_EQ(Stored()["level"], before["level"]);
  EXPECT_EQ(Stored()["healthSavedDateTime"], before["healthSavedDateTime"]);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthDecayTableTest, ::testing::ValuesIn(DECAY_CASES),
                         [](const auto& info) { return info.param.name; });

TEST_F(HealthTest, LosingLevelsMovesSilentlyOutOfALockedRoomAndHidesItsItems) {
  // Three days at 15 use up the 20 health, so level 53 drops to 50, where the kitchen is no longer
  // open. One item belongs to the kitchen and one to the garden, to show that only the closed
  // room's item is hidden.
  LaunchAt(At(2026, 12, 26, 9), {{"healthSavedDateTime", Stamp(At(2026, 12, 23, 9))},
                                 {"health", 20},
                                 {"level", 53},
                                 {"currentRoom", Main::KITCHEN},
                                 {"cleaningRoom", Main::KITCHEN},
                                 {"ownedItems",
                                  {{{"isSingleUnlockable", true}, {"id", "pot0"}, {"category", "kitchen"}, {"visible", true}},
                                   {{"isSingleUnlockable", true}, {"id", "hammock"}, {"category", "garden"},
                                    {"visible", true}}}}});
  EXPECT_EQ(Main::state->level, 50);
  EXPECT_EQ(Main::state->currentRoom, Main::GARDEN);
  EXPECT_TRUE(Object("Canvas/Rooms/Garden").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Rooms/Kitchen").ActiveSelf());
  // Read together with the next check: silence alone could also come from a click source that was
  // left switched off.
  EXPECT_FALSE(audio.PlayedSinceReset("SFX/Click"));
  EXPECT_TRUE(Object("SFX/Click").Get<platform::AudioSource>().enabled);  // switched on again after the move
  EXPECT_TRUE(Logged("TAKING AWAY: pot0"));
  EXPECT_FALSE(Logged("TAKING AWAY: hammock"));
  const json stored = Stored();
  ASSERT_EQ(stored["ownedItems"].size(), 2u);  // ownership stays
  EXPECT_EQ(stored["ownedItems"][0]["visible"], false);
  EXPECT_EQ(stored["ownedItems"][1]["visible"], true);
  EXPECT_EQ(stored["currentRoom"], Main::GARDEN);
  EXPECT_FALSE(Object("Canvas/Rooms/Kitchen/Background/pot0").ActiveSelf());
}

// The decayed values and the stamp are on storage before any screen refresh,
// so a refresh that fails can never make the same days count again.
TEST_F(HealthTest, AFailingRefreshAfterTheDecayLosesNothingAndRepeatsNothing) {
  // The stamp is from earlier the same day, so start-up charges nothing and the whole decay falls
  // to the resume on the 27th.
  LaunchAt(At(2026, 12, 26, 9), {{"healthSavedDateTime", Stamp(At(2026, 12, 26, 8))}, {"health", 10}, {"level", 9}});
  // With the panel gone, showing the lost level fails inside the resume; the log entry checked
  // below proves that the failure was really met.
  Scene().DestroyImmediate(Object("Canvas/HealthDecayInformation"));
  clock.Set(At(2026, 12, 27, 9));
  app->Pause(true);
  app->Pause(false);
  EXPECT_TRUE(Logged("Health Decay Catched: "));
  // One day takes 10 health to 0 and level 9 to 8. The second resume must leave 8; had the new
  // stamp not been stored before the failure, the same day would count again and give 7.
  EXPECT_EQ(Stored()["health"], 0);
  EXPECT_EQ(Stored()["level"], 8);
  app->Pause(true);
  app->Pause(false);
  EXPECT_EQ(Stored()["level"], 8);
  EXPECT_EQ(Saves("Saving Health Decay and/or Punishment"), 1);
}

TEST_F(HealthTest, LowHealthRemindersAtMostOnceADayAndCancelledAtResume) {
  LaunchAt(At(2026, 12, 26, 9, 30), {{"health", 30}, {"bunnyName", "Clover"}});
  app->Pause(true);
  const auto first = Scheduled();
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[0].title, "Clover is sad");
  EXPECT_EQ(first[0].channelId, "andnotcha_id");
  EXPECT_EQ(first[0].text, "Complete your habits to increase health!");
  EXPECT_EQ(first[0].fireTime.Ticks() - clock.Now().Ticks(), 3 * DateTime::TICKS_PER_SECOND);
  EXPECT_EQ(Main::state->lowHealthNotificationIds.size(), 5u);
  EXPECT_EQ(Stored()["lowHealthNotificationIds"].size(), 5u);
  EXPECT_EQ(Stored()["lastActiveDateTime"], platform::DayKey(clock.Now()));

  // Resuming cancels what the pause scheduled and empties both id lists in the save, but the
  // low-health reminders still count as given for that day.
  app->Pause(false);
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_TRUE(Stored()["lowHealthNotificationIds"].empty());
  EXPECT_TRUE(Stored()["inactiveNotificationIds"].empty());

  app->Pause(true);  // the same day: inactivity reminders only
  const auto second = Scheduled();
  ASSERT_EQ(second.size(), 5u);
  for (const auto& notice : second) EXPECT_EQ(notice.title, "Clover misses you");
  EXPECT_GT(second[0].id, first.back().id);  // fresh ids, never reused
}

// A desktop run can last weeks, each minimise a pause: the low-health
// reminders come back on each new day of the run, once that day.
TEST_F(HealthTest, LowHealthRemindersOnceADayAcrossThreeDaysOfOneRun) {
  LaunchAt(At(2026, 12, 26, 9, 30), {{"health", 30}, {"bunnyName", "Clover"}});
  auto sadOnes = [this] {
    return std::ranges::count(Scheduled(), std::string("Clover is sad"), &platform::ScheduledNotice::title);
  };
  struct Pause {
    DateTime at;
    long sad;
  };
  // The rule goes by calendar day, not by 24 hours: 07:00 on the 27th comes 21 hours and 20
  // minutes after the first pause and gets five reminders, and 00:01 on the 28th gets them two
  // minutes after a pause that got none.
  const Pause pauses[] = {
      {At(2026, 12, 26, 9, 40), 5}, {At(2026, 12, 26, 22, 0), 0},  {At(2026, 12, 27, 7, 0), 5},
      {At(2026, 12, 27, 23, 59), 0}, {At(2026, 12, 28, 0, 1), 5}, {At(2026, 12, 28, 18, 0), 0},
  };
  for (const Pause& pause : pauses) {
    clock.Set(pause.at);
    app->Pause(true);
    EXPECT_EQ(sadOnes(), pause.sad) << pause.at.Ticks();
    app->Pause(false);
    EXPECT_EQ(sadOnes(), 0);
  }
}

TEST_F(HealthTest, NoLowHealthRemindersFrom31OrOnVacation) {
  struct Case {
    int health;
    bool vacation;
  };
  // The tests above get reminders at 30, so 31 is the first value without them. On vacation even
  // 10 brings none. The five inactivity reminders are still scheduled in both cases.
  for (const Case c : {Case{31, false}, Case{10, true}}) {
    LaunchAt(At(2026, 12, 26, 9, 30), {{"health", c.health}, {"vacationMode", c.vacation}});
    app->Pause(true);
    EXPECT_TRUE(Main::state->lowHealthNotificationIds.empty()) << c.health;
    ASSERT_EQ(Main::state->inactiveNotificationIds.size(), 5u);
    for (const auto& notice : Scheduled()) EXPECT_NE(notice.title, "Your rabbit is sad");
    app->Pause(false);
  }
}

TEST_F(HealthTest, ClearingCancelsEveryReadableIdAndAlwaysEmptiesTheList) {
  LaunchAt(At(2026, 12, 26, 9, 30), {{"health", 30}});
  app->Pause(true);
  app->Pause(false);
  app->Pause(true);  // five inactivity reminders
  const auto ids = Main::state->inactiveNotificationIds;
  // Unreadable entries stand before and between the real ids, so stopping at the first bad one
  // would leave reminders scheduled. The "12x" below starts with digits and must still be refused
  // as a whole, not read as 12.
  Main::state->inactiveNotificationIds = {"not an id", ids[0], "", ids[1], ids[2], ids[3], ids[4]};
  Main::state->lowHealthNotificationIds = {"12x"};
  app->Pause(false);
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_TRUE(Logged("Unreadable notification id \"not an id\" skipped"));
  EXPECT_TRUE(Logged("Unreadable notification id \"12x\" skipped"));
  EXPECT_FALSE(Logged("notifications catched"));
  EXPECT_TRUE(Stored()["inactiveNotificationIds"].empty());
  EXPECT_TRUE(Stored()["lowHealthNotificationIds"].empty());
}

TEST_F(HealthTest, TheInactivityBonusIsDueAfterTwoCalendarDaysAway) {
  // Both returns come about 25 hours after the pause, one minute less and one minute more, yet
  // only the second lies two calendar days later.
  struct Case {
    DateTime resume;
    bool due;
  };
  // Paused on Monday 28 December 2026 at 23:00.
  for (const Case c : {Case{At(2026, 12, 29, 23, 59), false}, Case{At(2026, 12, 30, 0, 1), true}}) {
    LaunchAt(At(2026, 12, 28, 23), json::object());
    app->Pause(true);
    clock.Set(c.resume);
    app->Pause(false);
    EXPECT_EQ(Stored()["inactiveBonusEligible"], c.due);
  }
}

}  // namespace
}  // namespace tidewell::testing
