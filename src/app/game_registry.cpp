#include "app/game_registry.h"

#include "app/splash.h"
#include "core/announcement.h"
#include "core/clicker_hold.h"
#include "core/main.h"
#include "habits/habit_tracker.h"
#include "habits/notes.h"
#include "habits/set_habit_timer.h"
#include "pet/store_catalogue.h"

namespace tidewell {

void RegisterGameHandlers(platform::HandlerRegistry& registry) {
  Splash::RegisterHandlers(registry);
  Main::RegisterHandlers(registry);
  Announcement::RegisterHandlers(registry);
  ClickerHold::RegisterHandlers(registry);
  HabitTracker::RegisterHandlers(registry);
  SetHabitTimer::RegisterHandlers(registry);
  Notes::RegisterHandlers(registry);
}

void ResetGameStatics() {
  Main::ResetStatics();
  SetHabitTimer::ResetStatics();
  HabitTracker::ResetStatics();
  Notes::ResetStatics();
  Store::ResetStatics();
}

}  // namespace tidewell
