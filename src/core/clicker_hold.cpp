/*
 * Passes a press and a release on the clicker straight to the scene's Main, which does the
 * cleaning. The component keeps no state of its own, so both handlers find Main afresh.
 */
#include "core/clicker_hold.h"

#include "core/main.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"

namespace tidewell {

namespace {
Main& MainOf(platform::Scene& scene) { return scene.Find(MAIN_SCRIPT).Get<Main>(); }
}  // namespace

void ClickerHold::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<ClickerHold>("ClickerHold");
}

void ClickerHold::OnPointerDown(const platform::PointerEvent&) { MainOf(GetScene()).ClickerPressedDown(); }

void ClickerHold::OnPointerUp(const platform::PointerEvent&) { MainOf(GetScene()).ClickerPressedUp(); }

}  // namespace tidewell
