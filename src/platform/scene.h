// One screen: a tree of named objects under one or more roots, with the
// routines and timers of its behaviours, the control just pressed and the
// pointer's press. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/game_object.h"
#include "platform/geometry.h"
#include "platform/routine.h"

namespace tidewell::platform {

class Behaviour;
class HandlerRegistry;
struct Services;

// What the keyboard did in the current frame.
struct FrameInput {
  bool backKeyDown = false;
};

struct FrameTime {
  double time = 0;        // seconds of scene time, the sum of frame lengths
  double deltaTime = 0;   // length of the current frame
  std::uint64_t frame = 0;
};

class Scene {
 public:
  Scene(Services& services, const HandlerRegistry& handlers);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Services& GetServices() const { return services_; }
  const HandlerRegistry& Handlers() const { return handlers_; }

  // --- Tree -----------------------------------------------------------------
  GameObject& AddRoot(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  // By path from a root ("Canvas/HabitTracker/Message"); inactive objects too.
  GameObject* TryFind(std::string_view path) const;
  GameObject& Find(std::string_view path) const;  // throws SceneError naming the path
  // A declared path, resolved from its root; throws SceneError naming it.
  GameObject& Find(const ScreenPath& path) const;
  // The first active object of that name, in tree order.
  GameObject* TryFindActiveByName(std::string_view name) const;
  GameObject& FindActiveByName(std::string_view name) const;  // throws SceneError
  // Visits every object in tree order until `visit` returns false.
  void VisitAll(const std::function<bool(GameObject&)>& visit) const;

  // Copies `original` with its children and fresh components under `parent`
  // (as its last child); references inside the copy point into the copy.
  GameObject& Instantiate(const GameObject& original, GameObject& parent);
  // Deferred: the object stays in the tree, findable, until the frame's destroy step.
  void Destroy(GameObject& object);
  void DestroyImmediate(GameObject& object);
  void RunDeferredDestroys();
  bool IsAlive(const GameObject* object) const { return alive_.contains(object); }

  // Makes the loaded tree live: awake and on-enable hooks run for every active object.
  void Activate();
  bool IsLive() const { return live_; }

  // --- Frames ---------------------------------------------------------------
  const FrameTime& Time() const { return time_; }
  const FrameInput& Input() const { return input_; }
  void SetInput(FrameInput input) { input_ = input; }
  // Asks for the screen of that index to replace this one at the end of the frame.
  void RequestSceneLoad(int index) const {
    if (sceneLoadRequest_) sceneLoadRequest_(index);
  }
  void SetSceneLoadRequest(std::function<void(int)> request) { sceneLoadRequest_ = std::move(request); }
  RoutineScheduler& Routines() { return routines_; }
  void BeginFrame(double deltaTime);
  // Start (once) and Update of every active, enabled behaviour, in tree order.
  void RunUpdates();
  void SendApplicationPause(bool paused);

  // --- Controls and pointer -------------------------------------------------
  GameObject* Selected() const { return IsAlive(selected_) ? selected_ : nullptr; }
  void SetSelected(GameObject* object) { selected_ = object; }
  // The object and its parents, upwards, up to the first that receives pointer events.
  GameObject* PointerReceiver(GameObject& object) const;
  // Pointer gestures, delivered to the receiver found from `target`.
  void PointerDown(GameObject& target, const PointerEvent& event);
  // Releases the press; a click follows when released over the pressed receiver.
  void PointerUp(GameObject* releasedOver, const PointerEvent& event);
  void Drag(const PointerEvent& event);  // to the pressed receiver
  void EndDrag(const PointerEvent& event);
  // Releases a held press without a click (focus loss, pause).
  void PointerCancel();
  GameObject* Pressed() const { return IsAlive(pressed_) ? pressed_ : nullptr; }

  // Logs a failure of a hook, routine or handler and lets the app go on.
  void ReportFailure(std::string_view where, std::string_view what) const;

 private:
  friend class GameObject;
  friend class Behaviour;
  // Hooks, each guarded: a failure is reported, the traversal goes on.
  void Enable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  // A behaviour leaves the scene (removed, or its object destroyed).
  void Retire(Behaviour& behaviour, bool wasActive);
  bool StillAttached(const Behaviour& behaviour) const;
  void CallHook(Behaviour& behaviour, std::string_view hook, const std::function<void()>& call) const;
  void DestroyNow(GameObject& object);
  static void CopyTree(const GameObject& original, GameObject& copy, ObjectRemap& remap);
  void Register(GameObject& object) { alive_.insert(&object); }
  void Unregister(GameObject& object) { alive_.erase(&object); }
  template <class F>
  void ForEachReceiver(GameObject* object, F&& deliver);

  Services& services_;
  const HandlerRegistry& handlers_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::unordered_set<const GameObject*> alive_;
  std::vector<GameObject*> pendingDestroys_;
  FrameTime time_;
  FrameInput input_;
  std::function<void(int)> sceneLoadRequest_;
  GameObject* selected_ = nullptr;
  GameObject* pressed_ = nullptr;
  bool dragging_ = false;
  bool live_ = false;
};

}  // namespace tidewell::platform
