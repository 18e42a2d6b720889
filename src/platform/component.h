// Base of everything attached to a GameObject.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

namespace tidewell::platform {

class Behaviour;
class GameObject;

// Maps objects of an original subtree to their copies during Instantiate.
class ObjectRemap {
 public:
  void Add(const GameObject* original, GameObject* copy) { map_[original] = copy; }
  // The copy of `object` if it lies inside the copied subtree, else `object` itself.
  GameObject* operator()(GameObject* object) const {
    auto it = map_.find(object);
    return it == map_.end() ? object : it->second;
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> map_;
};

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *owner_; }
  virtual std::string_view TypeName() const = 0;
  // A fresh instance with the same fields, for Instantiate; not yet attached.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Points references to objects of a copied subtree at their copies.
  virtual void RemapReferences(const ObjectRemap& /*remap*/) {}
  // The behaviour this component is, if it is one: the scene asks this of
  // every component of every live object each frame, far too often for a dynamic_cast.
  virtual Behaviour* AsBehaviour() { return nullptr; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
};

// Implements Clone for a concrete component by its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace tidewell::platform
