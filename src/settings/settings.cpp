/*
 * Runs the settings panel: it copies the saved game into the panel's switches when the panel is
 * enabled, and each switch's handler writes its value back, saves, and updates whatever shows it.
 * Challenge mode is the exception, since turning it on first opens a difficulty dialog and only
 * the confirmation stores it. The other buttons open child dialogs through ToggleChild, open
 * links, reset or clear parts of the game, or redeem special codes. The handlers share the running
 * game's State, so they have to change it before they save or call code that reads it. The drag
 * switch is applied to the pet and the placed items by UpdateDragScriptsInteractability.
 */
#include "settings/settings.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "core/game.h"
#include "pet/store_catalogue.h"
#include "platform/audio_source.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/open_link.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/screen_path.h"
#include "platform/services.h"
#include "settings/app_settings.h"
#include "settings/settings_rules.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

// Paths below PANEL are looked up from the panel's own object, and those built on
// LANGUAGE_SELECTION or REDEEMED_SOMETHING from that dialog. TUTORIAL, BUNNY and ROOMS lie outside
// the panel and are looked up from the canvas.
const ScreenPath PANEL{CANVAS, "Settings"};
const ScreenPath TUTORIAL{CANVAS, "Tutorial"};
const ScreenPath CHALLENGE_MODE_TOGGLE{PANEL, "ChallengeModeToggle"};
const ScreenPath VACATION_TOGGLE{PANEL, "VacationToggle"};
const ScreenPath BUNNY_NAME_TOGGLE{PANEL, "BunnyNameToggle"};
const ScreenPath BUNNY_NAME_FIELD{PANEL, "BunnyNameToggle/InputField"};
const ScreenPath MUSIC_TOGGLE{PANEL, "MusicToggle"};
const ScreenPath SFX_TOGGLE{PANEL, "SFXToggle"};
const ScreenPath DRAG_TOGGLE{PANEL, "DragToggle"};
const ScreenPath WEEK_PREFERENCE_TOGGLE{PANEL, "WeekPreferenceToggle"};
const ScreenPath DAILY_MOTIVATION_TOGGLE{PANEL, "DailyMotivationToggle"};
const ScreenPath DAILY_MOOD_TOGGLE{PANEL, "DailyMoodToggle"};
const ScreenPath OPEN_HABIT_TRACKER_STARTUP_TOGGLE{PANEL, "OpenHabitTrackerStartupToggle"};
const ScreenPath CHALLENGE_DIFFICULTY{PANEL, "ChallengeModeSetDifficulty"};
const ScreenPath CHALLENGE_SLIDER_TEXT{PANEL, "ChallengeModeSetDifficulty/SliderText"};
const ScreenPath CLEAR_SELECTION{PANEL, "ClearSelection"};
const ScreenPath LANGUAGE_SELECTION{PANEL, "LanguageSelection"};
const ScreenPath LANGUAGE_BACKGROUND{LANGUAGE_SELECTION, "darkBg"};
const ScreenPath LANGUAGE_MESSAGE{LANGUAGE_SELECTION, "Message"};
const ScreenPath SPECIAL_CODE{PANEL, "SpecialCode"};
const ScreenPath SPECIAL_CODE_MESSAGE{PANEL, "SpecialCode/Message"};
const ScreenPath REDEEMED_SOMETHING{PANEL, "RedeemedSomething"};
const ScreenPath DEV_TOOLS{PANEL, "DevTools"};
const ScreenPath REDEEMED_DESC{REDEEMED_SOMETHING, "Desc"};
const ScreenPath CREDITS{PANEL, "Credits"};
const ScreenPath CHALLENGE_MODE_HELP{PANEL, "ChallengeModeHelp"};
const ScreenPath VACATION_MODE_HELP{PANEL, "VacationModeHelp"};
const ScreenPath BUNNY{CANVAS, "Bunny"};
const ScreenPath ROOMS{CANVAS, "Rooms"};

namespace {

// The number of taps on the secret button that brings up the code field.
constexpr int SPECIAL_CODE_TAPS = 11;
// Paid in coins or carrots depending on the code. The messages to the player spell the amount out
// as text, so they have to be changed together with this number.
constexpr int CODE_REWARD = 100;
// The names of the button objects in the language dialog, each looked up by LanguageSelection.
// They are not the language codes that get saved.
constexpr std::array<std::string_view, 11> LANGUAGE_BUTTONS{"English", "Spanish",  "Turkish", "Portuguese",
                                                            "German",  "Dutch",    "Polish",  "Vietnamese",
                                                            "Chinese", "Japanese", "Tagalog"};
constexpr std::array<std::string_view, 4> ROOM_OBJECTS{"Bedroom", "Garden", "Kitchen", "LivingRoom"};

// Used for the wording of the save's log line.
std::string Flag(bool flag) { return flag ? "True" : "False"; }

// Returns a reference, so an assignment through it changes the running game at once; game::Save is
// still needed to store it.
State& Saved() { return game::SavedGame(); }

void SetToggle(const GameObject& panel, const ScreenPath& path, bool on) {
  panel.Find(path).Get<platform::Toggle>().SetIsOn(on);
}

void SetText(const GameObject& parent, const ScreenPath& path, std::string text) {
  parent.Find(path).Get<platform::Text>().text = std::move(text);
}

// The drag behaviours come with the pet and the placed items' templates; they
// are found by their type's name.
platform::Behaviour* BehaviourNamed(const GameObject& object, std::string_view typeName) {
  // Comparing the type's name avoids a dependency on the drag classes. The first match is
  // returned, or null when the object has none.
  for (platform::Behaviour* behaviour : object.Behaviours())
    if (behaviour->TypeName() == typeName) return behaviour;
  return nullptr;
}

void SwitchDragBehaviour(const GameObject& object, std::string_view typeName, bool on) {
  platform::Behaviour* behaviour = BehaviourNamed(object, typeName);
  // An object without the behaviour is logged and passed over, so the caller's loop goes on to the
  // next one.
  if (!behaviour) {
    game::Services().log.Write(fmt::format("update drag scripts catched: {} has no {}", object.Path(), typeName));
    return;
  }
  behaviour->SetEnabled(on);
}

}  // namespace

// A handler is looked up under the string given here, so a method can be renamed freely while its
// string has to stay the same.
void Settings::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Settings>("Settings");
  registry.Register("Settings.ToggleSettings", &Settings::ToggleSettings);
  registry.Register("Settings.ChallengeModeToggleOnValueChanged", &Settings::ChallengeModeToggleOnValueChanged);
  registry.Register("Settings.OnValueChangedChallengeMode", &Settings::OnValueChangedChallengeMode);
  registry.Register("Settings.ConfirmChallengeMode", &Settings::ConfirmChallengeMode);
  registry.Register("Settings.CloseChallengeModeSetDifficulty", &Settings::CloseChallengeModeSetDifficulty);
  registry.Register("Settings.VacationModeToggleOnValueChanged", &Settings::VacationModeToggleOnValueChanged);
  registry.Register("Settings.BunnyNameToggleOnValueChanged", &Settings::BunnyNameToggleOnValueChanged);
  registry.Register("Settings.BunnyNameTextOnEndEdit", &Settings::BunnyNameTextOnEndEdit);
  registry.Register("Settings.MusicToggleOnValueChanged", &Settings::MusicToggleOnValueChanged);
  registry.Register("Settings.SFXToggleOnValueChanged", &Settings::SFXToggleOnValueChanged);
  registry.Register("Settings.DragToggleOnValueChanged", &Settings::DragToggleOnValueChanged);
  registry.Register("Settings.WeekPreferenceOnValueChanged", &Settings::WeekPreferenceOnValueChanged);
  registry.Register("Settings.DailyMotivationQuotesToggleOnValueChanged",
                    &Settings::DailyMotivationQuotesToggleOnValueChanged);
  registry.Register("Settings.DailyMoodPromptToggleOnValueChanged", &Settings::DailyMoodPromptToggleOnValueChanged);
  registry.Register("Settings.OpenHabitTrackerStartupToggleOnValueChanged",
                    &Settings::OpenHabitTrackerStartupToggleOnValueChanged);
  registry.Register("Settings.ResetBunnyPositionButton", &Settings::ResetBunnyPositionButton);
  registry.Register("Settings.ToggleClearItemsSelection", &Settings::ToggleClearItemsSelection);
  registry.Register("Settings.ClearItems", &Settings::ClearItems);
  registry.Register("Settings.ToggleLanguageSelection", &Settings::ToggleLanguageSelection);
  registry.Register("Settings.LanguageSelection", &Settings::LanguageSelection);
  registry.Register("Settings.SecretCodeButton", &Settings::SecretCodeButton);
  registry.Register("Settings.SpecialCodeOnValueChanged", &Settings::SpecialCodeOnValueChanged);
  registry.Register("Settings.ToggleRedeemedSomething", &Settings::ToggleRedeemedSomething);
  registry.Register("Settings.RateUsButton", &Settings::RateUsButton);
  registry.Register("Settings.YoutubeButton", &Settings::YoutubeButton);
  registry.Register("Settings.WebsiteTutorialLink", &Settings::WebsiteTutorialLink);
  registry.Register("Settings.CreditsToggle", &Settings::CreditsToggle);
  registry.Register("Settings.TutorialButton", &Settings::TutorialButton);
  registry.Register("Settings.ToggleChallengeModeHelp", &Settings::ToggleChallengeModeHelp);
  registry.Register("Settings.ToggleVacationModeHelp", &Settings::ToggleVacationModeHelp);
}

// Setting a toggle to another value fires its handler, which stores the same value back.
void Settings::OnEnable() {
  const GameObject& panel = Object();
  const State& state = Saved();
  // If this fires the handler, it finds the flag equal to the saved mode and does nothing, so
  // filling in the panel does not open the difficulty dialog.
  SetToggle(panel, CHALLENGE_MODE_TOGGLE, state.challengeMode);
  SetToggle(panel, VACATION_TOGGLE, state.vacationMode);
  SetToggle(panel, BUNNY_NAME_TOGGLE, state.bunnyNameToggle);
  panel.Find(BUNNY_NAME_FIELD).Get<platform::InputField>().SetText(state.bunnyName);
  SetToggle(panel, MUSIC_TOGGLE, state.musicToggle);
  SetToggle(panel, SFX_TOGGLE, state.sfxToggle);
  SetToggle(panel, DRAG_TOGGLE, state.dragToggle);
  // The switch is on for preference 0 and off for the others. WeekPreferenceOnValueChanged is the
  // reverse mapping, and the two must be changed together.
  SetToggle(panel, WEEK_PREFERENCE_TOGGLE, state.weekPreference == 0);
  SetToggle(panel, DAILY_MOTIVATION_TOGGLE, state.dailyMotivationQuotesToggle);
  SetToggle(panel, DAILY_MOOD_TOGGLE, state.dailyMoodPromptToggle);
  SetToggle(panel, OPEN_HABIT_TRACKER_STARTUP_TOGGLE, state.openHabitTrackerStartupToggle);
}

// The state is read before it is flipped, and the click sounds on opening only.
void Settings::ToggleSettings() {
  GameObject& panel = Object();
  const bool opening = !panel.ActiveSelf();
  panel.SetActive(opening);
  if (opening) game::PlayClickAudio();
}

// Flips a dialog of the panel, as ToggleSettings does with the panel itself. A second call closes
// what the first one opened, without a sound.
void Settings::ToggleChild(const ScreenPath& path) {
  GameObject& child = Object().Find(path);
  const bool opening = !child.ActiveSelf();
  child.SetActive(opening);
  if (opening) game::PlayClickAudio();
}

// --- Toggles ------------------------------------------------------------------------------

void Settings::ChallengeModeToggleOnValueChanged(bool flag) {
  State& state = Saved();
  // Turning the switch on only opens the dialog. The saved mode stays off until
  // ConfirmChallengeMode, so leaving the dialog has nothing to undo in the saved game.
  if (flag && !state.challengeMode) {
    Object().Find(CHALLENGE_DIFFICULTY).SetActive(true);
  } else if (!flag && state.challengeMode) {
    // Reached only when the saved mode was on. When CloseChallengeModeSetDifficulty sets the
    // switch back off, the mode is already false, so nothing is saved a second time.
    state.challengeMode = false;
    game::Save("Saving Challenge Mode To FALSE");
    game::UpdateDisplayInfo();
  }
}

// The slider's value is shown as it comes but kept as a whole number with the fraction cut off:
// 7.5 is shown as "7.5%" and kept as 7. It stays in the member and reaches the saved game only
// through ConfirmChallengeMode.
void Settings::OnValueChangedChallengeMode(float value) {
  SetText(Object(), CHALLENGE_SLIDER_TEXT, fmt::format("{}%", value));
  challengeModeHealthDrain = static_cast<int>(std::trunc(value));
}

// Takes the drain that the last slider change left behind, and stores it with the mode in a single
// save.
void Settings::ConfirmChallengeMode() {
  Object().Find(CHALLENGE_DIFFICULTY).SetActive(false);
  State& state = Saved();
  state.challengeMode = true;
  state.challengeModeHealthDecayPerDay = challengeModeHealthDrain;
  game::Save("Saving Challenge Mode To TRUE and challenge mode health decay: " +
             std::to_string(challengeModeHealthDrain));
  game::UpdateDisplayInfo();
}

// The switch goes back off with the dialog, so it never shows a mode that is not on.
void Settings::CloseChallengeModeSetDifficulty() {
  Object().Find(CHALLENGE_DIFFICULTY).SetActive(false);
  // The switch is set from the saved mode and not simply to off, so it is right even if the mode
  // was already on.
  SetToggle(Object(), CHALLENGE_MODE_TOGGLE, Saved().challengeMode);
}

// Besides the counters, this switch also has the owned items drawn again, after the new mode is in
// the State.
void Settings::VacationModeToggleOnValueChanged(bool flag) {
  Saved().vacationMode = flag;
  game::Save("Saving Vacation Mode To " + Flag(flag));
  game::UpdateDisplayInfo();
  Store::DisplayOwnedItems();
}

void Settings::BunnyNameToggleOnValueChanged(bool flag) {
  Saved().bunnyNameToggle = flag;
  game::Save("Saving Bunny Name Toggle To " + Flag(flag));
  game::UpdateDisplayInfo();
}

// Stores the name exactly as entered, an empty one included, and then has the display updated.
void Settings::BunnyNameTextOnEndEdit(std::string text) {
  Saved().bunnyName = std::move(text);
  game::Save("Saving Bunny Name");
  game::UpdateDisplayInfo();
}

void Settings::MusicToggleOnValueChanged(bool flag) {
  Saved().musicToggle = flag;
  game::Save("Saving Music Toggle To " + Flag(flag));
  // The music follows the switch at once. Testing IsPlaying first means that a repeated value
  // neither starts a running track again nor stops a silent one.
  auto& music = GetScene().Find(MUSIC).Get<platform::AudioSource>();
  if (flag && !music.IsPlaying()) music.Play();
  if (!flag && music.IsPlaying()) music.Stop();
}

// Only the preference is stored; nothing that is playing is changed here.
void Settings::SFXToggleOnValueChanged(bool flag) {
  Saved().sfxToggle = flag;
  game::Save("Saving SFX Toggle To " + Flag(flag));
}

void Settings::DragToggleOnValueChanged(bool flag) {
  Saved().dragToggle = flag;
  game::Save("Saving Drag Toggle To " + Flag(flag));
  // The update reads the flag from the saved game and not from a parameter, so it has to follow
  // the assignment above.
  UpdateDragScriptsInteractability();
}

void Settings::WeekPreferenceOnValueChanged(bool flag) {
  // On is stored as 0 and off as 1, which OnEnable turns back into the switch.
  Saved().weekPreference = flag ? 0 : 1;
  game::Save("Saving Week Preference Toggle To " + std::to_string(Saved().weekPreference));
}

void Settings::DailyMotivationQuotesToggleOnValueChanged(bool flag) {
  Saved().dailyMotivationQuotesToggle = flag;
  game::Save("Saving Daily Motivation Quotes Toggle To " + Flag(flag));
}

void Settings::DailyMoodPromptToggleOnValueChanged(bool flag) {
  Saved().dailyMoodPromptToggle = flag;
  game::Save("Saving Daily Mood Prompt Toggle To " + Flag(flag));
}

void Settings::OpenHabitTrackerStartupToggleOnValueChanged(bool flag) {
  Saved().openHabitTrackerStartupToggle = flag;
  game::Save("Saving Open Habit Tracker Startup Toggle To " + Flag(flag));
}

// --- Actions ------------------------------------------------------------------------------

void Settings::ResetBunnyPositionButton() {
  State& state = Saved();
  // The list holds pointers to the saved fields, so the loop writes into the running game: an X
  // and a Y for each of the four rooms.
  for (float* coordinate : {&state.bunnyPositionBedroomX, &state.bunnyPositionBedroomY, &state.bunnyPositionGardenX,
                            &state.bunnyPositionGardenY, &state.bunnyPositionKitchenX, &state.bunnyPositionKitchenY,
                            &state.bunnyPositionLivingRoomX, &state.bunnyPositionLivingRoomY})
    *coordinate = 0;
  game::Save("Saving Reset Bunny Positions");
  // Called once the coordinates are zero. Afterwards the whole panel is closed, not just a dialog.
  game::UpdateBunnyPosition();
  Object().SetActive(false);
}

void Settings::ToggleClearItemsSelection() { ToggleChild(CLEAR_SELECTION); }

// Hides the owned items of one category and brings back what stands in for them. The order
// matters: the items are changed first, then saved once for the whole category, and only then are
// the store and the rooms redrawn from the result.
void Settings::ClearItems(std::string categoryToClear) {
  game::PlayClickAudio();
  // The button sits in the open dialog, so the toggle closes it. Closing makes no sound, which is
  // why the click is played separately above.
  ToggleClearItemsSelection();
  for (const OwnedItem* item : HideItemsOfCategory(Saved().ownedItems, categoryToClear))
    Store::MultipleUnlockableDefaultItemShowHideOptions(*item, "show");
  game::Save("Saving cleared items for " + categoryToClear);
  Store::ForceRefreshStore();
  Store::DisplayOwnedItems();
}

void Settings::ToggleLanguageSelection() { ToggleChild(LANGUAGE_SELECTION); }

// The choice takes effect at the next start; until then the dialog stays closed to another.
void Settings::LanguageSelection(std::string code) {
  // GetLanguageCulture prefers this value to the device's culture, so it has to be written exactly
  // like a key of the language table, or like English, which has no rows.
  Saved().preferredLanguage = std::move(code);
  game::Save("Saving language selection");
  GameObject& selection = Object().Find(LANGUAGE_SELECTION);
  // Nothing here makes these buttons usable again, so the dialog keeps its message and stays
  // locked for the rest of the run.
  selection.Find(LANGUAGE_BACKGROUND).Get<platform::Button>().interactable = false;
  for (std::string_view language : LANGUAGE_BUTTONS)
    selection.Find(language).Get<platform::Button>().interactable = false;
  selection.Find(LANGUAGE_MESSAGE).SetActive(true);
  game::PlayClickAudio();
}

void Settings::SecretCodeButton() {
  // The count goes up before it is compared, so the eleventh tap shows the field. It is not set
  // back here, and further taps just show the field again.
  if (++secretcodetaps >= SPECIAL_CODE_TAPS) Object().Find(SPECIAL_CODE).SetActive(true);
}

// Runs on each change of the field, so a code counts as soon as its last character is typed, with
// no confirming button. Unfinished text is classified as NONE and leaves everything as it was.
void Settings::SpecialCodeOnValueChanged(std::string text) {
  // The input is folded to lower case once, and this form is both compared and stored in
  // redeemedCodes.
  const std::string code = platform::invariant::ToLower(text);
  const SpecialCodes& codes = AppSettings::Current().specialCodes;
  State& state = Saved();
  switch (ClassifySpecialCode(code, codes, state.redeemedCodes)) {
    case SpecialCode::NONE:
      return;
    case SpecialCode::ENERGY:
      // The reward and the note that the code is used go into the same save at the end of the
      // case. Saving between the two could store the coins without the note.
      state.coins += CODE_REWARD;
      game::UpdateDisplayInfo();
      SetText(Object(), SPECIAL_CODE_MESSAGE, "You redeemed 100 energy!");
      game::StartInSlot(game::GainShow::COINS, CODE_REWARD);
      state.redeemedCodes.push_back(code);
      game::Save("Saving " + code + " redeemed code as used now");
      return;
    case SpecialCode::DEVELOPER:
      // Nothing is saved or added to redeemedCodes, so this code does not count as used up.
      Object().Find(DEV_TOOLS).SetActive(true);
      return;
    case SpecialCode::PET_ROCK:
      // The carrots are added before RedeemCode is called, because the save in there is the one
      // that stores them.
      state.carrots += CODE_REWARD;
      game::UpdateDisplayInfo();
      game::StartInSlot(game::GainShow::CARROTS, CODE_REWARD);
      RedeemCode(code, "Lumivale gave you 100 carrots and a pet rock to unlock for 50 carrots!");
      return;
    case SpecialCode::FISH:
      // This code pays out nothing itself; its effect is the entry RedeemCode adds to
      // redeemedCodes.
      RedeemCode(code, "Limited Betta Fish available for 50 carrots!");
      return;
  }
}

// Shown, not flipped: a popup already open stays open with the new text.
void Settings::RedeemCode(const std::string& code, std::string_view popupText) {
  // REDEEMED_DESC is built on the popup's path, so the text is looked up from the popup and not
  // from the panel.
  GameObject& popup = Object().Find(REDEEMED_SOMETHING);
  SetText(popup, REDEEMED_DESC, std::string(popupText));
  popup.SetActive(true);
  // The code has to be in the list before the save, which stores it, and before the store is
  // refreshed.
  Saved().redeemedCodes.push_back(code);
  game::Save("Saving " + code + " redeemed code as used now");
  Store::ForceRefreshStore();  // the code lists its item in the store
}

// Flips the popup that RedeemCode opened. Unlike ToggleChild it makes no click sound when it
// opens.
void Settings::ToggleRedeemedSomething() {
  GameObject& popup = Object().Find(REDEEMED_SOMETHING);
  popup.SetActive(!popup.ActiveSelf());
}

// --- Links, help and credits ---------------------------------------------------------------

void Settings::OpenLink(const std::string& url) {
  // A link that could not be opened is only noted in the log; the player gets no message.
  if (!game::Services().links.Open(url)) game::Services().log.Write("Open link catched: not opened: " + url);
}

// The address is read from the current settings at each press, so one given in the settings file
// is used in place of the default.
void Settings::RateUsButton() { OpenLink(AppSettings::Current().links.appPage); }
void Settings::YoutubeButton() { OpenLink(AppSettings::Current().links.tutorialVideo); }
void Settings::WebsiteTutorialLink() { OpenLink(AppSettings::Current().links.tutorialWebPage); }
void Settings::CreditsToggle() { ToggleChild(CREDITS); }

// The tutorial opens over the settings, which stay open beneath it.
void Settings::TutorialButton() {
  // The tutorial is a child of the canvas, so ToggleChild, which searches below the panel, does
  // not reach it. It is set active and not flipped, so pressing the button again does not close
  // it.
  game::Canvas().Find(TUTORIAL).SetActive(true);
  game::PlayClickAudio();
}
void Settings::ToggleChallengeModeHelp() { ToggleChild(CHALLENGE_MODE_HELP); }
void Settings::ToggleVacationModeHelp() { ToggleChild(VACATION_MODE_HELP); }

// --- Drag switch --------------------------------------------------------------------------

void Settings::UpdateDragScriptsInteractability() {
  // An exception from one of the lookups ends the whole pass, and objects already handled keep
  // their new state. An object that merely lacks its drag behaviour is skipped by
  // SwitchDragBehaviour without an exception.
  try {
    const bool on = Saved().dragToggle;
    const GameObject& canvas = game::Canvas();
    SwitchDragBehaviour(canvas.Find(BUNNY), "BunnyDraggable", on);
    const GameObject& rooms = canvas.Find(ROOMS);
    // The placed items are the direct children of each room's "Draggables" object; the pet was
    // switched separately above, under another behaviour name.
    for (std::string_view room : ROOM_OBJECTS)
      for (const auto& placed : rooms.Find(room).Find("Draggables").Children())
        SwitchDragBehaviour(*placed, "DraggableDrag", on);
  } catch (const std::exception& failure) {
    game::Services().log.Write(std::string("update drag scripts catched: ") + failure.what());
  }
}

}  // namespace tidewell
