/*
 * Keeps the running game's record in static members and moves it between memory and storage,
 * beside the start-up popups, the focus timer and the bunny-name prompt. Awake publishes the
 * services and the instance, then LoadState fills the record; Save throws NoGameRunning when the
 * services or the record are absent. A write that fails leaves the record in memory and sets
 * saveFailing_, which keeps a retry routine going until a save succeeds. storedGameKept_ turns off
 * saving and the pause steps until ResetStatics prepares the next run.
 */
#include "core/main.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/save_error_screen.h"
#include "core/state_store.h"
#include "core/tech_debt.h"
#include "core/startup.h"
#include "platform/analytics.h"
#include "platform/controls.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/online_services.h"
#include "platform/preferences.h"
#include "platform/profile_files.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

using platform::GameObject;
using platform::ScreenPath;

namespace {
const ScreenPath SAVE_KEPT_ASIDE{CANVAS, "SaveKeptAside"};
const ScreenPath SAVE_KEPT_ASIDE_MESSAGE{SAVE_KEPT_ASIDE, "Message"};
const ScreenPath SAVE_FAILED_BANNER{CANVAS, "SaveFailed"};
const ScreenPath SAVE_FAILED_TEXT{SAVE_FAILED_BANNER, "Text"};
const ScreenPath NAME_YOUR_BUNNY{CANVAS, "NameYourBunny"};
const ScreenPath BUNNY_NAME_FIELD{NAME_YOUR_BUNNY, "InputField"};
const ScreenPath ANNOUNCEMENT{CANVAS, "Announcement"};
const ScreenPath REFERRAL_REWARDS_AD{CANVAS, "ReferralRewardsAd"};
const ScreenPath TUTORIAL{CANVAS, "Tutorial"};
const ScreenPath MENU_CONTAINER{CANVAS, "Menu/Hamburger/Container"};
const ScreenPath HABIT_TRACKER{CANVAS, "HabitTracker"};
const ScreenPath ASK_WEEK_PREFERENCE{HABIT_TRACKER, "AskWeekPreference"};
const ScreenPath TIMER_TEXT{CANVAS, "Menu/Timer/TimerText"};
}  // namespace

std::unique_ptr<State> Main::state;
const std::string Main::PLAYERPREF_STATE{StateStore::PLAYERPREF_STATE};
platform::Text* Main::habitTimerText = nullptr;
platform::Services* Main::services_ = nullptr;
Main* Main::instance_ = nullptr;
bool Main::saveKeptAside_ = false;
bool Main::saveFailing_ = false;
std::vector<std::string> Main::saveResetMembers_;
bool Main::startupFinished_ = false;
bool Main::storedGameKept_ = false;

void Main::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Main>("Main");
  registry.Register("Main.ConfirmBunnyName", &Main::ConfirmBunnyName);
  registry.Register("Main.ToggleMenuItem", &Main::ToggleMenuItem);
  registry.Register("Main.ToggleHamburgerMenu", &Main::ToggleHamburgerMenu);
  registry.Register("Main.OpenHabitTrackerStartup", &Main::OpenHabitTrackerStartup);
  registry.RegisterStatic("Main.ToggleBugAnnouncement", &Main::ToggleBugAnnouncement);
  registry.RegisterStatic("Main.RedirectToCloud", &Main::RedirectToCloud);
  registry.Register("Main.ConcludeHabitTimerButton", &Main::ConcludeHabitTimerButton);
  registry.Register("Main.ClickerPressedDown", &Main::ClickerPressedDown);
  registry.Register("Main.ClickerPressedUp", &Main::ClickerPressedUp);
  registry.Register("Main.ChangeRoom", &Main::ChangeRoom);
  registry.Register("Main.ToggleLevelUpPrompt", &Main::ToggleLevelUpPrompt);
  registry.Register("Main.ToggleRoomUnlockedBonusCarrots", &Main::ToggleRoomUnlockedBonusCarrots);
  registry.Register("Main.ToggleNoCoinsReminder", &Main::ToggleNoCoinsReminder);
  registry.Register("Main.ToggleItemUnlockedPopup", &Main::ToggleItemUnlockedPopup);
  registry.Register("Main.StoreRedirectFromUnlockedMessage", &Main::StoreRedirectFromUnlockedMessage);
  registry.Register("Main.ToggleHealthDecayInformation", &Main::ToggleHealthDecayInformation);
  registry.Register("Main.MultiplyCarrotsButton", &Main::MultiplyCarrotsButton);
  registry.Register("Main.SuperficialAdClose", &Main::SuperficialAdClose);
  registry.Register("Main.ShareButton", &Main::ShareButton);
  registry.Register("Main.CloseShareFailed", &Main::CloseShareFailed);
}

// Static members outlive a run in the same process, so a newly added one must be reset here too,
// or the next run starts with the old value.
void Main::ResetStatics() {
  state.reset();
  habitTimerText = nullptr;
  services_ = nullptr;
  instance_ = nullptr;
  saveKeptAside_ = false;
  saveFailing_ = false;
  saveResetMembers_.clear();
  startupFinished_ = false;
  storedGameKept_ = false;
  lastCarrotsGiven = 0;
  rewardedAd.reset();
  rewardedAdSerial_ = 0;
  rewardedAdPaid_ = false;
  androidReviewManager = nullptr;
  reviewInfo_.reset();
  for (platform::RoutineHandle* slot : {&coinAnimationInstance, &carrotAnimationInstance, &healthAnimationInstance,
                                        &bonusCoinAnimationInstance, &coinsSpentAnimationInstance})
    *slot = {};
}

void Main::Awake() {
  services_ = &GetServices();
  instance_ = this;
}

void Main::OnDestroy() {
  // If another Main has already woken, the shared members belong to it and must stay.
  if (instance_ != this) return;
  habitTimerText = nullptr;  // its object goes with the screen
  rewardedAd.reset();        // its handlers write to the screen's status indicators
  // state and services_ stay, so Save still works after the screen is gone, whereas Canvas throws
  // from here on.
  instance_ = nullptr;
}

void Main::OnApplicationPause(bool paused) {
  if (!state) return;  // the saved game could not be loaded: the error screen is coming
  if (storedGameKept_) return;  // ending on another saved game: its reminders are not this one's
  if (paused) {
    ScheduleHealthNotifications();
    ScheduleInactiveNotifications();
  } else {
    OnResume();
  }
}

void Main::Update() {
  if (GetScene().Input().backKeyDown) services_->device.MoveToBackground();
  StepFocusTimer();
}

// The focus timer's countdown is shown every frame while it runs.
bool Main::NeedsEveryFrame() const { return subsystems::FocusTimerRemaining() > 0; }

void Main::StepFocusTimer() {
  // A reference: the subtraction below changes the shared timer that NeedsEveryFrame also reads.
  float& remaining = subsystems::FocusTimerRemaining();
  // Written as a negation so that a NaN returns here as well.
  if (!(remaining > 0)) return;
  remaining -= static_cast<float>(GetScene().Time().deltaTime);
  if (remaining <= 0) {
    // Held at 0, the label shows 00:00 and the next frame returns at the top, so the sound plays
    // once.
    remaining = 0;
    PlayTimerEndAudio();
  }
  // The label is null before InitHabitTimerText and after OnDestroy; the time runs on without it.
  if (!habitTimerText) return;
  // 125.9 seconds gives 02:05. There are no hours, so 75 minutes shows as 75:00.
  const int minutes = static_cast<int>(std::floor(remaining / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(remaining, 60.0f)));
  habitTimerText->text = fmt::format("{:02}:{:02}", minutes, seconds);
}

// --- Persistence ----------------------------------------------------------------------

void Main::Save(std::string_view message, const std::source_location& caller) {
  // Both lookups stand outside the try, so a call without services or a loaded game throws
  // NoGameRunning to the caller.
  platform::Services& services = Services(caller);
  State& record = LoadedState(caller);
  // A write now would overwrite the saved game that the next start is meant to read.
  if (storedGameKept_) {
    services.log.Write(fmt::format("Not saved [{}]: the app is ending on the saved game stored in its place", message));
    return;
  }
  try {
    StateStore::Save(record, message, services.preferences, services.log);
  } catch (const platform::PreferencesError& failure) {
    // Callers go on as after a save: the record is kept here and stored by a later one.
    services.log.Write(fmt::format("Saving failed [{}]: {}", message, failure.what()));
    // Only storage failures end here; other exceptions pass to the caller. A failure without a
    // reason of its own gets a general text.
    ShowSaveFailing(failure.Reason().empty() ? "the save file cannot be written" : failure.Reason());
    return;
  }
  // Any successful save ends the failing state, not just a retry.
  HideSaveFailing();
}

void Main::ShowSaveFailing(const std::string& reason) {
  // Set before the screen is looked at, because RetryFailedSave loops on this flag and
  // HideSaveFailing needs it to know there is something to end.
  saveFailing_ = true;
  if (!instance_) return;  // the screen is gone: the app is closing
  GameObject& banner = Canvas().Find(SAVE_FAILED_BANNER);
  banner.Find(SAVE_FAILED_TEXT).Get<platform::Text>().text = "Your progress is not being saved: " + reason;
  banner.SetActive(true);
  // A retry that fails comes back here through Save while its own routine is still running; the
  // check keeps it from starting a second loop.
  if (!instance_->saveRetry_.IsRunning()) instance_->saveRetry_ = instance_->StartRoutine(instance_->RetryFailedSave());
}

void Main::HideSaveFailing() {
  if (!saveFailing_) return;
  saveFailing_ = false;
  services_->log.Write("Saving works again");
  if (instance_) Canvas().Find(SAVE_FAILED_BANNER).SetActive(false);
}

platform::Routine Main::RetryFailedSave() {
  // Failing at 0 s, the save is tried again at about 3 s and 6 s; if the second attempt works,
  // HideSaveFailing clears the flag and the loop ends.
  while (saveFailing_) {
    co_await platform::Wait(SAVE_RETRY_SECONDS);
    // Checked again, as another save may have succeeded during the wait.
    if (saveFailing_) Save("Retrying the save that failed");
  }
}

void Main::Quit(bool keepStoredGame, const std::source_location& caller) {
  platform::Services& services = Services(caller);
  // Set before quitting, so a pause or save during the shutdown already finds it. Passing false
  // does not set it back: after an earlier true, saves stay refused.
  if (keepStoredGame) storedGameKept_ = true;
  services.device.Quit();
}

void Main::LoadState() {
  // Load may throw PreferencesError; as it runs first, state and the two values for
  // ShowSaveKeptAside are then untouched.
  StateStore::Loaded loaded = StateStore::Load(services_->preferences, services_->log);
  state = std::make_unique<State>(std::move(loaded.state));
  saveKeptAside_ = loaded.keptAside;
  saveResetMembers_ = std::move(loaded.resetMembers);
}

// Without its record no part of the game may run: the error screen takes over
// at the end of this frame, and nothing is written to the file.
bool Main::LoadStateOrShowProblem() {
  try {
    LoadState();
    return true;
  } catch (const platform::PreferencesError& failure) {
    services_->log.Write(fmt::format("The saved game cannot be loaded: {}", failure.what()));
    // Filled in before the screen that shows it is requested. The record is not set on this path,
    // and the false result tells the caller to stop.
    SaveErrorScreen::problem = SaveProblem{failure.Reason().empty() ? failure.what() : failure.Reason(),
                                           platform::ProfileFiles(services_->dataDir).Preferences()};
    GetScene().RequestSceneLoad(SaveErrorScreen::SCREEN);
    return false;
  }
}

void Main::TechDebt() { RunTechDebt(*state, services_->culture, services_->log); }

// --- Start-up steps ---------------------------------------------------------------------

void Main::CheckOnlineServicesReadiness() {
  platform::Services& services = *services_;
  // The callback captures the services and not this, so one that arrives late does not touch a
  // Main that is gone.
  services.online.CheckReadiness(services.mainThread, [&services](const platform::ReadinessStatus& status) {
    services.log.Write("Online services readiness check finished");
    if (status.available) {
      services.log.Write("Online services are available");
      services.analytics.SetCollectionEnabled(true);
    } else {
      services.log.Write(fmt::format("Could not resolve all online services dependencies: {}", status.status));
    }
  });
}

// An unreadable save was kept aside by LoadState; the user hears of it once,
// with what was reset when only part of it could not be read.
void Main::ShowSaveKeptAside() {
  if (!saveKeptAside_) return;
  GameObject& popup = Canvas().Find(SAVE_KEPT_ASIDE);
  popup.SetActive(true);
  // With no names to list, the popup keeps the text it already has.
  if (saveResetMembers_.empty()) return;
  constexpr std::size_t NAMED_AT_MOST = 3;
  // Five names read "a, b, c and 2 more"; three read "a, b, c".
  const std::size_t named = std::min(saveResetMembers_.size(), NAMED_AT_MOST);
  std::string reset = fmt::format("{}", fmt::join(saveResetMembers_.begin(), saveResetMembers_.begin() + named, ", "));
  if (saveResetMembers_.size() > named) reset += fmt::format(" and {} more", saveResetMembers_.size() - named);
  popup.Find(SAVE_KEPT_ASIDE_MESSAGE).Get<platform::Text>().text = fmt::format(
      "Part of your saved game could not be read, so this was reset: {}.\n"
      "The old save was kept aside untouched, so nothing is lost.",
      reset);
}

void Main::AskForBunnyName() {
  // Tests the flag and not the name, so a player who confirmed an empty name is not asked again.
  if (!state->askedBunnyName) Canvas().Find(NAME_YOUR_BUNNY).SetActive(true);
}

void Main::ShowAnnouncements() {
  // Any difference counts, not just a higher number. The number is saved as soon as the popup
  // opens, so once stored it does not return at the next start even if the app ends with it open.
  if (state->announcement != ANNOUNCEMENTINCREMENT) {
    Canvas().Find(ANNOUNCEMENT).SetActive(true);
    state->announcement = ANNOUNCEMENTINCREMENT;
    Save("Saving new announcement number");
  }
  const bool ownsReferralSkin = std::ranges::any_of(
      state->ownedItems, [](const OwnedItem& item) { return item.id == "holographicSkin"; });
  // With an even draw from 0 to 1, about one call in five shows the offer, and none does for
  // owners of the skin.
  if (!ownsReferralSkin && services_->random.Value01() >= 0.8f) Canvas().Find(REFERRAL_REWARDS_AD).SetActive(true);
}

void Main::Tutorial() {
  if (!state->finishedTutorial) Canvas().Find(TUTORIAL).SetActive(true);
}

void Main::OpenHabitTrackerStartup() {
  if (state->openHabitTrackerStartupToggle) StartRoutine(OpenHabitTrackerAfterDelay());
}

platform::Routine Main::OpenHabitTrackerAfterDelay() {
  co_await platform::Wait(0.5);
  GameObject& canvas = Canvas();
  canvas.Find(MENU_CONTAINER).SetActive(true);
  GameObject& habitTracker = canvas.Find(HABIT_TRACKER);
  habitTracker.SetActive(true);
  if (!state->askedWeekPreference) habitTracker.Find(ASK_WEEK_PREFERENCE).SetActive(true);
}

// A borrowed pointer, kept to spare a lookup in each frame; OnDestroy has to clear it.
void Main::InitHabitTimerText() { habitTimerText = &Canvas().Find(TIMER_TEXT).Get<platform::Text>(); }

// --- Handlers ---------------------------------------------------------------------------

void Main::ConfirmBunnyName() {
  PlayClickAudio();
  GameObject& prompt = Canvas().Find(NAME_YOUR_BUNNY);
  // Taken as typed, even when empty; PetName fills the gap in the reminder titles.
  state->bunnyName = prompt.Find(BUNNY_NAME_FIELD).Get<platform::InputField>().Text();
  state->askedBunnyName = true;
  Save("Saving New Bunny Name");
  UpdateDisplayInfo();
  prompt.SetActive(false);
}

platform::RoutineHandle Main::StartOnMain(platform::Routine routine) {
  return Instance(std::source_location::current()).StartRoutine(std::move(routine));
}

GameObject& Main::Canvas(const std::source_location& caller) { return Instance(caller).GetScene().Find(CANVAS); }

platform::Services& Main::Services(const std::source_location& caller) {
  if (!services_) throw NoGameRunning("the services", caller);
  return *services_;
}

Main& Main::Instance(const std::source_location& caller) {
  if (!instance_) throw NoGameRunning("the screen", caller);
  return *instance_;
}

State& Main::LoadedState(const std::source_location& caller) {
  if (!state) throw NoGameRunning("the saved game", caller);
  return *state;
}

}  // namespace tidewell
