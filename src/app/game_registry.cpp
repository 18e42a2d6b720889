#include "app/game_registry.h"

#include <array>

#include "app/splash.h"
#include "core/core_classes.h"
#include "habits/habits_classes.h"
#include "online/online_classes.h"
#include "pet/pet_classes.h"
#include "settings/settings_classes.h"
#include "platform/house_ads.h"
#include "platform/in_app_review.h"
#include "platform/share_dialog.h"
#include "settings/settings_classes.h"

namespace tidewell {

namespace {

constexpr GameClass APP_CLASSES[] = {
    ClassRow<Splash>(),
    // The platform's own overlays: house ads, the review prompt, the share sheet.
    ClassRow<platform::HouseAdOverlay>(),
    ClassRow<platform::ReviewDialog>(),
    ClassRow<platform::ShareDialog>(),
};

// One table per subsystem folder; a new folder adds its table here.
auto Folders() {
  return std::to_array<GameClassTable>({APP_CLASSES, CoreClasses(), HabitsClasses(), PetClasses(), SettingsClasses(),
                                        OnlineClasses()});
}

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
