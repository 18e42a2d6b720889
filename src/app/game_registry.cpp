#include "app/game_registry.h"

#include "app/splash.h"
#include "core/announcement.h"
#include "core/clicker_hold.h"
#include "core/main.h"
#include "habits/habit_tracker.h"
#include "habits/set_habit_timer.h"
#include "pet/store_catalogue.h"
#include "settings/app_settings.h"
#include "settings/settings.h"

namespace tidewell {

void RegisterGameHandlers(platform::HandlerRegistry& registry) {
  Splash::RegisterHandlers(registry);
  Main::RegisterHandlers(registry);
  Announcement::RegisterHandlers(registry);
  ClickerHold::RegisterHandlers(registry);
  HabitTracker::RegisterHandlers(registry);
  Settings::RegisterHandlers(registry);
}

void ResetGameStatics() {
  Main::ResetStatics();
  SetHabitTimer::ResetStatics();
  HabitTracker::ResetStatics();
  Store::ResetStatics();
  AppSettings::ResetStatics();
}

}  // namespace tidewell
