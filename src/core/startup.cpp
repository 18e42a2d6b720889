// The composition of the game: start-up and resume name every subsystem's
// step in order, and the core's other calls into habits and pet are routed
// here. No other core file includes habits/ or pet/.
#include "core/startup.h"

#include <algorithm>

#include "core/main.h"
#include "habits/habit_tracker.h"
#include "habits/set_habit_timer.h"
#include "pet/store_catalogue.h"
#include "platform/device.h"
#include "platform/services.h"

namespace tidewell {

// Start-up of the main screen, in this order.
void Main::Start() {
  CheckOnlineServicesReadiness();
  services_->device.SetKeepAwake(true);
  services_->device.SetVSync(false);
  services_->device.SetTargetFrameRate(60);
  if (!LoadStateOrShowProblem()) return;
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

namespace subsystems {

void DisplayOwnedItems() { Store::DisplayOwnedItems(); }

void RandomiseCatPoses() { Store::RandomiseCatPoses(); }

void RandomiseDogPoses() { Store::RandomiseDogPoses(); }

void MultipleUnlockableDefaultItemShowHideOptions(const OwnedItem& unlockableItem, std::string_view action) {
  Store::MultipleUnlockableDefaultItemShowHideOptions(unlockableItem, action);
}

std::optional<int> CatalogueLevelReq(std::string_view id) {
  const StoreItem* row = Store::FindItem(id);
  if (!row) return std::nullopt;
  return row->levelReq;
}

bool CatalogueUnlocksAtLevel(int level) {
  return std::ranges::any_of(Store::storeInventory(),
                             [level](const StoreItem& item) { return item.levelReq == level; });
}

float& FocusTimerRemaining() { return SetHabitTimer::habitTimerTimeRemaining; }
void ConcludeFocusTimer() { SetHabitTimer::Conclude(); }

}  // namespace subsystems
}  // namespace tidewell
