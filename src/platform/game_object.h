// A named object of the scene tree: parent, ordered children, activity and
// components. Objects are owned by their parent (roots by the Scene).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/scene_error.h"
#include "platform/screen_path.h"

namespace tidewell::platform {

class Behaviour;
class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }
  // "Canvas/HabitTracker/Message": the names from the root down.
  std::string Path() const;

  // --- Hierarchy -----------------------------------------------------------
  GameObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  GameObject& AddChild(std::string name);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped into the valid range
  // Finds a descendant by a relative path ("Container/ChangeRoomTutorial"),
  // inactive objects included; the first child of a name wins.
  GameObject* TryFind(std::string_view relativePath) const;
  GameObject& Find(std::string_view relativePath) const;  // throws SceneError
  // A declared path's part below its parent, looked up below this object,
  // which stands for that parent (or is a copy of it).
  GameObject* TryFind(const ScreenPath& path) const { return TryFind(path.Relative()); }
  GameObject& Find(const ScreenPath& path) const;  // throws SceneError naming the declaration
  bool IsAncestorOf(const GameObject& other) const;

  // --- Activity --------------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs awake/on-enable or on-disable hooks of the subtree synchronously.
  void SetActive(bool active);
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // --- Components ----------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  // Attaches a component made elsewhere (a behaviour created by type name).
  Component& AddComponentInstance(std::unique_ptr<Component> component) {
    Component& added = *component;
    Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
  }
  // Throws SceneError naming the path when the object has no such component.
  template <class T>
  T& Get() const {
    if (T* typed = GetComponent<T>()) return *typed;
    ThrowMissingComponent(typeid(T).name());
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_)
      if (T* typed = object->GetComponent<T>()) return typed;
    return nullptr;
  }
  void RemoveComponent(Component& component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  std::vector<Behaviour*> Behaviours() const;

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  [[noreturn]] void ThrowMissingComponent(const char* typeName) const;
  // Recomputes activeInHierarchy below and including this object and runs the
  // hooks of every object whose state changed.
  void PropagateActivity();
  void CollectActivityChanges(bool parentActive, std::vector<std::pair<GameObject*, bool>>& changes);
  std::unique_ptr<GameObject> DetachChild(GameObject& child);

  Scene* scene_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when attached under an active parent
  bool pendingDestroy_ = false;
};

}  // namespace tidewell::platform
