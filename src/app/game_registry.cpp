#include "app/game_registry.h"

#include <array>

#include "app/splash.h"
#include "core/core_classes.h"
#include "habits/habits_classes.h"
#include "online/online_classes.h"
#include "pet/pet_classes.h"

namespace tidewell {

namespace {

constexpr GameClass APP_CLASSES[] = {
    ClassRow<Splash>(),
};

// One table per subsystem folder; a new folder adds its table here.
auto Folders() { return std::to_array<GameClassTable>({APP_CLASSES, CoreClasses(), HabitsClasses(), PetClasses(), OnlineClasses()}); }

}  // namespace

void RegisterGameHandlers(platform::HandlerRegistry& registry) {
  for (const GameClassTable table : Folders())
    for (const GameClass& row : table)
      if (row.registerHandlers) row.registerHandlers(registry);
}

void ResetGameStatics() {
  for (const GameClassTable table : Folders())
    for (const GameClass& row : table)
      if (row.resetStatics) row.resetStatics();
}

}  // namespace tidewell
