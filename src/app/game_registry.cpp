#include "app/game_registry.h"

#include "app/splash.h"
#include "core/announcement.h"
#include "core/clicker_hold.h"
#include "core/main.h"
#include "core/rewards.h"
#include "habits/habit_tracker.h"
#include "habits/set_habit_timer.h"
#include "pet/store_catalogue.h"
#include "platform/house_ads.h"
#include "platform/in_app_review.h"
#include "platform/share_dialog.h"
#include "settings/app_settings.h"

namespace tidewell {

void RegisterGameHandlers(platform::HandlerRegistry& registry) {
  Splash::RegisterHandlers(registry);
  Main::RegisterHandlers(registry);
  Announcement::RegisterHandlers(registry);
  ClickerHold::RegisterHandlers(registry);
  HabitTracker::RegisterHandlers(registry);
  Rewards::RegisterHandlers(registry);
  // The platform's own overlays: house ads, the review prompt, the share sheet.
  platform::HouseAdOverlay::RegisterHandlers(registry);
  platform::ReviewDialog::RegisterHandlers(registry);
  platform::ShareDialog::RegisterHandlers(registry);
}

void ResetGameStatics() {
  Main::ResetStatics();
  SetHabitTimer::ResetStatics();
  HabitTracker::ResetStatics();
  Store::ResetStatics();
  Rewards::ResetStatics();
  AppSettings::ResetStatics();
}

}  // namespace tidewell
