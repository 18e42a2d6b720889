/*
 * Turns vertical sync off, asks for 60 frames a second, then starts a routine that lets the
 * current frame end and waits 0.5 before it requests the main screen's scene.
 */
#include "app/splash.h"

#include "platform/device.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace tidewell {

void Splash::RegisterHandlers(platform::HandlerRegistry& registry) { registry.RegisterBehaviour<Splash>("Splash"); }

void Splash::Start() {
  GetServices().device.SetVSync(false);
  GetServices().device.SetTargetFrameRate(60);
  StartRoutine(LoadMainScreen());
}

platform::Routine Splash::LoadMainScreen() {
  co_await platform::EndOfFrame();
  co_await platform::Wait(0.5);
  GetScene().RequestSceneLoad(MAIN_SCREEN);
}

}  // namespace tidewell
