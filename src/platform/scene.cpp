/*
 * Owns a tree of game objects and runs the hooks of their behaviours. Activate makes the tree
 * live; BeginFrame then advances the scene time and hands it to the routine scheduler, and
 * RunUpdates calls Start and Update. Hooks may change the tree, so passes over it collect
 * behaviours first and call them afterwards. Destroy queues an object for RunDeferredDestroys,
 * DestroyImmediate takes it down at once, and both end in DestroyNow. Pointer events go to the
 * receiver chosen at PointerDown until release or cancel.
 */
#include "platform/scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/behaviour.h"
#include "platform/controls.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tidewell::platform {

namespace {
std::vector<GameObject*> Subtree(GameObject& root) {
  std::vector<GameObject*> objects{&root};
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (const auto& child : objects[i]->Children()) objects.push_back(child.get());
  return objects;
}

// The objects active in the hierarchy, in tree order, until `visit` returns
// false. Below an inactive object nothing is active, so its subtree is skipped.
template <class Visit>
bool VisitActive(const std::vector<std::unique_ptr<GameObject>>& objects, Visit& visit) {
  // Walks the live child lists, so visit must not add or remove objects; callers collect and act
  // afterwards.
  for (const auto& object : objects) {
    if (!object->ActiveInHierarchy()) continue;
    if (!visit(*object) || !VisitActive(object->Children(), visit)) return false;
  }
  return true;
}
}  // namespace

Scene::Scene(Services& services, const HandlerRegistry& handlers)
    : services_(services),
      handlers_(handlers),
      routines_([this](const std::string& owner, const std::string& what) { ReportFailure(owner, what); }) {}

Scene::~Scene() {
  // Routine entries point at their owners, so they are stopped while the owners still exist.
  routines_.StopAll();
  while (!roots_.empty()) DestroyNow(*roots_.back());
}

GameObject& Scene::AddRoot(std::string name) {
  auto root = std::make_unique<GameObject>(*this, std::move(name));
  root->activeInHierarchy_ = live_;
  roots_.push_back(std::move(root));
  return *roots_.back();
}

// For Canvas/Shop/Buy it looks for Shop/Buy under a root named Canvas. Roots may share a name:
// when the rest is not found under one, the next is tried.
GameObject* Scene::TryFind(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->TryFind(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject& Scene::Find(std::string_view path) const {
  if (GameObject* found = TryFind(path)) return *found;
  throw SceneError("no object at " + std::string(path));
}

GameObject& Scene::Find(const ScreenPath& path) const {
  if (GameObject* found = path.TryResolve(*this)) return *found;
  throw SceneError("no object at " + path.Full());
}

GameObject* Scene::TryFindActiveByName(std::string_view name) const {
  GameObject* found = nullptr;
  auto match = [&](GameObject& object) {
    if (object.Name() == name) found = &object;
    return found == nullptr;
  };
  VisitActive(roots_, match);
  return found;
}

GameObject& Scene::FindActiveByName(std::string_view name) const {
  if (GameObject* found = TryFindActiveByName(name)) return *found;
  throw SceneError("no active object named " + std::string(name));
}

namespace {
bool Visit(GameObject& object, const std::function<bool(GameObject&)>& visit) {
  if (!visit(object)) return false;
  for (const auto& child : object.Children())
    if (!Visit(*child, visit)) return false;
  return true;
}
}  // namespace

// Copies names, own activity and child structure, but no components: CopyUnder adds those once
// remap knows every pair of original and copy.
void Scene::CopyTree(const GameObject& original, GameObject& copy, ObjectRemap& remap) {
  remap.Add(&original, &copy);
  copy.activeSelf_ = original.ActiveSelf();
  for (const auto& child : original.Children()) CopyTree(*child, copy.AddChild(child->Name()), remap);
}

void Scene::VisitAll(const std::function<bool(GameObject&)>& visit) const {
  for (const auto& root : roots_)
    if (!Visit(*root, visit)) return;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject& parent) {
  return CopyUnder(original, parent, original.ActiveSelf());
}

GameObject& Scene::InstantiateInactive(const GameObject& original, GameObject& parent) {
  return CopyUnder(original, parent, false);
}

GameObject& Scene::CopyUnder(const GameObject& original, GameObject& parent, bool active) {
  // The copy is built detached (so no hook runs on a half-made copy), then
  // attached, which runs awake and on-enable when it lands under an active parent.
  auto holder = std::make_unique<GameObject>(*this, original.Name());
  ObjectRemap remap;
  CopyTree(original, *holder, remap);
  // Both lists grow in step, so the same index stands for an original and its copy.
  std::vector<GameObject*> originals{const_cast<GameObject*>(&original)};
  std::vector<GameObject*> copies{holder.get()};
  for (std::size_t i = 0; i < originals.size(); ++i) {
    for (const auto& component : originals[i]->Components()) {
      auto clone = component->Clone();
      clone->owner_ = copies[i];
      copies[i]->components_.push_back(std::move(clone));
    }
    for (std::size_t c = 0; c < originals[i]->Children().size(); ++c) {
      originals.push_back(originals[i]->Children()[c].get());
      copies.push_back(copies[i]->Children()[c].get());
    }
  }
  // A separate pass, because a reference may point to an object whose components are cloned later
  // than the one holding it.
  for (GameObject* copy : copies)
    for (const auto& component : copy->Components()) component->RemapReferences(remap);

  // Replaces the activity CopyTree took from the original, and has to be set before
  // PropagateActivity, so that InstantiateInactive attaches a copy that is switched off.
  holder->activeSelf_ = active;
  holder->parent_ = &parent;
  parent.children_.push_back(std::move(holder));
  GameObject& attached = *parent.children_.back();
  attached.PropagateActivity();
  return attached;
}

// The object stays in the tree until RunDeferredDestroys; the flag keeps a second call from
// queueing it twice.
void Scene::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  pendingDestroys_.push_back(&object);
}

void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Scene::RunDeferredDestroys() {
  // Hooks run by DestroyNow may queue more objects, so each batch is swapped out before it is
  // walked and the loop repeats until none are left. IsAlive skips an object that went down with
  // an ancestor earlier in the batch.
  while (!pendingDestroys_.empty()) {
    auto pending = std::exchange(pendingDestroys_, {});
    for (GameObject* object : pending)
      if (IsAlive(object)) DestroyNow(*object);
  }
}

// Retires the behaviours of the whole subtree, parents first, before freeing the object, so that
// OnDisable and OnDestroy can still reach the rest of the subtree.
void Scene::DestroyNow(GameObject& object) {
  for (GameObject* member : Subtree(object)) {
    for (Behaviour* behaviour : member->Behaviours())
      if (IsAlive(member) && StillAttached(*behaviour)) Retire(*behaviour, member->activeInHierarchy_);
  }
  // One of the hooks may already have destroyed the object itself.
  if (!IsAlive(&object)) return;
  if (GameObject* parent = object.parent_) {
    parent->DetachChild(object);  // destroyed here, with its subtree
  } else {
    std::erase_if(roots_, [&](const auto& root) { return root.get() == &object; });
  }
}

void Scene::Activate() {
  live_ = true;
  // By index, since a hook may add a root and so reallocate roots_.
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->PropagateActivity();
}

// With a deltaTime of 0 the scene time stands still and Wait makes no progress, but the frame
// number still advances, so NextFrame waits go on.
void Scene::BeginFrame(double deltaTime) {
  time_.deltaTime = deltaTime;
  time_.time += deltaTime;
  ++time_.frame;
  routines_.BeginFrame(time_.time);
}

// Start runs for all newly collected behaviours before the first Update, so an Update can use what
// the others set up in Start. Behaviours created by these hooks are not in the list and get their
// turn in a later call.
void Scene::RunUpdates() {
  std::vector<Behaviour*> behaviours;
  auto collect = [&](GameObject& object) {
    for (const auto& component : object.Components())
      if (Behaviour* behaviour = component->AsBehaviour(); behaviour && behaviour->enabled_)
        behaviours.push_back(behaviour);
    return true;
  };
  VisitActive(roots_, collect);
  auto runnable = [this](Behaviour* behaviour) {
    return StillAttached(*behaviour) && behaviour->IsActiveAndEnabled();
  };
  for (Behaviour* behaviour : behaviours) {
    if (!runnable(behaviour) || behaviour->started_) continue;
    // Set before the call, so a Start that throws is not repeated.
    behaviour->started_ = true;
    CallHook(*behaviour, "Start", [behaviour] { behaviour->Start(); });
  }
  updatesLive_ = false;
  for (Behaviour* behaviour : behaviours) {
    if (!runnable(behaviour)) continue;
    CallHook(*behaviour, "Update", [behaviour] { behaviour->Update(); });
    updatesLive_ = updatesLive_ || behaviour->NeedsEveryFrame();
  }
}

void Scene::SendApplicationPause(bool paused) {
  std::vector<Behaviour*> behaviours;
  auto collect = [&](GameObject& object) {
    for (const auto& component : object.Components())
      if (Behaviour* behaviour = component->AsBehaviour()) behaviours.push_back(behaviour);
    return true;
  };
  VisitActive(roots_, collect);
  for (Behaviour* behaviour : behaviours)
    if (StillAttached(*behaviour) && behaviour->IsActiveAndEnabled())
      CallHook(*behaviour, "OnApplicationPause", [behaviour, paused] { behaviour->OnApplicationPause(paused); });
}

// The first call runs Awake, even for a disabled behaviour. Awake may itself disable or deactivate
// it, so the conditions for OnEnable are read only afterwards.
void Scene::Enable(Behaviour& behaviour) {
  if (!behaviour.awoken_) {
    behaviour.awoken_ = true;
    CallHook(behaviour, "Awake", [&] { behaviour.Awake(); });
  }
  if (behaviour.enabled_ && StillAttached(behaviour) && behaviour.Object().ActiveInHierarchy())
    CallHook(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

// OnDisable runs only while enabled_ is still true, so a caller turning a behaviour off has to
// call this before clearing the flag.
void Scene::Disable(Behaviour& behaviour) {
  routines_.StopOwnedBy(behaviour);
  if (behaviour.awoken_ && behaviour.enabled_) CallHook(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Scene::Retire(Behaviour& behaviour, bool wasActive) {
  if (wasActive && live_) Disable(behaviour);
  // Stops what OnDisable may have started, and covers the case where Disable was not called.
  routines_.StopOwnedBy(behaviour);
  if (behaviour.awoken_) CallHook(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
  behaviour.awoken_ = false;
}

bool Scene::StillAttached(const Behaviour& behaviour) const {
  const GameObject* owner = &behaviour.Object();
  if (!IsAlive(owner)) return false;
  return std::ranges::any_of(owner->Components(), [&](const auto& component) { return component.get() == &behaviour; });
}

// Keeps a std::exception within the hook that threw it: it is logged with hook, type and path, and
// the caller goes on with the next behaviour.
void Scene::CallHook(Behaviour& behaviour, std::string_view hook, const std::function<void()>& call) const {
  try {
    call();
  } catch (const std::exception& failure) {
    ReportFailure(fmt::format("{} of {} on {}", hook, behaviour.TypeName(), behaviour.Object().Path()), failure.what());
  }
}

void Scene::ReportFailure(std::string_view where, std::string_view what) const {
  services_.log.Write(fmt::format("Unhandled failure in {}: {}", where, what));
}

// --- Pointer ----------------------------------------------------------------------

GameObject* Scene::PointerReceiver(GameObject& object) const {
  for (GameObject* candidate = &object; candidate; candidate = candidate->Parent()) {
    if (!candidate->ActiveInHierarchy()) continue;
    for (Behaviour* behaviour : candidate->Behaviours())
      if (behaviour->Enabled() && behaviour->ReceivesPointerEvents()) return candidate;
  }
  return nullptr;
}

template <class F>
void Scene::ForEachReceiver(GameObject* object, F&& deliver) {
  if (!object || !IsAlive(object)) return;
  for (Behaviour* behaviour : object->Behaviours()) {
    if (!IsAlive(object)) return;
    if (StillAttached(*behaviour) && behaviour->IsActiveAndEnabled() && behaviour->ReceivesPointerEvents())
      CallHook(*behaviour, "pointer event", [&] { deliver(*behaviour); });
  }
}

void Scene::PointerDown(GameObject& target, const PointerEvent& event) {
  pressed_ = PointerReceiver(target);
  dragging_ = false;
  ForEachReceiver(pressed_, [&](Behaviour& behaviour) { behaviour.OnPointerDown(event); });
}

void Scene::PointerUp(GameObject* releasedOver, const PointerEvent& event) {
  GameObject* pressed = Pressed();
  if (!pressed) return;
  const bool wasDragging = std::exchange(dragging_, false);
  // Cleared before the handlers run, so a press or cancel made by a handler meets a finished
  // gesture.
  pressed_ = nullptr;
  ForEachReceiver(pressed, [&](Behaviour& behaviour) { behaviour.OnPointerUp(event); });
  // A release that ends a drag is no click. Otherwise it must resolve to the pressed object: going
  // down on a button and up on its label clicks, going up on a neighbour does not.
  if (wasDragging) {
    ForEachReceiver(pressed, [&](Behaviour& behaviour) { behaviour.OnEndDrag(event); });
  } else if (releasedOver && IsAlive(releasedOver) && PointerReceiver(*releasedOver) == pressed) {
    ForEachReceiver(pressed, [&](Behaviour& behaviour) { behaviour.OnPointerClick(event); });
  }
}

void Scene::Drag(const PointerEvent& event) {
  GameObject* pressed = Pressed();
  if (!pressed) return;
  dragging_ = true;
  bool handled = false;
  ForEachReceiver(pressed, [&](Behaviour& behaviour) {
    behaviour.OnDrag(event);
    handled |= behaviour.HandlesDrag();
  });
  // Buttons in a list: the finger that drags them scrolls the list.
  if (handled || !IsAlive(pressed) || !pressed->Parent()) return;
  if (auto* view = pressed->Parent()->GetComponentInParent<ScrollView>(); view && view->IsActiveAndEnabled())
    CallHook(*view, "pointer event", [&] { view->OnDrag(event); });
}

void Scene::EndDrag(const PointerEvent& event) {
  GameObject* pressed = Pressed();
  if (!pressed || !dragging_) return;
  dragging_ = false;
  ForEachReceiver(pressed, [&](Behaviour& behaviour) { behaviour.OnEndDrag(event); });
}

// Ends the gesture as PointerUp does, but with an empty event and without a click.
void Scene::PointerCancel() {
  GameObject* pressed = Pressed();
  if (!pressed) return;
  const bool wasDragging = std::exchange(dragging_, false);
  pressed_ = nullptr;
  const PointerEvent none{};
  ForEachReceiver(pressed, [&](Behaviour& behaviour) { behaviour.OnPointerUp(none); });
  if (wasDragging) ForEachReceiver(pressed, [&](Behaviour& behaviour) { behaviour.OnEndDrag(none); });
}

}  // namespace tidewell::platform
