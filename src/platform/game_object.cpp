/*
 * Keeps the tree of named objects: builds and reorders it, finds objects by path and passes
 * activity down. activeSelf_ is an object's own switch, while activeInHierarchy_ stores the result
 * of combining it with the parent's state. A change of the switch first updates the stored states
 * of the subtree, then has the scene enable or disable the behaviours, which happens only while
 * the scene is live. Objects register with the scene when built and unregister when destroyed, so
 * the scene must outlive them.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace tidewell::platform {

namespace {
// Splits "A/B/C" into its names; empty segments are kept so that a malformed
// path fails to resolve instead of matching something else.
std::vector<std::string_view> SplitPath(std::string_view path) {
  // "A//B" gives "A", "" and "B", and an empty path gives one empty name. The names are views into
  // `path`, whose text must outlive them.
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    // For the last name slash is npos; the count is then huge and substr cuts it at the end of the
    // text.
    names.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return names;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  scene_->Register(*this);
}

GameObject::~GameObject() {
  // Cleared by hand: left to the compiler, both lists would be destroyed only after Unregister,
  // and the components before the children.
  children_.clear();
  components_.clear();
  scene_->Unregister(*this);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* object = parent_; object; object = object->parent_) path = object->name_ + "/" + path;
  return path;
}

GameObject& GameObject::AddChild(std::string name) {
  auto child = std::make_unique<GameObject>(*scene_, std::move(name));
  child->parent_ = this;
  // A new child's own switch is on, so its state equals the parent's. It has no components yet, so
  // there are no hooks to run.
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  return *children_.back();
}

int GameObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->Roots();
  auto it = std::ranges::find_if(siblings, [this](const auto& sibling) { return sibling.get() == this; });
  return static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  // The index is the place after the move: in A, B, C, D, moving A to 2 takes it out and inserts
  // it into B, C, D at 2, which gives B, C, A, D.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

// Follows the first child of each name and never goes back: with two children "A" of which only
// the second holds "B", "A/B" is not found. An empty path looks for a child with an empty name and
// does not return this object.
GameObject* GameObject::TryFind(std::string_view relativePath) const {
  const GameObject* current = this;
  for (std::string_view name : SplitPath(relativePath)) {
    auto it = std::ranges::find_if(current->children_, [name](const auto& child) { return child->name_ == name; });
    if (it == current->children_.end()) return nullptr;
    current = it->get();
  }
  return const_cast<GameObject*>(current);
}

GameObject& GameObject::Find(std::string_view relativePath) const {
  if (GameObject* found = TryFind(relativePath)) return *found;
  throw SceneError("no object at " + Path() + "/" + std::string(relativePath));
}

GameObject& GameObject::Find(const ScreenPath& path) const {
  if (GameObject* found = TryFind(path)) return *found;
  throw SceneError("no object at " + Path() + "/" + std::string(path.Relative()) + " (declared as " + path.Full() +
                   ")");
}

bool GameObject::IsAncestorOf(const GameObject& other) const {
  // Starts at the parent, so an object is not its own ancestor.
  for (const GameObject* object = other.parent_; object; object = object->parent_)
    if (object == this) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Below an inactive parent only this switch changes; the state in the hierarchy stays false and
  // no hook runs until the parent becomes active.
  activeSelf_ = active;
  PropagateActivity();
}

void GameObject::CollectActivityChanges(bool parentActive, std::vector<std::pair<GameObject*, bool>>& changes) {
  const bool nowActive = parentActive && activeSelf_;
  if (nowActive != activeInHierarchy_) {
    activeInHierarchy_ = nowActive;
    // An object is listed before its children, so hooks run from the top down. A child switched
    // off by itself stays false when its parent changes and is not listed.
    changes.emplace_back(this, nowActive);
  }
  for (auto& child : children_) child->CollectActivityChanges(nowActive, changes);
}

void GameObject::PropagateActivity() {
  // States change first, hooks run after: a hook then sees the whole subtree's
  // new state. An object a hook has flipped back meanwhile gets no stale hook.
  std::vector<std::pair<GameObject*, bool>> changes;
  // A root counts as having an active parent, so its own switch alone decides.
  CollectActivityChanges(parent_ ? parent_->activeInHierarchy_ : true, changes);
  if (!scene_->IsLive()) return;
  for (auto [object, nowActive] : changes) {
    // IsAlive comes first because an earlier hook may have destroyed the object, and its state may
    // be read only if it still exists.
    if (!scene_->IsAlive(object) || object->activeInHierarchy_ != nowActive) continue;
    for (Behaviour* behaviour : object->Behaviours()) {
      // Asked again before each behaviour, since the hook of the one before may have destroyed or
      // switched this object.
      if (!scene_->IsAlive(object) || object->activeInHierarchy_ != nowActive) break;
      if (nowActive)
        scene_->Enable(*behaviour);
      else
        scene_->Disable(*behaviour);
    }
  }
}

std::vector<Behaviour*> GameObject::Behaviours() const {
  std::vector<Behaviour*> behaviours;
  for (const auto& component : components_)
    if (Behaviour* behaviour = component->AsBehaviour()) behaviours.push_back(behaviour);
  return behaviours;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Set before Enable, so that the behaviour's hooks can already reach their object.
  component->owner_ = this;
  components_.push_back(std::move(component));
  Behaviour* behaviour = components_.back()->AsBehaviour();
  // On an inactive object of a live scene the behaviour waits; PropagateActivity enables it when
  // the object becomes active.
  if (behaviour && scene_->IsLive() && activeInHierarchy_) scene_->Enable(*behaviour);
}

void GameObject::RemoveComponent(Component& component) {
  auto it = std::ranges::find_if(components_, [&](const auto& owned) { return owned.get() == &component; });
  // A component that belongs to another object is left alone.
  if (it == components_.end()) return;
  if (Behaviour* behaviour = component.AsBehaviour()) scene_->Retire(*behaviour, activeInHierarchy_);
  components_.erase(it);
}

void GameObject::ThrowMissingComponent(const char* typeName) const {
  throw SceneError("no component " + std::string(typeName) + " on " + Path());
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
  // `child` must be a direct child of this object. The returned pointer is its only owner, so
  // dropping it destroys the subtree; the stored activity is not recomputed here.
  auto it = std::ranges::find_if(children_, [&](const auto& owned) { return owned.get() == &child; });
  auto detached = std::move(*it);
  children_.erase(it);
  detached->parent_ = nullptr;
  return detached;
}

}  // namespace tidewell::platform
