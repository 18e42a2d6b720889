// The whole saved game: one record, written to JSON as a whole after every
// lasting change. A save from another version may lack members (they keep
// these defaults) or hold others (ignored, and dropped at the next save).
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/records.h"
#include "platform/json_record.h"

namespace tidewell {

// Each saved member appears twice: here with its default, and in FIELDS with its JSON name and,
// where needed, its allowed values. A new member needs both entries. The JSON names are what
// existing saves contain, so renaming one makes the old value be ignored and the default take its
// place.
struct State {
  // Currencies and progress.
  int coins = 0;  // energy, spent on the cleaning clicker
  int level = 0;
  // Rewards adds to this with SaturatingAdd. A sum that wrapped round would be negative, and the
  // next load would read it as 0, losing the whole balance.
  int carrots = 0;
  bool finishedTutorial = false;
  int announcement = 0;  // number of the last announcement shown
  // Progress of the cleaning bar, counted towards clickerBarMax; FIELDS checks the two separately
  // and does not compare them.
  int clickerBarCounter = 0;
  // The domain starts at 1, so a saved 0 or negative maximum is read as 50.
  int clickerBarMax = 50;
  // Rooms run from 0 to 3; a saved 7 is read as 0.
  int currentRoom = 0;   // a Main::Rooms value
  // When it equals currentRoom, the clicker belongs to the room on screen, and the screenshot code
  // hides and restores it.
  int cleaningRoom = 0;  // a Main::Rooms value: the room of the current dirty item
  // Needed beside weekPreference, whose default 0 is also a real answer, Sunday.
  bool askedWeekPreference = false;
  int weekPreference = 0;  // first day of the week: 0 Sunday, 1 Monday
  // Compared with the clock when the daily rewards panel opens, to decide whether the count below
  // starts again. Like the other stamps it is text without a domain, so its reader has to cope
  // with unreadable content.
  std::string dailyLuckRewardSavedDateTime = "0";  // tick stamp
  // Rewards allows a draw while this is below 3. Larger saved values are accepted and simply mean
  // that no draws are left.
  int dailyLuckRewardAdsWatched = 0;
  bool musicToggle = true;
  bool sfxToggle = true;
  // Kept in the save so that a code used in an earlier run is still known.
  std::vector<std::string> redeemedCodes;

  // The pet.
  std::string bunnyName;  // empty: unnamed
  bool bunnyNameToggle = true;
  // An empty name alone cannot tell whether the user has been asked, so the question has its own
  // flag.
  bool askedBunnyName = false;
  // Each room keeps its own position for the pet. These coordinates have no domain in FIELDS, so
  // no range is enforced when they are read.
  float bunnyPositionBedroomX = 150.0f;
  float bunnyPositionBedroomY = -588.5f;
  float bunnyPositionGardenX = 157.85f;
  float bunnyPositionGardenY = -736.64f;
  float bunnyPositionKitchenX = 150.0f;
  float bunnyPositionKitchenY = -588.5f;
  float bunnyPositionLivingRoomX = 150.0f;
  float bunnyPositionLivingRoomY = -588.5f;
  // A value outside 0 to 100 becomes the default, not the nearest limit: a saved 130 is read as
  // 80, not 100.
  int health = 80;                        // per cent
  // Saved so that the next health-decay run, at start-up or resume, can tell when the last one
  // took place.
  std::string healthSavedDateTime = "0";  // tick stamp of the last health-decay run
  bool challengeMode = false;
  // Zero is accepted and stays zero; only a negative value falls back to 15.
  int challengeModeHealthDecayPerDay = 15;
  bool vacationMode = false;
  std::vector<std::string> lowHealthNotificationIds;

  // Habits, items and journal.
  std::vector<HabitItem> habitList = [] {
    // Runs for each new State, so a fresh game opens with one example habit. The default stands in
    // for a missing list; a user who deleted every habit has an empty list, which is a different
    // case.
    HabitItem habit;
    habit.name = "Tap me to edit/delete!";
    habit.goalPerWeek = 3;
    habit.priority = "low";
    return std::vector{habit};
  }();
  std::vector<OwnedItem> ownedItems;
  std::vector<NoteItem> notes;
  // Another word, such as "centre", is read as "middle", so screens meet only the three known
  // values.
  std::string notesAlignment = "middle";  // "left", "middle" or "right"
  bool dragToggle = true;
  // The four follow flags guard one-time payments: Rewards::Follow sets one together with its
  // carrots and never clears it. Resetting a flag would let the same reward be paid again.
  bool followedInstagram = false;
  bool followedTwitter = false;
  bool followedFacebook = false;
  bool followedYoutube = false;
  // Limited to its two words in FIELDS; anything else opens the notes.
  std::string notesView = "notes";  // "notes" or "todo"
  // Built the same way as habitList: one example entry for a new game.
  std::vector<TodoItem> todoList = [] {
    TodoItem todo;
    todo.name = "Tap me to edit/delete!";
    return std::vector{todo};
  }();
  std::string dailyMotivationQuotesSavedDateTime = "0";  // day key
  // The order matters: the next line is reached by removing the front element. Being saved,
  // waiting lines survive a restart.
  std::vector<std::string> bunnySpeechQueue;             // element 0 is shown
  std::string habitReportSavedDateTime = "0";            // tick stamp
  std::vector<MoodItem> moodHistory;
  std::string statsView = "habits";  // "habits" or "moods"

  // Daily check-in, settings, online.
  std::vector<ScheduledNotification> dailyCheckinNotifications;
  // The date part carries no meaning for the reminder, so only the time of day should be read from
  // it.
  std::string dailyCheckinDateTime = "0";  // tick stamp whose time of day is the reminder time
  bool dailyCheckinReminderToggle = false;
  bool is24HrFormatDailyCheckin = false;
  bool dailyMotivationQuotesToggle = true;
  bool dailyMoodPromptToggle = true;
  std::string preferredLanguage;  // empty: the device's language
  int dailyCheckinCurrentStreak = 0;
  // FIELDS checks each streak only against 0, so nothing there ensures that the best is at least
  // the current one.
  int dailyCheckinBestStreak = 0;
  std::string dailyCheckinCheckinDateTime = "0";  // day key of the last check-in
  bool openHabitTrackerStartupToggle = false;
  bool isSubmittedReferralCode = false;
  // A stored copy of the fetched list, which goes with the fetch day and the rank below.
  std::vector<LeaderboardItem> leaderboardList;      // best first
  std::string leaderboardLastFetchedDateTime = "0";  // day key
  // The domain begins at -1 to let the "not in the list" value through; a saved -5 is read as -1
  // as well.
  int yourLeaderboardRank = -1;                      // 1-based; -1 when not in the list
  std::vector<std::string> inactiveNotificationIds;
  std::string lastActiveDateTime = "0";  // day key
  bool inactiveBonusEligible = false;
  bool moodTipAcknowledged = false;

  // Values outside a field's domain are read as its default: no screen has to cope with them.
  static constexpr auto FIELDS = std::make_tuple(
      platform::Field("coins", &State::coins, platform::AtLeast(0)),
      platform::Field("level", &State::level, platform::AtLeast(0)),
      platform::Field("carrots", &State::carrots, platform::AtLeast(0)),
      platform::Field("finishedTutorial", &State::finishedTutorial),
      platform::Field("announcement", &State::announcement),
      platform::Field("clickerBarCounter", &State::clickerBarCounter, platform::AtLeast(0)),
      platform::Field("clickerBarMax", &State::clickerBarMax, platform::AtLeast(1)),
      platform::Field("currentRoom", &State::currentRoom, platform::Between(0, 3)),
      platform::Field("cleaningRoom", &State::cleaningRoom, platform::Between(0, 3)),
      platform::Field("askedWeekPreference", &State::askedWeekPreference),
      platform::Field("weekPreference", &State::weekPreference, platform::Between(0, 1)),
      platform::Field("dailyLuckRewardSavedDateTime", &State::dailyLuckRewardSavedDateTime),
      platform::Field("dailyLuckRewardAdsWatched", &State::dailyLuckRewardAdsWatched, platform::AtLeast(0)),
      platform::Field("musicToggle", &State::musicToggle),
      platform::Field("sfxToggle", &State::sfxToggle),
      platform::Field("redeemedCodes", &State::redeemedCodes),
      platform::Field("bunnyName", &State::bunnyName),
      platform::Field("bunnyNameToggle", &State::bunnyNameToggle),
      platform::Field("askedBunnyName", &State::askedBunnyName),
      platform::Field("bunnyPositionBedroomX", &State::bunnyPositionBedroomX),
      platform::Field("bunnyPositionBedroomY", &State::bunnyPositionBedroomY),
      platform::Field("bunnyPositionGardenX", &State::bunnyPositionGardenX),
      platform::Field("bunnyPositionGardenY", &State::bunnyPositionGardenY),
      platform::Field("bunnyPositionKitchenX", &State::bunnyPositionKitchenX),
      platform::Field("bunnyPositionKitchenY", &State::bunnyPositionKitchenY),
      platform::Field("bunnyPositionLivingRoomX", &State::bunnyPositionLivingRoomX),
      platform::Field("bunnyPositionLivingRoomY", &State::bunnyPositionLivingRoomY),
      platform::Field("health", &State::health, platform::Between(0, 100)),
      platform::Field("healthSavedDateTime", &State::healthSavedDateTime),
      platform::Field("challengeMode", &State::challengeMode),
      platform::Field("challengeModeHealthDecayPerDay", &State::challengeModeHealthDecayPerDay, platform::AtLeast(0)),
      platform::Field("vacationMode", &State::vacationMode),
      platform::Field("lowHealthNotificationIds", &State::lowHealthNotificationIds),
      platform::Field("habitList", &State::habitList),
      platform::Field("ownedItems", &State::ownedItems),
      platform::Field("notes", &State::notes),
      platform::Field("notesAlignment", &State::notesAlignment, platform::OneOf("left", "middle", "right")),
      platform::Field("dragToggle", &State::dragToggle),
      platform::Field("followedInstagram", &State::followedInstagram),
      platform::Field("followedTwitter", &State::followedTwitter),
      platform::Field("followedFacebook", &State::followedFacebook),
      platform::Field("followedYoutube", &State::followedYoutube),
      platform::Field("notesView", &State::notesView, platform::OneOf("notes", "todo")),
      platform::Field("todoList", &State::todoList),
      platform::Field("dailyMotivationQuotesSavedDateTime", &State::dailyMotivationQuotesSavedDateTime),
      platform::Field("bunnySpeechQueue", &State::bunnySpeechQueue),
      platform::Field("habitReportSavedDateTime", &State::habitReportSavedDateTime),
      platform::Field("moodHistory", &State::moodHistory),
      platform::Field("statsView", &State::statsView, platform::OneOf("habits", "moods")),
      platform::Field("dailyCheckinNotifications", &State::dailyCheckinNotifications),
      platform::Field("dailyCheckinDateTime", &State::dailyCheckinDateTime),
      platform::Field("dailyCheckinReminderToggle", &State::dailyCheckinReminderToggle),
      platform::Field("is24HrFormatDailyCheckin", &State::is24HrFormatDailyCheckin),
      platform::Field("dailyMotivationQuotesToggle", &State::dailyMotivationQuotesToggle),
      platform::Field("dailyMoodPromptToggle", &State::dailyMoodPromptToggle),
      platform::Field("preferredLanguage", &State::preferredLanguage),
      platform::Field("dailyCheckinCurrentStreak", &State::dailyCheckinCurrentStreak, platform::AtLeast(0)),
      platform::Field("dailyCheckinBestStreak", &State::dailyCheckinBestStreak, platform::AtLeast(0)),
      platform::Field("dailyCheckinCheckinDateTime", &State::dailyCheckinCheckinDateTime),
      platform::Field("openHabitTrackerStartupToggle", &State::openHabitTrackerStartupToggle),
      platform::Field("isSubmittedReferralCode", &State::isSubmittedReferralCode),
      platform::Field("leaderboardList", &State::leaderboardList),
      platform::Field("leaderboardLastFetchedDateTime", &State::leaderboardLastFetchedDateTime),
      platform::Field("yourLeaderboardRank", &State::yourLeaderboardRank, platform::AtLeast(-1)),
      platform::Field("inactiveNotificationIds", &State::inactiveNotificationIds),
      platform::Field("lastActiveDateTime", &State::lastActiveDateTime),
      platform::Field("inactiveBonusEligible", &State::inactiveBonusEligible),
      platform::Field("moodTipAcknowledged", &State::moodTipAcknowledged));
  // Compares the members one by one, so the record types held in the lists need their own
  // equality. FIELDS is static and takes no part. A new member is included without a change here,
  // and floats must match exactly.
  friend bool operator==(const State&, const State&) = default;
};

}  // namespace tidewell
