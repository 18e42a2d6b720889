/*
 * Works the settings panel through its own controls in a launched app, then checks the saved JSON,
 * the log, the objects on screen, the sounds played and the links opened. A test usually launches
 * with some saved fields, opens the panel, then clicks, types or flips a switch. NewLog and
 * NewSaves share one reading mark, so a test that expects an exact list of saves first calls one
 * of them to discard what launching and opening wrote. SpecialCodeFieldTest adds typing into the
 * code field.
 */
#include "settings/settings.h"

#include <functional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/main.h"
#include "pet/bunny_draggable.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

// A run of JSON fields without the outer braces, which LaunchWith adds.
constexpr std::string_view ANSWERED = R"("announcement":45,"askedBunnyName":true,"finishedTutorial":true)";

class SettingsTest : public AppFixture {
 protected:
  void LaunchWith(std::string_view more = "") {
    // The outer doubled braces print as literal ones, and the comma appears only when there is
    // more to add, so no trailing comma is left. Pass bare fields, such as "coins":5, without
    // braces or a leading comma.
    Launch(fmt::format("{{{}{}{}}}", ANSWERED, more.empty() ? "" : ",", more));
  }
  platform::GameObject& Panel() { return Scene().Find("Canvas/Settings"); }
  Settings& Component() { return Panel().Get<Settings>(); }
  void Open() {
    Panel().SetActive(true);
    Frame();
  }
  platform::Toggle& Switch(std::string_view path) { return Panel().Find(path).Get<platform::Toggle>(); }
  void Click(std::string_view path) { Panel().Find(path).Get<platform::Button>().Click(); }
  bool Active(std::string_view path) { return Panel().Find(path).ActiveSelf(); }
  std::string TextAt(std::string_view path) { return Panel().Find(path).Get<platform::Text>().text; }
  // The saved game as stored.
  nlohmann::json Stored() {
    // Parsed afresh on each call, so it shows what was really saved and not the state in memory.
    // With nothing saved it is an empty object, and indexing a missing field gives null.
    return nlohmann::json::parse(app->GetServices().preferences.GetString("STATE").value_or("{}"));
  }
  // Log lines written since the last call.
  std::vector<std::string> NewLog() {
    // Returns copies of the entries from seen_ onward, then moves the mark to the end: with seen_
    // at 10 and 13 entries, the last three. The log may only grow between calls, since a shorter
    // one would put the start past the end.
    const auto& entries = app->GetServices().log.Entries();
    std::vector<std::string> lines(entries.begin() + static_cast<std::ptrdiff_t>(seen_), entries.end());
    seen_ = entries.size();
    return lines;
  }
  // A save is logged as "[message]", a line break and more text; this keeps the message between
  // the brackets. For "[ab]\n" the closing bracket is at 3, so substr(1, 2) gives "ab". Other new
  // lines are dropped, and since the mark moves, a later NewLog won't return them.
  std::vector<std::string> NewSaves() {
    std::vector<std::string> saves;
    for (const std::string& line : NewLog())
      if (line.starts_with("[") && line.find("]\n") != std::string::npos)
        saves.push_back(line.substr(1, line.find("]\n") - 1));
    return saves;
  }
  // Searches the whole log and leaves the reading mark alone, so a match may date from the launch.
  bool Logged(std::string_view text) {
    const auto& entries = app->GetServices().log.Entries();
    return std::ranges::any_of(entries, [text](const std::string& e) { return e.find(text) != std::string::npos; });
  }

 private:
  // Index of the first log entry not yet handed out. It starts at 0, so the first call also
  // returns the lines written at start-up.
  std::size_t seen_ = 0;
};

TEST_F(SettingsTest, EachSwitchStoresItsFieldWithItsSaveMessage) {
  struct Case {
    std::string toggle;
    std::string field;
    // The value after the first flip, whichever way that goes. Vacation mode starts off, so its
    // first flip stores true; the week preference is stored as a number and becomes 1.
    nlohmann::json offValue;
    std::string offSave;
  };
  const std::vector<Case> cases{
      {"VacationToggle", "vacationMode", true, "Saving Vacation Mode To True"},
      {"BunnyNameToggle", "bunnyNameToggle", false, "Saving Bunny Name Toggle To False"},
      {"MusicToggle", "musicToggle", false, "Saving Music Toggle To False"},
      {"SFXToggle", "sfxToggle", false, "Saving SFX Toggle To False"},
      {"DragToggle", "dragToggle", false, "Saving Drag Toggle To False"},
      {"WeekPreferenceToggle", "weekPreference", 1, "Saving Week Preference Toggle To 1"},
      {"DailyMotivationToggle", "dailyMotivationQuotesToggle", false, "Saving Daily Motivation Quotes Toggle To False"},
      {"DailyMoodToggle", "dailyMoodPromptToggle", false, "Saving Daily Mood Prompt Toggle To False"},
      {"OpenHabitTrackerStartupToggle", "openHabitTrackerStartupToggle", true,
       "Saving Open Habit Tracker Startup Toggle To True"},
  };
  // The name switch has to start on, so that its first flip saves False as the table expects.
  LaunchWith(R"("bunnyNameToggle":true)");
  Open();
  NewLog();
  for (const Case& c : cases) {
    platform::Toggle& toggle = Switch(c.toggle);
    // Copied before the flip, to show that flipping back restores the stored value exactly.
    const nlohmann::json before = Stored()[c.field];
    toggle.SetIsOn(!toggle.IsOn());
    EXPECT_EQ(NewSaves(), std::vector<std::string>{c.offSave}) << c.toggle;
    EXPECT_EQ(Stored()[c.field], c.offValue) << c.toggle;
    toggle.SetIsOn(!toggle.IsOn());
    EXPECT_EQ(Stored()[c.field], before) << c.toggle << " back";
    // Discards the save made by flipping back, so the next case sees only its own message.
    NewLog();
  }
}

TEST_F(SettingsTest, ShowingThePanelWritesOnlyTheSwitchesThatDiffer) {
  LaunchWith();
  const nlohmann::json before = Stored();
  NewLog();
  Open();  // the screen's switches start off; those saved on take their value, saving it unchanged
  const auto saves = NewSaves();
  // Music is saved as on, so its switch has to change and saves. Vacation mode is saved as off,
  // which the switch already shows, so it stays silent.
  EXPECT_NE(std::ranges::find(saves, "Saving Music Toggle To True"), saves.end());
  EXPECT_EQ(std::ranges::find(saves, "Saving Vacation Mode To False"), saves.end());
  EXPECT_EQ(Stored(), before);
  // The panel is hidden first, so that Open shows it anew and the switches are compared with the
  // saved values again.
  Panel().SetActive(false);
  NewLog();
  Open();
  EXPECT_TRUE(NewSaves().empty()) << "every switch already shows its saved value";
  Panel().SetActive(false);
  // Changes the state without saving or touching the switch, which still shows on. Opening must
  // then flip that one switch, and its handler writes the single save expected below.
  Main::state->sfxToggle = false;  // changed elsewhere, e.g. by a cloud load
  Open();
  EXPECT_EQ(NewSaves(), std::vector<std::string>{"Saving SFX Toggle To False"});
  EXPECT_FALSE(Switch("SFXToggle").IsOn());
}

TEST_F(SettingsTest, MusicStartsAndStopsWithItsSwitch) {
  LaunchWith();
  Open();
  EXPECT_TRUE(audio.IsPlaying("Music"));
  Switch("MusicToggle").SetIsOn(false);
  EXPECT_FALSE(audio.IsPlaying("Music"));
  Switch("MusicToggle").SetIsOn(true);
  EXPECT_TRUE(audio.IsPlaying("Music"));
}

TEST_F(SettingsTest, VacationAndNameSwitchesRefreshTheMenuBar) {
  LaunchWith(R"("bunnyName":"Clover","bunnyNameToggle":false)");
  Open();
  // The same text object is read after each change, which shows that the menu bar is updated while
  // the settings stay open.
  platform::Text& name = Scene().Find("Canvas/Menu/Name/Text").Get<platform::Text>();
  // The saved name is "Clover", but with the name switch off the menu shows nothing.
  EXPECT_EQ(name.text, "");
  Switch("BunnyNameToggle").SetIsOn(true);
  EXPECT_EQ(name.text, "Clover");
  Panel().Find("BunnyNameToggle/InputField").Get<platform::InputField>().TypeReplacing("  Mr Hop ");
  // Ends the edit before the checks; the spaces around the name must survive in both the save and
  // the menu bar.
  Panel().Find("BunnyNameToggle/InputField").Get<platform::InputField>().EndEdit();
  EXPECT_EQ(Stored()["bunnyName"], "  Mr Hop ") << "stored as typed";
  EXPECT_EQ(name.text, "  Mr Hop ");
  Switch("VacationToggle").SetIsOn(true);
  EXPECT_TRUE(Scene().Find("Canvas/Menu/Health/vacationmode").ActiveSelf());
}

// Follows the switch through each change. Turning it on only opens the dialog; Confirm stores the
// mode and its decay, while Cancel puts the switch back. Turning it off needs no dialog.
TEST_F(SettingsTest, ChallengeModeAsksForItsDifficultyBeforeItIsOn) {
  LaunchWith();
  Open();
  NewLog();
  // Off to on: only the dialog, nothing stored yet.
  Switch("ChallengeModeToggle").SetIsOn(true);
  EXPECT_TRUE(Active("ChallengeModeSetDifficulty"));
  EXPECT_EQ(Stored()["challengeMode"], false);
  EXPECT_TRUE(NewSaves().empty());
  Panel().Find("ChallengeModeSetDifficulty/Slider").Get<platform::Slider>().SetValue(40);
  EXPECT_EQ(TextAt("ChallengeModeSetDifficulty/SliderText"), "40%");
  Click("ChallengeModeSetDifficulty/ConfirmButton");
  EXPECT_FALSE(Active("ChallengeModeSetDifficulty"));
  // One save covers both fields, so the mode is never stored without its decay.
  EXPECT_EQ(NewSaves(), std::vector<std::string>{"Saving Challenge Mode To TRUE and challenge mode health decay: 40"});
  EXPECT_EQ(Stored()["challengeMode"], true);
  EXPECT_EQ(Stored()["challengeModeHealthDecayPerDay"], 40);
  // On to on (a refresh): nothing.
  Panel().SetActive(false);
  Open();
  // Showing the panel sets the switch to its saved value, and that must not count as the user
  // turning it on.
  EXPECT_TRUE(NewSaves().empty());
  // On to off: stored at once.
  Switch("ChallengeModeToggle").SetIsOn(false);
  EXPECT_EQ(NewSaves(), std::vector<std::string>{"Saving Challenge Mode To FALSE"});
  EXPECT_EQ(Stored()["challengeMode"], false);
  // Off to on, closed without confirming: still off, and the switch shows it.
  Switch("ChallengeModeToggle").SetIsOn(true);
  Click("ChallengeModeSetDifficulty/CancelButton");
  EXPECT_FALSE(Switch("ChallengeModeToggle").IsOn());
  EXPECT_EQ(Stored()["challengeMode"], false);
  // Cancel turns the switch off by itself, which must not save "To FALSE" as a user's own
  // switching off does.
  EXPECT_TRUE(NewSaves().empty());
}

TEST_F(SettingsTest, ConfirmingWithoutTouchingTheSliderUsesFifteen) {
  // The saved 60 differs from the expected 15 on purpose: the dialog doesn't start from the last
  // stored value.
  LaunchWith(R"("challengeModeHealthDecayPerDay":60)");
  Open();
  Switch("ChallengeModeToggle").SetIsOn(true);
  Click("ChallengeModeSetDifficulty/ConfirmButton");
  EXPECT_EQ(Stored()["challengeModeHealthDecayPerDay"], 15);
}

TEST_F(SettingsTest, ResettingThePositionPutsThePetAtTheOriginOfEveryRoom) {
  // Two fields start away from zero, one of them negative, so the zeros below can't simply be
  // defaults.
  LaunchWith(R"("bunnyPositionGardenX":12.5,"bunnyPositionKitchenY":-99)");
  Open();
  Click("ResetBunnyPosition");
  // The JSON library compares numbers by value, so 0 also matches a position stored as 0.0.
  for (const char* field :
       {"bunnyPositionBedroomX", "bunnyPositionBedroomY", "bunnyPositionGardenX", "bunnyPositionGardenY",
        "bunnyPositionKitchenX", "bunnyPositionKitchenY", "bunnyPositionLivingRoomX", "bunnyPositionLivingRoomY"})
    EXPECT_EQ(Stored()[field], 0) << field;
  EXPECT_FALSE(Panel().ActiveSelf()) << "the panel closes";
  EXPECT_TRUE(Logged("[Saving Reset Bunny Positions]"));
}

TEST_F(SettingsTest, ClearingAKitchenHidesItsFurnitureAndPlacedItemsAndShowsTheGroupDefault) {
  const auto furniture = [](std::string_view id, std::string_view group) {
    return fmt::format(
        R"({{"isMultipleUnlockable":true,"id":"{}","category":"kitchen","multipleUnlockableGroup":"{}","visible":true}})",
        id, group);
  };
  const auto placed = [](std::string_view id, int room) {
    return fmt::format(R"({{"isDraggable":true,"id":"{}","category":"carrots","visible":true,"draggableRoom":{}}})", id,
                       room);
  };
  // The order here fixes the indexes checked later: owned[0] is the rug, owned[1] the hamster in
  // room 2, owned[2] the coffee in room 0 and owned[3] the hat.
  LaunchWith(
      R"("ownedItems":[)" + furniture("rug4", "rugGroup") + "," + placed("hamster0", 2) + "," + placed("coffee1", 0) +
      R"(,{"isBunnyCostume":true,"id":"wizardhat0","category":"carrots","bunnyCostumeCategory":"hat","visible":true}])");
  platform::GameObject& group = Scene().Find("Canvas/Rooms/Kitchen/Background/rugGroup");
  // Confirms the starting point: the rug stands in for the group's default and the hamster is in
  // the kitchen. Without this, the checks after clearing could pass with nothing having happened.
  ASSERT_FALSE(group.Find("default").ActiveSelf());
  ASSERT_NE(Scene().Find("Canvas/Rooms/Kitchen/Draggables").TryFind("hamster0"), nullptr);
  Open();
  Click("ClearItemsButton");
  EXPECT_TRUE(Active("ClearSelection"));
  Click("ClearSelection/Kitchen");
  EXPECT_FALSE(Active("ClearSelection"));
  const nlohmann::json owned = Stored()["ownedItems"];
  ASSERT_EQ(owned.size(), 4u) << "nothing owned is removed";
  EXPECT_EQ(owned[0]["visible"], false) << "the kitchen's furniture";
  EXPECT_EQ(owned[1]["visible"], false) << "placed in the kitchen";
  EXPECT_EQ(owned[2]["visible"], true) << "placed in the bedroom";
  EXPECT_EQ(owned[3]["visible"], true) << "costumes stay worn";
  // The scene object is gone although its record remains, marked not visible.
  EXPECT_EQ(Scene().Find("Canvas/Rooms/Kitchen/Draggables").TryFind("hamster0"), nullptr);
  EXPECT_TRUE(group.Find("default").ActiveSelf());
  EXPECT_FALSE(group.Find("rug4").ActiveSelf());
  EXPECT_TRUE(Logged("[Saving cleared items for kitchen]"));
}

TEST_F(SettingsTest, PickingALanguageStoresItAndDisablesTheChoiceUntilTheNextStart) {
  LaunchWith();
  Open();
  Click("LanguageButton");
  Click("LanguageSelection/Japanese");
  EXPECT_EQ(Stored()["preferredLanguage"], "ja");
  EXPECT_TRUE(Active("LanguageSelection/Message"));
  // The backdrop is disabled along with the eleven languages. The close button is left out of the
  // list, since it has to keep working.
  for (const char* button : {"darkBg", "English", "Spanish", "Turkish", "Portuguese", "German", "Dutch", "Polish",
                             "Vietnamese", "Chinese", "Japanese", "Tagalog"})
    EXPECT_FALSE(Panel().Find(std::string("LanguageSelection/") + button).Get<platform::Button>().interactable)
        << button;
  EXPECT_EQ(TextAt("MusicToggle/Text"), "Music") << "nothing is translated before the next start";
  Click("LanguageSelection/CloseButton");
  EXPECT_FALSE(Active("LanguageSelection")) << "the dialog can still be closed";
  // Starts again without passing a state, so the stored language is the one in use. The caption is
  // then looked up from the scene root, in the newly started app.
  Launch();
  EXPECT_EQ(Scene().Find("Canvas/Settings/MusicToggle/Text").Get<platform::Text>().text, "音楽");
}

TEST_F(SettingsTest, TheCodeFieldAppearsAtTheEleventhTap) {
  LaunchWith();
  Open();
  for (int tap = 1; tap <= 10; ++tap) Click("SecretCodeButton");
  EXPECT_FALSE(Active("SpecialCode"));
  Click("SecretCodeButton");
  EXPECT_TRUE(Active("SpecialCode"));
  // Hiding the field by hand doesn't restart the count: tap 12 shows it again without ten more
  // taps.
  Panel().Find("SpecialCode").SetActive(false);
  Click("SecretCodeButton");
  EXPECT_TRUE(Active("SpecialCode")) << "and at every tap after it";
}

class SpecialCodeFieldTest : public SettingsTest {
 protected:
  // Replacing the text is enough for a code to be tried, with no confirm step. The tests type
  // without first bringing up the field by tapping.
  void Type(std::string_view text) {
    Panel().Find("SpecialCode/InputField").Get<platform::InputField>().TypeReplacing(text);
  }
};

TEST_F(SpecialCodeFieldTest, EnergyCodeOnceInAnyCase) {
  LaunchWith(R"("coins":5)");
  Open();
  Type("OrchardWindTumbling");
  // The 5 coins saved at launch plus 100 from the code.
  EXPECT_EQ(Stored()["coins"], 105);
  // Recorded in lower case although typed in mixed case, so a later entry matches in any spelling
  // of the letters.
  EXPECT_EQ(Stored()["redeemedCodes"], nlohmann::json::array({"orchardwindtumbling"}));
  EXPECT_EQ(TextAt("SpecialCode/Message"), "You redeemed 100 energy!");
  EXPECT_TRUE(Scene().Find("Canvas/CoinAnimation").ActiveSelf());
  // Cleared by hand, because otherwise the message of the first redemption would still be there
  // and hide whether the second attempt wrote one.
  Panel().Find("SpecialCode/Message").Get<platform::Text>().text.clear();
  Type("orchardwindtumbling");
  EXPECT_EQ(Stored()["coins"], 105) << "a second time does nothing";
  EXPECT_EQ(TextAt("SpecialCode/Message"), "") << "and shows nothing";
}

TEST_F(SpecialCodeFieldTest, CarrotCodeShowsItsPopupAndMatchesOnATurkishDevice) {
  culture = "tr-TR";  // whose own lower case of "I" is a dotless ı
  LaunchWith(R"("carrots":1)");
  Open();
  Type("LANTERNFIG");
  // The single carrot saved at launch plus 100.
  EXPECT_EQ(Stored()["carrots"], 101);
  EXPECT_EQ(Stored()["redeemedCodes"], nlohmann::json::array({"lanternfig"}));
  EXPECT_TRUE(Active("RedeemedSomething"));
  EXPECT_EQ(TextAt("RedeemedSomething/Desc"), "Lumivale gave you 100 carrots and a pet rock to unlock for 50 carrots!");
  // A redemption shows the popup; it does not flip one already open.
  Type("wisp");
  EXPECT_TRUE(Active("RedeemedSomething"));
  EXPECT_EQ(TextAt("RedeemedSomething/Desc"), "Limited Betta Fish available for 50 carrots!");
  EXPECT_EQ(Stored()["redeemedCodes"], nlohmann::json::array({"lanternfig", "wisp"}));
  // The popup has to be closed before the repeat; only then does its staying shut show that a
  // redeemed code is ignored.
  Click("RedeemedSomething/CloseButton");
  EXPECT_FALSE(Active("RedeemedSomething"));
  Type("wisp");
  EXPECT_FALSE(Active("RedeemedSomething"));
}

TEST_F(SpecialCodeFieldTest, DeveloperCodeWorksEveryTimeAndIsNeverRecorded) {
  LaunchWith();
  Open();
  for (int time = 0; time < 2; ++time) {
    // Hidden before each pass, so the second pass proves that the code opens the tools again.
    Panel().Find("DevTools").SetActive(false);
    NewLog();
    Type("837195260Q");
    EXPECT_TRUE(Active("DevTools")) << "time " << time;
    EXPECT_EQ(NewSaves(), std::vector<std::string>{});
  }
  // The default lets a save without the field pass as well as one with an empty list.
  EXPECT_EQ(Stored().value("redeemedCodes", nlohmann::json::array()), nlohmann::json::array());
}

TEST_F(SettingsTest, LinksOpenTheConfiguredPages) {
  LaunchWith();
  Open();
  Click("RateUsButton");
  Click("YoutubeButton");
  Click("WebsiteTutorialLink");
  // Links are recorded in the order they were opened, so this list follows the three clicks above.
  EXPECT_EQ(links.Opened(), (std::vector<std::string>{"https://tidewell.app/rate", "https://www.youtube.com/@tidewellapp",
                                                      "https://tidewell.app/help"}));
}

TEST_F(SettingsTest, HelpAndCreditsOpenAndClose) {
  LaunchWith();
  Open();
  for (const auto& [button, child] :
       std::vector<std::pair<std::string, std::string>>{{"ChallengeModeHelpButton", "ChallengeModeHelp"},
                                                        {"VacationModeHelpButton", "VacationModeHelp"},
                                                        {"CreditsButton", "Credits"}}) {
    // Taking the plays also empties the record, so the next check hears only the click that
    // follows.
    audio.TakeRecentPlays();
    Click(button);
    EXPECT_TRUE(Active(child)) << child;
    EXPECT_EQ(audio.TakeRecentPlays(), std::vector<std::string>{"SFX/Click"}) << child;
    Click(child + "/CloseButton");
    EXPECT_FALSE(Active(child)) << child;
    EXPECT_TRUE(audio.TakeRecentPlays().empty()) << child << " closes silently";
  }
  Click("DailyCheckinReminderButton");
  EXPECT_TRUE(Active("DailyCheckinEdit")) << "the check-in reminder editor lives in the settings";
  Click("DailyCheckinEdit/CloseButton");
  EXPECT_FALSE(Active("DailyCheckinEdit"));
  // Drops the sounds of the reminder editor's two clicks, which weren't checked.
  audio.TakeRecentPlays();
  Click("TutorialButton");
  EXPECT_TRUE(Scene().Find("Canvas/Tutorial").ActiveSelf()) << "the replay opens over the settings";
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_EQ(audio.TakeRecentPlays(), std::vector<std::string>{"SFX/Click"});
}

// An object that has lost its drag behaviour is logged and skipped; the others are still switched.
TEST_F(SettingsTest, DragSwitchSkipsObjectsWithoutTheirDragBehaviour) {
  LaunchWith();
  Open();
  platform::GameObject& bunny = Scene().Find("Canvas/Bunny");
  // Removed while the panel is open, so the switch meets an object that is still in the scene but
  // lacks the component.
  bunny.RemoveComponent(bunny.Get<BunnyDraggable>());
  NewLog();
  Switch("DragToggle").SetIsOn(false);
  const auto lines = NewLog();
  // Other lines, such as the switch's save, may be logged too, so it is enough that one line
  // matches exactly.
  EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
    return line == "update drag scripts catched: Canvas/Bunny has no BunnyDraggable";
  }));
}

}  // namespace
}  // namespace tidewell::testing
