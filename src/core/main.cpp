#include "core/main.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "core/state_store.h"
#include "core/tech_debt.h"
#include "habits/habit_tracker.h"
#include "habits/set_habit_timer.h"
#include "pet/store_catalogue.h"
#include "platform/analytics.h"
#include "platform/controls.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/log.h"
#include "platform/online_services.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/languages.h"

namespace tidewell {

using platform::GameObject;

std::unique_ptr<State> Main::state;
const std::string Main::PLAYERPREF_STATE{StateStore::PLAYERPREF_STATE};
platform::Text* Main::habitTimerText = nullptr;
platform::Services* Main::services_ = nullptr;
Main* Main::instance_ = nullptr;
bool Main::saveKeptAside_ = false;
bool Main::startupFinished_ = false;

void Main::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Main>("Main");
  registry.Register("Main.ConfirmBunnyName", &Main::ConfirmBunnyName);
  registry.Register("Main.ToggleMenuItem", &Main::ToggleMenuItem);
  registry.Register("Main.ToggleHamburgerMenu", &Main::ToggleHamburgerMenu);
  registry.Register("Main.OpenHabitTrackerStartup", &Main::OpenHabitTrackerStartup);
  registry.RegisterStatic("Main.ToggleBugAnnouncement", &Main::ToggleBugAnnouncement);
  registry.Register("Main.ClickerPressedDown", &Main::ClickerPressedDown);
  registry.Register("Main.ClickerPressedUp", &Main::ClickerPressedUp);
  registry.Register("Main.ChangeRoom", &Main::ChangeRoom);
  registry.Register("Main.ToggleLevelUpPrompt", &Main::ToggleLevelUpPrompt);
  registry.Register("Main.ToggleRoomUnlockedBonusCarrots", &Main::ToggleRoomUnlockedBonusCarrots);
  registry.Register("Main.ToggleNoCoinsReminder", &Main::ToggleNoCoinsReminder);
  registry.Register("Main.ToggleItemUnlockedPopup", &Main::ToggleItemUnlockedPopup);
  registry.Register("Main.StoreRedirectFromUnlockedMessage", &Main::StoreRedirectFromUnlockedMessage);
  registry.Register("Main.ToggleHealthDecayInformation", &Main::ToggleHealthDecayInformation);
}

void Main::ResetStatics() {
  state.reset();
  habitTimerText = nullptr;
  services_ = nullptr;
  instance_ = nullptr;
  saveKeptAside_ = false;
  startupFinished_ = false;
  lastCarrotsGiven = 0;
  for (platform::RoutineHandle* slot : {&coinAnimationInstance, &carrotAnimationInstance, &healthAnimationInstance,
                                        &bonusCoinAnimationInstance, &coinsSpentAnimationInstance})
    *slot = {};
}

void Main::Awake() {
  services_ = &GetServices();
  instance_ = this;
}

void Main::OnDestroy() {
  if (instance_ != this) return;
  habitTimerText = nullptr;  // its object goes with the screen
  instance_ = nullptr;
}

// Start-up of the main screen, in this order.
void Main::Start() {
  CheckOnlineServicesReadiness();
  services_->device.SetKeepAwake(true);
  services_->device.SetVSync(false);
  services_->device.SetTargetFrameRate(60);
  LoadState();
  TechDebt();
  ShowSaveKeptAside();
  UpdateDisplayInfo();
  ShowCurrentRoom();
  UpdateDirtyItemsShown();
  ShowNonStoreUnlockedItems();
  UpdateRoomSelection();
  UpdateClickerUI();
  Store::DisplayOwnedItems();
  UpdateBunnyPosition();
  InvokeRepeating([this] { StartCoroutineBlink(); }, 0.3, 2.25);
  AskForBunnyName();
  AndroidNotificationsInit();
  OnResume();
  HabitTracker::RescheduleAllHabitNotifications();
  PlayMusic();
  ShowAnnouncements();
  Languages::LanguageAutoDetect();
  Tutorial();
  OpenHabitTrackerStartup();
  InitHabitTimerText();
  startupFinished_ = true;
}

// The resume steps, in this order; start-up runs them once too.
void Main::OnResume() {
  HealthDecay();
  ClearDisplayedNotifications();
  ClearNotificationsHealth();
  ClearInactiveNotifications();
  Store::RandomiseCatPoses();
  Store::RandomiseDogPoses();
  InactiveBonusEligibility();
  HabitTracker::RenewHabitNotificationsIfStale();
}

void Main::OnApplicationPause(bool paused) {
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

void Main::StepFocusTimer() {
  float& remaining = SetHabitTimer::habitTimerTimeRemaining;
  if (!(remaining > 0)) return;
  remaining -= static_cast<float>(GetScene().Time().deltaTime);
  if (remaining <= 0) {
    remaining = 0;
    PlayTimerEndAudio();
  }
  if (!habitTimerText) return;
  const int minutes = static_cast<int>(std::floor(remaining / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(remaining, 60.0f)));
  habitTimerText->text = fmt::format("{:02}:{:02}", minutes, seconds);
}

// --- Persistence ----------------------------------------------------------------------

void Main::Save(std::string_view message) {
  if (!state || !services_) throw std::logic_error("Main::Save before the saved game was loaded");
  StateStore::Save(*state, message, services_->preferences, services_->log);
}

void Main::LoadState() {
  StateStore::Loaded loaded = StateStore::Load(services_->preferences, services_->log);
  state = std::make_unique<State>(std::move(loaded.state));
  saveKeptAside_ = loaded.keptAside;
}

void Main::TechDebt() { RunTechDebt(*state, services_->culture, services_->log); }

// --- Start-up steps ---------------------------------------------------------------------

void Main::CheckOnlineServicesReadiness() {
  platform::Services& services = *services_;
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

// An unreadable save was kept aside by LoadState; the user hears of it once.
void Main::ShowSaveKeptAside() {
  if (saveKeptAside_) Canvas().Find("SaveKeptAside").SetActive(true);
}

void Main::AskForBunnyName() {
  if (!state->askedBunnyName) Canvas().Find("NameYourBunny").SetActive(true);
}

void Main::ShowAnnouncements() {
  if (state->announcement != ANNOUNCEMENTINCREMENT) {
    Canvas().Find("Announcement").SetActive(true);
    state->announcement = ANNOUNCEMENTINCREMENT;
    Save("Saving new announcement number");
  }
  const bool ownsReferralSkin = std::ranges::any_of(
      state->ownedItems, [](const OwnedItem& item) { return item.id == "holographicSkin"; });
  if (!ownsReferralSkin && services_->random.Value01() >= 0.8f) Canvas().Find("ReferralRewardsAd").SetActive(true);
}

void Main::Tutorial() {
  if (!state->finishedTutorial) Canvas().Find("Tutorial").SetActive(true);
}

void Main::OpenHabitTrackerStartup() {
  if (state->openHabitTrackerStartupToggle) StartRoutine(OpenHabitTrackerAfterDelay());
}

platform::Routine Main::OpenHabitTrackerAfterDelay() {
  co_await platform::Wait(0.5);
  GameObject& canvas = Canvas();
  canvas.Find("Menu/Hamburger/Container").SetActive(true);
  GameObject& habitTracker = canvas.Find("HabitTracker");
  habitTracker.SetActive(true);
  if (!state->askedWeekPreference) habitTracker.Find("AskWeekPreference").SetActive(true);
}

void Main::InitHabitTimerText() { habitTimerText = &Canvas().Find("Menu/Timer/TimerText").Get<platform::Text>(); }

// --- Handlers ---------------------------------------------------------------------------

void Main::ConfirmBunnyName() {
  PlayClickAudio();
  GameObject& prompt = Canvas().Find("NameYourBunny");
  state->bunnyName = prompt.Find("InputField").Get<platform::InputField>().Text();
  state->askedBunnyName = true;
  Save("Saving New Bunny Name");
  UpdateDisplayInfo();
  prompt.SetActive(false);
}

GameObject& Main::Canvas() { return instance_->GetScene().Find("Canvas"); }

platform::Services& Main::Services() { return *services_; }

}  // namespace tidewell
