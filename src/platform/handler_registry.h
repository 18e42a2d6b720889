// Handlers bound by name in the screen data ("Main.ToggleMenuItem"), and the
// behaviour types the screen data may attach ("Main").
//
// A binding resolves its target when it is invoked: the behaviour at the
// binding's target path if it names one, else the nearest behaviour of the
// handler's type on the control or its parents, else the first one of that
// type in the scene (in tree order, inactive ones included).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/scene_error.h"

namespace tidewell::platform {

class GameObject;

// A handler's argument: bound in the screen data, or the control's new value.
using HandlerValue = std::variant<std::monostate, bool, int, float, std::string>;

struct HandlerBinding {
  std::string handler;      // "Type.Method"
  HandlerValue argument;    // fixed argument from the screen data, if any
  std::string targetPath;   // empty: resolve by type
};

class HandlerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;

  // Registers a behaviour type the screen data can attach by name.
  template <class B>
  void RegisterBehaviour(std::string typeName) {
    types_[std::move(typeName)] = [] { return std::make_unique<B>(); };
  }

  // Registers a member handler: void (B::*)() or with one bool/int/float/string parameter.
  template <class B, class... P>
  void Register(std::string name, void (B::*method)(P...)) {
    static_assert(sizeof...(P) <= 1, "a handler takes at most one argument");
    handlers_[name] = Entry{
        [method, name](GameObject& control, const std::string& targetPath, const HandlerValue& value) {
          B& target = ResolveTarget<B>(name, control, targetPath);
          if constexpr (sizeof...(P) == 0) {
            (target.*method)();
          } else {
            (target.*method)(ConvertArgument<std::decay_t<P>...>(value));
          }
        }};
  }

  // Registers a handler that needs no instance (a static operation).
  template <class... P>
  void RegisterStatic(std::string name, void (*function)(P...)) {
    static_assert(sizeof...(P) <= 1, "a handler takes at most one argument");
    handlers_[std::move(name)] = Entry{[function](GameObject&, const std::string&, const HandlerValue& value) {
      if constexpr (sizeof...(P) == 0) {
        function();
      } else {
        function(ConvertArgument<std::decay_t<P>...>(value));
      }
    }};
  }

  bool HasHandler(std::string_view name) const { return handlers_.contains(std::string(name)); }
  bool HasBehaviour(std::string_view typeName) const { return types_.contains(std::string(typeName)); }
  std::unique_ptr<Behaviour> CreateBehaviour(std::string_view typeName) const;

  // Runs the binding's handler for `control`; the binding's own argument wins
  // over `value`. Throws SceneError for an unknown handler, a missing target or
  // an argument of the wrong kind; the handler's own failures propagate.
  void Invoke(const HandlerBinding& binding, GameObject& control, const HandlerValue& value = {}) const;

  template <class T>
  static T ConvertArgument(const HandlerValue& value);

 private:
  struct Entry {
    std::function<void(GameObject&, const std::string&, const HandlerValue&)> call;
  };

  template <class B>
  static B& ResolveTarget(const std::string& handler, GameObject& control, const std::string& targetPath);
  static GameObject& FindTargetObject(GameObject& control, const std::string& targetPath);
  static Behaviour* FindFirstInScene(GameObject& control, const std::function<Behaviour*(GameObject&)>& match);

  std::map<std::string, Entry, std::less<>> handlers_;
  std::map<std::string, Factory, std::less<>> types_;
};

template <>
bool HandlerRegistry::ConvertArgument<bool>(const HandlerValue& value);
template <>
int HandlerRegistry::ConvertArgument<int>(const HandlerValue& value);
template <>
float HandlerRegistry::ConvertArgument<float>(const HandlerValue& value);
template <>
std::string HandlerRegistry::ConvertArgument<std::string>(const HandlerValue& value);

template <class B>
B& HandlerRegistry::ResolveTarget(const std::string& handler, GameObject& control, const std::string& targetPath) {
  if (!targetPath.empty()) {
    GameObject& target = FindTargetObject(control, targetPath);
    return target.Get<B>();
  }
  if (B* nearest = control.GetComponentInParent<B>()) return *nearest;
  Behaviour* first = FindFirstInScene(control, [](GameObject& object) -> Behaviour* { return object.GetComponent<B>(); });
  if (!first) throw SceneError("no target in the scene for " + handler + " bound on " + control.Path());
  return static_cast<B&>(*first);
}

}  // namespace tidewell::platform
