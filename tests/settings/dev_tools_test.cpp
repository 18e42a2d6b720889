// The developer panel: its saved-game buttons, ad switches, test reminder,
// mood prompt, export and import, and the debug console.
#include "settings/dev_tools.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/reminder_agent.h"
#include "core/main.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/json_record.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "platform/profile_files.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/sqlite_preferences.h"
#include "platform/text_encoding.h"
#include "settings/dev_tools_rules.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using nlohmann::json;

// --- Export and import, on plain values ----------------------------------------------------

TEST(DevToolsRulesTest, ExportIsStandardBase64OfTheStoredText) {
  // The input holds characters outside ASCII, so this also pins that the UTF-8 bytes are encoded
  // as they are stored, without escaping them first.
  EXPECT_EQ(ExportText(R"({"coins":5,"bunnyName":"Hoppé 🐰"})"), "eyJjb2lucyI6NSwiYnVubnlOYW1lIjoiSG9wcMOpIPCfkLAifQ==");
  EXPECT_EQ(ExportText("{}"), "e30=");
}

// The problems show how far each field gets: it must be filled, then be strict Base64, then UTF-8,
// then a complete JSON record, and at last have members of the right kinds. A field that fails at
// one step reports that step's message.
TEST(DevToolsRulesTest, ImportTakesOnlyAWholeSavedGame) {
  struct Case {
    const char* what;
    std::string field;
    std::string problem;  // empty: imported
  };
  const Case cases[] = {
      {"an empty field", "", "Paste an exported saved game into the field first."},
      {"garbage", "this is not it", "Not imported: this is not an exported saved game (not Base64 text)."},
      {"a line break inside",
       "eyJjb2lucyI6\nMTIsImxldmVsIjo=", "Not imported: this is not an exported saved game (not Base64 text)."},
      {"padding cut off", "eyJjb2lucyI6Im1hbnkifQ",
       "Not imported: this is not an exported saved game (not Base64 text)."},
      {"bytes that are not UTF-8", "//57fQ==", "Not imported: the decoded text is not UTF-8."},
      {"half a record", "eyJjb2lucyI6MTIsImxldmVsIjo=", "Not imported: this is not a whole saved game."},
      {"a list instead of a record", "WzEsMl0=", "Not imported: this is not a whole saved game."},
      {"a member of the wrong kind", "eyJjb2lucyI6Im1hbnkifQ==",
       "Not imported: a value of the saved game does not fit (coins: expected an integer, got string)."},
      {"a record", "eyJjb2lucyI6NSwiYnVubnlOYW1lIjoiSG9wcMOpIPCfkLAifQ==", ""},
  };
  for (const Case& c : cases) {
    const ImportedGame imported = ReadImport(c.field);
    EXPECT_EQ(imported.problem, c.problem) << c.what;
    // Text and problem exclude each other: a refused field must leave the text empty, so that a
    // caller cannot store half-checked content by mistake.
    EXPECT_EQ(imported.text, c.problem.empty() ? R"({"coins":5,"bunnyName":"Hoppé 🐰"})" : "") << c.what;
  }
}

// --- The panel in the running app ------------------------------------------------------------

constexpr std::string_view ANSWERED = R"("announcement":45,"askedBunnyName":true,"finishedTutorial":true)";

// Drives the developer panel of a launched app by clicking its buttons. Tests compare two states:
// Running() is the live game in memory, while Stored() and StoredText() are what was last saved. A
// button may change one without the other, so the choice matters in each check.
class DevToolsTest : public AppFixture {
 protected:
  // Launches with a saved game made of ANSWERED and the given members, which replace those of the
  // same name. It can be called repeatedly in one test, and each call starts the app anew with the
  // panel open.
  void LaunchWith(const json& more = json::object()) {
    // Doubled braces are literal ones in fmt, so this wraps the bare member list of ANSWERED into
    // a JSON object.
    json state = json::parse(fmt::format("{{{}}}", ANSWERED));
    state.update(more);
    device.Reset();
    Launch(state.dump());
    // The panel lies under Settings in the object tree, so its parent is switched on as well. The
    // frame then lets the app react before a button is pressed.
    Object("Canvas/Settings").SetActive(true);
    Panel().SetActive(true);
    Frame();
  }
  // Looked up on each call instead of being kept, because a test may launch more than once and an
  // object of the former app must not be used again.
  platform::GameObject& Panel() { return Object("Canvas/Settings/DevTools"); }
  void Press(std::string_view button) { Panel().Find(button).Get<platform::Button>().Click(); }
  std::string PanelMessage() { return Panel().Find("Message").Get<platform::Text>().text; }
  std::string StoredText() { return app->GetServices().preferences.GetString("STATE").value_or(""); }
  // Needs a game in memory: the pointer is dereferenced unchecked, so this must not be called
  // after app.reset().
  State& Running() { return *Main::state; }
  std::string MenuText(std::string_view counter) {
    return Object("Canvas/Menu").Find(counter).Get<platform::Text>().text;
  }
  void TypeImport(std::string_view text) {
    Panel().Find("ImportInputField").Get<platform::InputField>().TypeReplacing(text);
  }
  std::string ConsoleText() {
    return Object("Canvas/DeveloperTools/DebugConsole/Scrollable/Text").Get<platform::Text>().text;
  }
};

// Level 3, health 99 and the ad limit used: each button starts from there.
const json START = {
    {"coins", 5},
    {"carrots", 7},
    {"level", 3},
    {"health", 99},
    {"cleaningRoom", 1},
    {"currentRoom", 1},
    {"clickerBarCounter", 4},
    {"clickerBarMax", 20},
    {"dailyLuckRewardAdsWatched", 2},
    {"followedInstagram", true},
    {"habitList", json::array({{{"name", "Read"}, {"completeHistory", json::array({"638710272000000000"})}}})},
    // As the game writes it back, every member present.
    {"ownedItems", json::parse(R"([{"bunnyCostumeCategory":"hat","category":"carrots","draggableRoom":0,
                      "draggableX":0,"draggableY":0,"id":"wizardhat0","isBunnyCostume":true,"isDraggable":false,
                      "isMultipleUnlockable":false,"isSingleUnlockable":false,"multipleUnlockableGroup":"",
                      "visible":true}])")}};

// Each case starts from START, presses one button and compares every member of START with what was
// stored, so an unwanted side effect fails just like a missing change. The additions can be read
// off the table: InfiniteCurrency takes coins from 5 to 20005 and carrots from 7 to 20007, and
// SkipToLevel98 takes level 3 to 101.
TEST_F(DevToolsTest, EachSavedGameButtonChangesTheGameAndSavesWithItsMessage) {
  struct Case {
    std::string_view button;
    json changed;  // members of START that change; the rest stay
    std::string_view saveMessage;
    bool quits;
  };
  const Case cases[] = {
      {"FreeCoins", {{"coins", 15}}, "Saving Free Energy", false},
      {"FreeCarrots", {{"carrots", 17}}, "Saving Free Carrots", false},
      {"InfiniteCurrency", {{"coins", 20005}, {"carrots", 20007}}, "Saving Infinite Currency", false},
      {"ResetCurrency", {{"coins", 0}, {"carrots", 0}}, "Reset Currency", false},
      {"ResetCoins", {{"coins", 0}}, "", false},
      {"FreeLevels", {{"level", 8}}, "Saving Free Levels", false},
      {"DeductLevels", {{"level", 0}}, "Saving Deducted Levels", false},  // 3 - 5 stops at 0
      {"DeductLvls", {{"level", 2}}, "", false},
      {"SkipToLevel98", {{"level", 101}}, "Skip To Level 98", false},  // added, not set
      {"ResetLvls", {{"level", 0}, {"cleaningRoom", 0}}, "Reset Levels", false},
      {"ResetHealth", {{"health", 0}}, "Reset Health", false},
      {"IncreaseHealth", {{"health", 100}}, "Increase Health", false},  // 99 + 3 stops at 100
      {"ResetAdLimit",
       {{"dailyLuckRewardAdsWatched", 0}, {"followedInstagram", false}},
       "Saving Reset Ad Limit",
       false},
      {"ClearChecklist",
       {{"dailyLuckRewardAdsWatched", 0},
        {"habitList", json::array({{{"name", "Read"}, {"completeHistory", json::array()}}})}},
       "",
       true},
      // Owned items, habits and carrots stay; the cleaning starts over in the bedroom.
      {"DoOver",
       {{"coins", 0},
        {"level", 0},
        {"health", 60},
        {"clickerBarCounter", 0},
        {"clickerBarMax", 14},
        {"cleaningRoom", 0},
        {"currentRoom", 0}},
       "",
       true},
      {"ResetDisplayedItems", {{"ownedItems", json::array()}}, "", true},
  };
  // Ties the table to the panel's own list: a button added there without a case here stops the
  // test before the first press.
  ASSERT_EQ(std::size(cases), SAVED_GAME_BUTTONS.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button));
    LaunchWith(START);
    // Counted after the launch, since starting the app may itself save. The press must then add
    // exactly one save with this message.
    const long savesBefore = Saves(c.saveMessage);
    Press(c.button);
    const json stored = Stored();
    for (const auto& [member, value] : START.items()) {
      // The contains check has to come first, because operator[] on a constant JSON object must
      // not be given a missing key.
      const json& wanted = c.changed.contains(member) ? c.changed[member] : value;
      if (member == "habitList")  // the stored habit has all its members
        EXPECT_EQ(stored[member][0]["completeHistory"], wanted[0]["completeHistory"]);
      else
        EXPECT_EQ(stored[member], wanted) << member;
    }
    EXPECT_EQ(Saves(c.saveMessage), savesBefore + 1);
    EXPECT_EQ(device.QuitRequested(), c.quits);
    // The menu is compared only when the app goes on. It must show the new values at once, with
    // the coins grouped as the app's culture does it.
    if (!c.quits) {
      EXPECT_EQ(MenuText("Coins/text"), app->GetServices().culture.FormatN0(stored["coins"].get<int>()));
      EXPECT_EQ(MenuText("Level/text"), "Lvl " + std::to_string(stored["level"].get<int>()));
    }
  }
}

// Both deductions must stop at the floor: 0 - 1 and 0 - 5 would give negative levels. The table
// above covers the larger step only from level 3.
TEST_F(DevToolsTest, TakingALevelAtLevelZeroLeavesZero) {
  LaunchWith({{"level", 0}});
  Press("DeductLvls");
  EXPECT_EQ(Stored()["level"], 0);
  Press("DeductLevels");
  EXPECT_EQ(Stored()["level"], 0);
}

TEST_F(DevToolsTest, AdSwitchesWriteTheirPreferencesAndEndTheApp) {
  struct Case {
    std::string_view button;
    std::optional<int> testAds;
    std::optional<int> superficialAds;
  };
  const Case cases[] = {
      {"TestAds", 1, std::nullopt},
      {"SuperficialAds", 1, 1},
      {"RealAds", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button));
    LaunchWith();
    // Both switches are set beforehand because RealAds is expected to remove them. On a fresh
    // profile they would be absent anyway, and the case would pass even if the button did nothing.
    if (c.button == "RealAds") {
      app->GetServices().preferences.SetInt("testads", 1);
      app->GetServices().preferences.SetInt("superficialads", 1);
    }
    Press(c.button);
    EXPECT_TRUE(device.QuitRequested());
    app.reset();  // read back from storage: the switches were flushed
    platform::SqlitePreferences stored(platform::ProfileFiles(profile).Preferences());
    // An absent preference reads as nullopt, which differs from a stored 0. TestAds must therefore
    // leave the second switch unwritten, not write it as off.
    EXPECT_EQ(stored.GetInt("testads"), c.testAds);
    EXPECT_EQ(stored.GetInt("superficialads"), c.superficialAds);
  }
}

TEST_F(DevToolsTest, TheTestReminderFiresThirtySecondsFromNowAndNothingIsSaved) {
  LaunchWith();
  // The fire time is compared exactly below, which relies on the fixture's clock standing still
  // between this reading and the press.
  const platform::DateTime now = clock.Now();
  const long saves = Saves("");
  // The app may have reminders of its own after the launch, so the test looks for one more than
  // before and then finds its own by title.
  const auto before = Scheduled().size();
  Press("TestNotifications");
  const auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), before + 1);
  const auto test = std::ranges::find(scheduled, std::string("Your Title"), &platform::ScheduledNotice::title);
  // Must stop the test on failure, as the lines below dereference the iterator.
  ASSERT_NE(test, scheduled.end());
  EXPECT_EQ(test->text, "Your Text");
  EXPECT_EQ(test->channelId, "andnotcha_id");
  EXPECT_EQ(test->fireTime, now.AddSeconds(30));
  EXPECT_EQ(Saves(""), saves);
  EXPECT_FALSE(device.QuitRequested());
}

// Counts the agents the app would start.
class CountingAgentLauncher final : public ReminderAgentLauncher {
 public:
  CountingAgentLauncher() : ReminderAgentLauncher({}) {}
  // Replaces the real launch with a count, so no agent is started during the test.
  void Launch() override { ++launches; }
  int launches = 0;
};

// The agent shows reminders on the desktop; one due soon cannot wait for the app to go away.
TEST_F(DevToolsTest, TheTestReminderStartsTheReminderAgentWhileTheAppRuns) {
  CountingAgentLauncher agent;
  // Set before the launch, so that whatever the start-up does is already part of atStart and later
  // counts are differences from it.
  reminderAgent = &agent;
  LaunchWith();
  const int atStart = agent.launches;  // the start-up's own reminders are not due soon
  Press("TestNotifications");
  EXPECT_EQ(agent.launches, atStart + 1);
  // A reminder an hour ahead must not start the agent, unlike the one due in 30 seconds: the count
  // stays at atStart + 1.
  app->GetServices().notifications.Schedule("andnotcha_id", "Later", "Later", clock.Now().AddSeconds(3600));
  EXPECT_EQ(agent.launches, atStart + 1);
  // The app is closed here while the local agent still exists, since closing calls it once more.
  app.reset();
  EXPECT_EQ(agent.launches, atStart + 2) << "and once more as the app closes";
}

TEST_F(DevToolsTest, AskingTheMoodAgainForgetsTodaysUntilTheNextSave) {
  const std::int64_t today = clock.Now().Midnight().Ticks();
  // A day is 86400 seconds, so this is the midnight before. History entries are matched by day,
  // and this one has to survive the press.
  const std::int64_t yesterday = clock.Now().Midnight().AddSeconds(-86400).Ticks();
  LaunchWith({{"moodHistory", json::array({{{"mood", "bad"}, {"date", yesterday}},
                                           {{"mood", "good"}, {"date", today}},
                                           {{"mood", "cool"}, {"date", today}}})}});
  Press("MoodSelection");
  EXPECT_TRUE(Object("Canvas/MoodSelection").ActiveSelf());
  ASSERT_EQ(Running().moodHistory.size(), 2u) << "only the first of today's goes";
  // The history was bad, good, cool, the last two from today. Removing "good" moves "cool" from
  // index 2 to index 1, while yesterday's entry stays in front.
  EXPECT_EQ(Running().moodHistory[1].mood, "cool");
  EXPECT_EQ(Stored()["moodHistory"].size(), 3u) << "nothing is saved yet";
}

TEST_F(DevToolsTest, ExportPutsTheStoredTextOnTheClipboard) {
  LaunchWith({{"coins", 5}});
  Running().coins = 999;  // not saved: the export is what is stored
  Press("Export");
  // Compared with the stored text itself, not with the running game written out again, so the
  // export must carry the saved bytes unchanged.
  EXPECT_EQ(clipboard.Text(), platform::EncodeBase64(StoredText()));
  EXPECT_EQ(json::parse(*platform::DecodeBase64(clipboard.Text()))["coins"], 5);
  EXPECT_EQ(PanelMessage(), "The saved game is on the clipboard.");
}

// The three fields fail at different steps: Base64, the whole record, and the kind of a member.
// The wording is pinned by the rules test, so here it is enough that the panel shows what
// ReadImport returns.
TEST_F(DevToolsTest, AFieldWithoutASavedGameIsRefusedAndNothingIsWritten) {
  LaunchWith({{"coins", 5}});
  const std::string stored = StoredText();
  for (const std::string field : {"garbage", "eyJjb2lucyI6MTIsImxldmVsIjo=", "eyJjb2lucyI6Im1hbnkifQ=="}) {
    SCOPED_TRACE(field);
    TypeImport(field);
    Press("Import");
    EXPECT_EQ(PanelMessage(), ReadImport(field).problem);
    // Guards the comparison above: if ReadImport accepted the field, both sides would be empty and
    // equal.
    EXPECT_FALSE(PanelMessage().empty());
    EXPECT_EQ(StoredText(), stored);
    EXPECT_FALSE(device.QuitRequested());
  }
}

TEST_F(DevToolsTest, AnImportCancelsTheOldRemindersAndEndsWithoutSavingOverIt) {
  LaunchWith({{"coins", 5}});
  platform::Notifications& notifications = app->GetServices().notifications;
  const platform::NotificationId old =
      notifications.Schedule("andnotcha_id", "Old", "Old", clock.Now().AddSeconds(3600));
  const platform::NotificationId kept =
      notifications.Schedule("andnotcha_id", "Other", "Other", clock.Now().AddSeconds(3600));
  // Only the first reminder is listed as belonging to the game. The import must cancel that one
  // and leave the other, which the app knows nothing of.
  Running().inactiveNotificationIds = {std::to_string(old)};
  const std::string imported =
      R"({"coins":321,"bunnyName":"Imported","announcement":45,"askedBunnyName":true,"finishedTutorial":true})";
  TypeImport(platform::EncodeBase64(imported));
  Press("Import");
  EXPECT_TRUE(device.QuitRequested());
  EXPECT_EQ(StoredText(), imported);
  // Reads the schedule afresh on each call, so the same check works before and after the app
  // closes.
  const auto ids = [&] {
    std::vector<platform::NotificationId> scheduled;
    for (const auto& notice : Scheduled()) scheduled.push_back(notice.id);
    return scheduled;
  };
  EXPECT_EQ(ids(), std::vector<platform::NotificationId>{kept});

  app->Close();  // the closing steps run, as when the window closes
  EXPECT_EQ(StoredText(), imported) << "the running game is not saved over the import";
  EXPECT_EQ(ids(), std::vector<platform::NotificationId>{kept}) << "nor are its reminders scheduled";
  // Covers code that still runs after the import and asks for a save: the call must leave the
  // stored text alone, or the old game would replace the imported one.
  Main::Save("a save after the import");
  EXPECT_EQ(StoredText(), imported) << "nor by any later save of this run";

  device.Reset();
  // Launched without a state of its own, so the app has to start from the imported text in
  // storage.
  Launch();
  EXPECT_EQ(Running().coins, 321);
  EXPECT_EQ(Running().bunnyName, "Imported");
}

TEST_F(DevToolsTest, ExportedAndImportedAgainTheGameComesBack) {
  LaunchWith({{"coins", 77}, {"carrots", 8}, {"bunnyName", "Pip"}, {"level", 12}});
  const json before = Stored();
  Press("Export");
  // Makes the stored game differ from the export: coins and carrots drop to 0. Without this step
  // an import that did nothing would pass unnoticed.
  Press("ResetCurrency");
  TypeImport(clipboard.Text());
  Press("Import");
  // The first run ends completely before the next launch, so the values compared below have come
  // back through storage.
  app.reset();
  device.Reset();
  Launch();
  const json after = Stored();
  for (const char* member : {"coins", "carrots", "bunnyName", "level", "habitList", "ownedItems"})
    EXPECT_EQ(after[member], before[member]) << member;
}

TEST_F(DevToolsTest, TheConsoleShowsTheNewestEntryOnTopAndStartsAfreshWhenLong) {
  LaunchWith({{"coins", 5}});
  Press("ToggleDebugConsole");
  EXPECT_TRUE(Object("Canvas/DeveloperTools/DebugConsole").ActiveSelf());
  DevTools::UpdateDebugConsole("first ");
  DevTools::UpdateDebugConsole("second ");
  const std::string text = ConsoleText();
  // An ordered_json keeps the members in the order WriteJson gives them, whereas plain json would
  // sort them by name and the texts would not match.
  const std::string state = nlohmann::ordered_json::parse(platform::WriteJson(Running())).dump(1);
  EXPECT_EQ(text, "[09:30 AM] second " + state + "\n\n\n\n[09:30 AM] first " + state + "\n\n\n\n");
  EXPECT_EQ(
      Object("Canvas/DeveloperTools/DebugConsole/Scrollable").Get<platform::ScrollView>().VerticalNormalizedPosition(),
      1);
  while (platform::Utf8Length(ConsoleText()) <= DevTools::CONSOLE_LIMIT) DevTools::UpdateDebugConsole("more ");
  // The loop above ends once the text is longer than the limit, counted in characters and not
  // bytes. The next entry then replaces the whole text instead of going on top of it.
  DevTools::UpdateDebugConsole("fresh ");
  EXPECT_EQ(ConsoleText(), "[09:30 AM] fresh " + state + "\n\n\n\n");
  Object("Canvas/DeveloperTools/DebugConsole/CloseButton").Get<platform::Button>().Click();
  EXPECT_FALSE(Object("Canvas/DeveloperTools/DebugConsole").ActiveSelf());
}

TEST_F(DevToolsTest, TheConsoleListsTheScheduledReminders) {
  LaunchWith();
  Press("TestNotifications");
  Object("Canvas/DeveloperTools/DebugConsole/NotificationIdsButton").Get<platform::Button>().Click();
  const auto scheduled = Scheduled();
  // An empty schedule would let the loop below pass without checking anything. The press above
  // makes sure that there is at least one reminder.
  ASSERT_FALSE(scheduled.empty());
  for (const auto& notice : scheduled)
    EXPECT_NE(ConsoleText().find(fmt::format("{} at {}: {}", notice.id, notice.fireTime.IsoText(), notice.title)),
              std::string::npos);
}

TEST_F(DevToolsTest, WithoutAGameTheConsoleStaysQuiet) {
  // Ends the game and its objects. UpdateDebugConsole is static and can still be called by code
  // that runs later, so it has to cope with having no console to write to.
  app.reset();
  EXPECT_NO_THROW(DevTools::UpdateDebugConsole("nobody"));
}

TEST_F(DevToolsTest, CloseHidesOnlyThePanel) {
  LaunchWith();
  Press("CloseButton");
  EXPECT_FALSE(Panel().ActiveSelf());
  // The settings screen underneath has to stay open, so the button may switch off the panel's own
  // object but not its parent.
  EXPECT_TRUE(Object("Canvas/Settings").ActiveSelf());
}

}  // namespace
}  // namespace tidewell::testing
