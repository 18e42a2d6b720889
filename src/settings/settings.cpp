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
#include "platform/link_opener.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/app_settings.h"
#include "settings/settings_rules.h"

namespace tidewell {

using platform::GameObject;

namespace {

constexpr int SPECIAL_CODE_TAPS = 11;
constexpr int CODE_REWARD = 100;
constexpr std::array<std::string_view, 11> LANGUAGE_BUTTONS{"English", "Spanish",  "Turkish", "Portuguese",
                                                            "German",  "Dutch",    "Polish",  "Vietnamese",
                                                            "Chinese", "Japanese", "Tagalog"};
constexpr std::array<std::string_view, 4> ROOM_OBJECTS{"Bedroom", "Garden", "Kitchen", "LivingRoom"};

std::string Flag(bool flag) { return flag ? "True" : "False"; }

State& Saved() { return game::SavedGame(); }

void SetToggle(const GameObject& panel, std::string_view path, bool on) {
  panel.Find(path).Get<platform::Toggle>().SetIsOn(on);
}

void SetText(const GameObject& parent, std::string_view path, std::string text) {
  parent.Find(path).Get<platform::Text>().text = std::move(text);
}

// The drag behaviours come with the pet and the placed items' templates; they
// are found by their type's name.
platform::Behaviour* BehaviourNamed(const GameObject& object, std::string_view typeName) {
  for (platform::Behaviour* behaviour : object.Behaviours())
    if (behaviour->TypeName() == typeName) return behaviour;
  return nullptr;
}

void SwitchDragBehaviour(const GameObject& object, std::string_view typeName, bool on) {
  platform::Behaviour* behaviour = BehaviourNamed(object, typeName);
  if (!behaviour) {
    game::Services().log.Write(fmt::format("update drag scripts catched: {} has no {}", object.Path(), typeName));
    return;
  }
  behaviour->SetEnabled(on);
}

}  // namespace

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
  registry.Register("Settings.ToggleChallengeModeHelp", &Settings::ToggleChallengeModeHelp);
  registry.Register("Settings.ToggleVacationModeHelp", &Settings::ToggleVacationModeHelp);
}

// Setting a toggle to another value fires its handler, which stores the same value back.
void Settings::OnEnable() {
  const GameObject& panel = Object();
  const State& state = Saved();
  SetToggle(panel, "ChallengeModeToggle", state.challengeMode);
  SetToggle(panel, "VacationToggle", state.vacationMode);
  SetToggle(panel, "BunnyNameToggle", state.bunnyNameToggle);
  panel.Find("BunnyNameToggle/InputField").Get<platform::InputField>().SetText(state.bunnyName);
  SetToggle(panel, "MusicToggle", state.musicToggle);
  SetToggle(panel, "SFXToggle", state.sfxToggle);
  SetToggle(panel, "DragToggle", state.dragToggle);
  SetToggle(panel, "WeekPreferenceToggle", state.weekPreference == 0);
  SetToggle(panel, "DailyMotivationToggle", state.dailyMotivationQuotesToggle);
  SetToggle(panel, "DailyMoodToggle", state.dailyMoodPromptToggle);
  SetToggle(panel, "OpenHabitTrackerStartupToggle", state.openHabitTrackerStartupToggle);
}

void Settings::ToggleSettings() {
  GameObject& panel = Object();
  const bool opening = !panel.ActiveSelf();
  panel.SetActive(opening);
  if (opening) game::PlayClickAudio();
}

void Settings::ToggleChild(std::string_view name) {
  GameObject& child = Object().Find(name);
  const bool opening = !child.ActiveSelf();
  child.SetActive(opening);
  if (opening) game::PlayClickAudio();
}

// --- Toggles ------------------------------------------------------------------------------

void Settings::ChallengeModeToggleOnValueChanged(bool flag) {
  State& state = Saved();
  if (flag && !state.challengeMode) {
    Object().Find("ChallengeModeSetDifficulty").SetActive(true);
  } else if (!flag && state.challengeMode) {
    state.challengeMode = false;
    game::Save("Saving Challenge Mode To FALSE");
    game::UpdateDisplayInfo();
  }
}

void Settings::OnValueChangedChallengeMode(float value) {
  SetText(Object(), "ChallengeModeSetDifficulty/SliderText", fmt::format("{}%", value));
  challengeModeHealthDrain = static_cast<int>(std::trunc(value));
}

void Settings::ConfirmChallengeMode() {
  Object().Find("ChallengeModeSetDifficulty").SetActive(false);
  State& state = Saved();
  state.challengeMode = true;
  state.challengeModeHealthDecayPerDay = challengeModeHealthDrain;
  game::Save("Saving Challenge Mode To TRUE and challenge mode health decay: " +
             std::to_string(challengeModeHealthDrain));
  game::UpdateDisplayInfo();
}

// The switch goes back off with the dialog, so it never shows a mode that is not on.
void Settings::CloseChallengeModeSetDifficulty() {
  Object().Find("ChallengeModeSetDifficulty").SetActive(false);
  SetToggle(Object(), "ChallengeModeToggle", Saved().challengeMode);
}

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

void Settings::BunnyNameTextOnEndEdit(std::string text) {
  Saved().bunnyName = std::move(text);
  game::Save("Saving Bunny Name");
  game::UpdateDisplayInfo();
}

void Settings::MusicToggleOnValueChanged(bool flag) {
  Saved().musicToggle = flag;
  game::Save("Saving Music Toggle To " + Flag(flag));
  auto& music = GetScene().FindActiveByName("Music").Get<platform::AudioSource>();
  if (flag && !music.IsPlaying()) music.Play();
  if (!flag && music.IsPlaying()) music.Stop();
}

void Settings::SFXToggleOnValueChanged(bool flag) {
  Saved().sfxToggle = flag;
  game::Save("Saving SFX Toggle To " + Flag(flag));
}

void Settings::DragToggleOnValueChanged(bool flag) {
  Saved().dragToggle = flag;
  game::Save("Saving Drag Toggle To " + Flag(flag));
  UpdateDragScriptsInteractability();
}

void Settings::WeekPreferenceOnValueChanged(bool flag) {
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
  for (float* coordinate : {&state.bunnyPositionBedroomX, &state.bunnyPositionBedroomY, &state.bunnyPositionGardenX,
                            &state.bunnyPositionGardenY, &state.bunnyPositionKitchenX, &state.bunnyPositionKitchenY,
                            &state.bunnyPositionLivingRoomX, &state.bunnyPositionLivingRoomY})
    *coordinate = 0;
  game::Save("Saving Reset Bunny Positions");
  game::UpdateBunnyPosition();
  Object().SetActive(false);
}

void Settings::ToggleClearItemsSelection() { ToggleChild("ClearSelection"); }

void Settings::ClearItems(std::string categoryToClear) {
  game::PlayClickAudio();
  ToggleClearItemsSelection();
  for (const OwnedItem* item : HideItemsOfCategory(Saved().ownedItems, categoryToClear))
    Store::MultipleUnlockableDefaultItemShowHideOptions(*item, "show");
  game::Save("Saving cleared items for " + categoryToClear);
  Store::DisplayOwnedItems();
}

void Settings::ToggleLanguageSelection() { ToggleChild("LanguageSelection"); }

// The choice takes effect at the next start; until then the dialog stays closed to another.
void Settings::LanguageSelection(std::string code) {
  Saved().preferredLanguage = std::move(code);
  game::Save("Saving language selection");
  GameObject& selection = Object().Find("LanguageSelection");
  selection.Find("darkBg").Get<platform::Button>().interactable = false;
  for (std::string_view language : LANGUAGE_BUTTONS)
    selection.Find(language).Get<platform::Button>().interactable = false;
  selection.Find("Message").SetActive(true);
  game::PlayClickAudio();
}

void Settings::SecretCodeButton() {
  if (++secretcodetaps >= SPECIAL_CODE_TAPS) Object().Find("SpecialCode").SetActive(true);
}

void Settings::SpecialCodeOnValueChanged(std::string text) {
  const std::string code = platform::invariant::ToLower(text);
  const SpecialCodes& codes = AppSettings::Current().specialCodes;
  State& state = Saved();
  switch (ClassifySpecialCode(code, codes, state.redeemedCodes)) {
    case SpecialCode::NONE:
      return;
    case SpecialCode::ENERGY:
      state.coins += CODE_REWARD;
      game::UpdateDisplayInfo();
      SetText(Object(), "SpecialCode/Message", "You redeemed 100 energy!");
      game::StartInSlot(game::GainShow::COINS, CODE_REWARD);
      state.redeemedCodes.push_back(code);
      game::Save("Saving " + code + " redeemed code as used now");
      return;
    case SpecialCode::DEVELOPER:
      game::Services().log.Write("Developer code entered: the developer panel is not part of this build");
      return;
    case SpecialCode::PET_ROCK:
      state.carrots += CODE_REWARD;
      game::UpdateDisplayInfo();
      game::StartInSlot(game::GainShow::CARROTS, CODE_REWARD);
      RedeemCode(code, "Lumivale gave you 100 carrots and a pet rock to unlock for 50 carrots!");
      return;
    case SpecialCode::FISH:
      RedeemCode(code, "Limited Betta Fish available for 50 carrots!");
      return;
  }
}

// Shown, not flipped: a popup already open stays open with the new text.
void Settings::RedeemCode(const std::string& code, std::string_view popupText) {
  GameObject& popup = Object().Find("RedeemedSomething");
  SetText(popup, "Desc", std::string(popupText));
  popup.SetActive(true);
  Saved().redeemedCodes.push_back(code);
  game::Save("Saving " + code + " redeemed code as used now");
}

void Settings::ToggleRedeemedSomething() {
  GameObject& popup = Object().Find("RedeemedSomething");
  popup.SetActive(!popup.ActiveSelf());
}

// --- Links, help and credits ---------------------------------------------------------------

void Settings::OpenLink(const std::string& url) {
  try {
    game::Services().links.Open(url);
  } catch (const std::exception& failure) {
    game::Services().log.Write(std::string("Open link catched: ") + failure.what());
  }
}

void Settings::RateUsButton() { OpenLink(AppSettings::Current().links.storePage); }
void Settings::YoutubeButton() { OpenLink(AppSettings::Current().links.tutorialVideo); }
void Settings::WebsiteTutorialLink() { OpenLink(AppSettings::Current().links.tutorialWebPage); }
void Settings::CreditsToggle() { ToggleChild("Credits"); }
void Settings::ToggleChallengeModeHelp() { ToggleChild("ChallengeModeHelp"); }
void Settings::ToggleVacationModeHelp() { ToggleChild("VacationModeHelp"); }

// --- Drag switch --------------------------------------------------------------------------

void Settings::UpdateDragScriptsInteractability() {
  try {
    const bool on = Saved().dragToggle;
    const GameObject& canvas = game::Canvas();
    SwitchDragBehaviour(canvas.Find("Bunny"), "BunnyDraggable", on);
    const GameObject& rooms = canvas.Find("Rooms");
    for (std::string_view room : ROOM_OBJECTS)
      for (const auto& placed : rooms.Find(room).Find("Draggables").Children())
        SwitchDragBehaviour(*placed, "DraggableDrag", on);
  } catch (const std::exception& failure) {
    game::Services().log.Write(std::string("update drag scripts catched: ") + failure.what());
  }
}

}  // namespace tidewell
