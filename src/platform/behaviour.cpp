/*
 * Keeps a behaviour's enabled flag and ties its hooks, routines and timers to the scene, which
 * runs them with this behaviour as their owner.
 */
#include "platform/behaviour.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace tidewell::platform {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Scene& scene = GetScene();
  // The flag is already stored by now, so a change on an inactive object or in a scene that is not
  // live is kept but calls no hook here.
  if (!scene.IsLive() || !Object().ActiveInHierarchy()) return;
  if (enabled) {
    // OnDisable is skipped for a behaviour that has not awoken; it runs through the scene's
    // CallHook, not directly.
    scene.Enable(*this);
  } else if (awoken_) {
    scene.CallHook(*this, "OnDisable", [this] { OnDisable(); });
  }
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && Object().ActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!Object().ActiveInHierarchy())
    throw SceneError("cannot start a routine on the inactive object " + Object().Path());
  return GetScene().Routines().Start(std::move(routine), *this);
}

void Behaviour::StopAllRoutines() { GetScene().Routines().StopOwnedBy(*this); }

TimerHandle Behaviour::InvokeRepeating(std::function<void()> callback, double firstDelay, double period) {
  if (!Object().ActiveInHierarchy())
    throw SceneError("cannot start a timer on the inactive object " + Object().Path());
  return GetScene().Routines().StartTimer(std::move(callback), firstDelay, period, *this);
}

Scene& Behaviour::GetScene() const { return Object().GetScene(); }

Services& Behaviour::GetServices() const { return GetScene().GetServices(); }

}  // namespace tidewell::platform
