#include "app/game_registry.h"

#include "app/splash.h"
#include "core/announcement.h"
#include "core/clicker_hold.h"
#include "core/main.h"
#include "core/save_error_screen.h"
#include "habits/habit_tracker.h"
#include "habits/set_habit_timer.h"
#include "pet/store_catalogue.h"

namespace tidewell {

void RegisterGameHandlers(platform::HandlerRegistry& registry) {
  Splash::RegisterHandlers(registry);
  Main::RegisterHandlers(registry);
  SaveErrorScreen::RegisterHandlers(registry);
  Announcement::RegisterHandlers(registry);
  ClickerHold::RegisterHandlers(registry);
  HabitTracker::RegisterHandlers(registry);
}

void ResetGameStatics() {
  Main::ResetStatics();
  SaveErrorScreen::ResetStatics();
  SetHabitTimer::ResetStatics();
  HabitTracker::ResetStatics();
  Store::ResetStatics();
}

}  // namespace tidewell
