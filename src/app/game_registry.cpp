#include "app/game_registry.h"

#include "app/splash.h"
#include "core/announcement.h"
#include "core/main.h"
#include "habits/set_habit_timer.h"

namespace tidewell {

void RegisterGameHandlers(platform::HandlerRegistry& registry) {
  Splash::RegisterHandlers(registry);
  Main::RegisterHandlers(registry);
  Announcement::RegisterHandlers(registry);
}

void ResetGameStatics() {
  Main::ResetStatics();
  SetHabitTimer::ResetStatics();
}

}  // namespace tidewell
