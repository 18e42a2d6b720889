/*
 * Finds behaviour types and handlers by name and converts handler arguments to bool, int, float or
 * text. Invoke picks the argument, either the one fixed in the binding or the value passed in by
 * its caller, and hands it with the control and the target path to the registered call. Unknown
 * names and values that do not fit end in a SceneError that names them, so a mistake in a binding
 * shows up instead of turning into a default.
 */
#include "platform/handler_registry.h"

#include <charconv>
#include <cmath>

#include "platform/scene.h"

namespace tidewell::platform {

namespace {
std::string Describe(const HandlerValue& value) {
  struct {
    std::string operator()(std::monostate) const { return "no argument"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const { return std::to_string(v); }
    // Quoted, so the text '5' can be told from the number 5 in the message.
    std::string operator()(const std::string& v) const { return "'" + v + "'"; }
  } describe;
  return std::visit(describe, value);
}

// Being noreturn, it can stand as the last statement of each conversion below, with no value to
// return.
[[noreturn]] void WrongArgument(const char* wanted, const HandlerValue& value) {
  throw SceneError(std::string("handler wants ") + wanted + ", got " + Describe(value));
}

template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number number{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the number: "12" gives 12, while "12px", " 12", "+12" and an empty text
  // give nothing, as does a number too large for the type.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}
}  // namespace

template <>
bool HandlerRegistry::ConvertArgument<bool>(const HandlerValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return *b;
  if (auto* text = std::get_if<std::string>(&value)) {
    // Just these two spellings of each value are taken; "TRUE", "1" and the number 1 are refused.
    if (*text == "true" || *text == "True") return true;
    if (*text == "false" || *text == "False") return false;
  }
  WrongArgument("a bool", value);
}

template <>
int HandlerRegistry::ConvertArgument<int>(const HandlerValue& value) {
  // 3.0f becomes 3 and 3.5f is refused. The bound of 2e9 keeps the cast below int's top of
  // 2147483647, beyond which it would be undefined; NaN fails the comparison with itself. The text
  // "3.0" is refused, since parsing stops at the point.
  if (auto* i = std::get_if<int>(&value)) return *i;
  // A whole-number slider reports floats that are whole.
  if (auto* f = std::get_if<float>(&value); f && std::trunc(*f) == *f && std::fabs(*f) < 2e9f)
    return static_cast<int>(*f);
  if (auto* text = std::get_if<std::string>(&value))
    if (auto parsed = ParseNumber<int>(*text)) return *parsed;
  WrongArgument("an int", value);
}

template <>
float HandlerRegistry::ConvertArgument<float>(const HandlerValue& value) {
  if (auto* f = std::get_if<float>(&value)) return *f;
  // A float holds whole numbers exactly only up to 16777216; above that the result may be rounded,
  // as 16777217 becomes 16777216.
  if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
  if (auto* text = std::get_if<std::string>(&value))
    if (auto parsed = ParseNumber<float>(*text)) return *parsed;
  WrongArgument("a float", value);
}

template <>
std::string HandlerRegistry::ConvertArgument<std::string>(const HandlerValue& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  // Whole numbers are the one other kind accepted; a float or a bool is refused.
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  WrongArgument("a text", value);
}

std::unique_ptr<Behaviour> HandlerRegistry::CreateBehaviour(std::string_view typeName) const {
  auto it = types_.find(typeName);
  if (it == types_.end()) throw SceneError("unknown component type '" + std::string(typeName) + "'");
  // The entry holds a factory, which is run anew for each call.
  return it->second();
}

void HandlerRegistry::Invoke(const HandlerBinding& binding, GameObject& control, const HandlerValue& value) const {
  auto it = handlers_.find(binding.handler);
  if (it == handlers_.end()) throw SceneError("unknown handler '" + binding.handler + "' on " + control.Path());
  // An empty argument in the binding means that none was fixed. With 5 fixed, a slider reporting 8
  // still passes 5; with none fixed it passes 8. If both are empty, the handler gets the empty
  // value.
  const HandlerValue& argument = std::holds_alternative<std::monostate>(binding.argument) ? value : binding.argument;
  it->second.call(control, binding.targetPath, argument);
}

GameObject& HandlerRegistry::FindTargetObject(GameObject& control, const std::string& targetPath) {
  // The path is looked up from the scene, not from the control, which serves only to reach its
  // scene.
  return control.GetScene().Find(targetPath);
}

Behaviour* HandlerRegistry::FindFirstInScene(GameObject& control,
                                             const std::function<Behaviour*(GameObject&)>& match) {
  Behaviour* found = nullptr;
  control.GetScene().VisitAll([&](GameObject& object) {
    // The check keeps the first match even if the visit goes on to further objects. The order of
    // VisitAll decides which match is first, and with none the result is null.
    if (!found) found = match(object);
    return found == nullptr;
  });
  return found;
}

}  // namespace tidewell::platform
