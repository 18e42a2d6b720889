// Base of the game's behaviours (Main, HabitTracker, Store, ...) and of the
// interactive controls. The scene calls the hooks:
//   Awake        first activation of its object (or when added to an active one)
//   OnEnable     every activation, synchronously inside SetActive
//   Start        once, before its first Update
//   Update       every frame while active and enabled
//   OnDisable    every deactivation
//   OnDestroy    when its object is destroyed
//   OnApplicationPause(paused)  the app goes to (true) or returns from the background
// A disabled behaviour gets neither updates nor pointer events.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/geometry.h"
#include "platform/routine.h"

namespace tidewell::platform {

class Scene;
struct Services;

class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  Behaviour* AsBehaviour() final { return this; }

  // Starts the routine on this behaviour: it runs now up to its first wait.
  // Throws SceneError when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();
  TimerHandle InvokeRepeating(std::function<void()> callback, double firstDelay, double period);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // True while Update changes what is shown from frame to frame (a countdown):
  // frames keep coming then, where an idle app otherwise sleeps until input or
  // its next timer or routine is due.
  virtual bool NeedsEveryFrame() const { return false; }

  // Pointer events, delivered only when ReceivesPointerEvents() is true.
  virtual bool ReceivesPointerEvents() const { return false; }
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
  // True for behaviours that a drag moves (a slider, a scroll view); a drag
  // that starts on none of them scrolls the scroll view around it instead.
  virtual bool HandlesDrag() const { return false; }

 protected:
  Behaviour() = default;
  // Copies carry the enabled flag only; a copy awakes and starts afresh.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  Scene& GetScene() const;
  Services& GetServices() const;

 private:
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace tidewell::platform
