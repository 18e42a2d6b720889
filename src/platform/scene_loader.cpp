#include "platform/scene_loader.h"

#include <algorithm>
#include <concepts>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/audio_source.h"
#include "platform/controls.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/json_parse.h"
#include "platform/motion.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell::platform {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The members of an object and the elements of an array, by value: a range
// over the parser's result object would outlive it.
simdjson::dom::object Members(element object) { return object.get_object().value_unsafe(); }
simdjson::dom::array Elements(element array) { return array.get_array().value_unsafe(); }

// The value of an object's member; of two of one name, the later one counts.
std::optional<element> Member(element object, std::string_view name) {
  std::optional<element> found;
  for (const auto member : Members(object))
    if (member.key == name) found = member.value;
  return found;
}

bool Has(element node, std::string_view name) { return node.is_object() && Member(node, name).has_value(); }

// A value as a member of type T takes it: a flag only from true or false, a
// text only from a string, a number from any number or a flag.
template <class T>
std::optional<T> Converted(element value) {
  if constexpr (std::same_as<T, bool>) {
    if (!value.is_bool()) return std::nullopt;
    return value.get_bool().value_unsafe();
  } else if constexpr (std::same_as<T, std::string>) {
    if (!value.is_string()) return std::nullopt;
    return std::string(value.get_string().value_unsafe());
  } else {
    switch (value.type()) {
      case element_type::INT64: return static_cast<T>(value.get_int64().value_unsafe());
      case element_type::UINT64: return static_cast<T>(value.get_uint64().value_unsafe());
      case element_type::DOUBLE: return static_cast<T>(value.get_double().value_unsafe());
      case element_type::BOOL: return static_cast<T>(value.get_bool().value_unsafe());
      default: return std::nullopt;
    }
  }
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneLoadError("cannot read screen data " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One parsed text of screen data, kept while the objects it holds are built.
class ParsedText {
 public:
  ParsedText(std::string_view text, std::string_view sourceName) {
    const auto parsed = ParseJson(parser_, text);
    if (parsed.error())
      throw SceneLoadError(fmt::format("{}: not JSON: {}", sourceName, simdjson::error_message(parsed.error())));
    root_ = parsed.value_unsafe();
  }
  explicit ParsedText(const std::filesystem::path& file) : ParsedText(ReadFile(file), file.string()) {}
  ParsedText(const ParsedText&) = delete;
  ParsedText& operator=(const ParsedText&) = delete;

  element Root() const { return root_; }

 private:
  simdjson::dom::parser parser_;
  element root_;
};

// Where an object of the screen data comes from: the folder its includes are
// relative to (empty for a text not read from a file), and how many includes
// deep it lies.
struct Origin {
  std::filesystem::path folder;
  int includeDepth = 0;
};

class Builder {
 public:
  Builder(Scene& scene, const HandlerRegistry& handlers, std::string_view source)
      : scene_(scene), handlers_(handlers), source_(source) {}

  void BuildRoots(element document, const Origin& origin) {
    const auto roots = document.is_object() ? Member(document, "roots") : std::nullopt;
    const element list = ExpectMember(roots, element_type::ARRAY, "the document", "an object with a \"roots\" array");
    for (const element item : Elements(list)) {
      WithIncludes(item, origin, [&](element root, const Origin& inner, bool noteAllowed) {
        const std::string name = Name(root, "a root");
        Build(root, scene_.AddRoot(name), name, inner, noteAllowed);
      });
    }
    ResolveContentReferences();
  }

 private:
  [[noreturn]] void Fail(std::string_view where, std::string_view what) const {
    throw SceneLoadError(fmt::format("{}: {}: {}", source_, where, what));
  }
  void Expect(bool condition, std::string_view where, std::string_view what) const {
    if (!condition) Fail(where, fmt::format("expected {}", what));
  }
  // The member's value, which must be of `type`.
  element ExpectMember(const std::optional<element>& value, element_type type, std::string_view where,
                       std::string_view what) const {
    if (!value || value->type() != type) Fail(where, fmt::format("expected {}", what));
    return *value;
  }

  // Builds an object of "roots" or "children" with build(object, origin,
  // noteAllowed). {"include": "file.json"} stands for the object held by that
  // file, relative to the including file; that object alone may carry the
  // generated note, a text for readers that is not built.
  template <class Build>
  void WithIncludes(element item, const Origin& origin, const Build& build) const {
    if (!item.is_object() || Members(item).size() != 1 || !Has(item, "include")) {
      build(item, origin, false);
      return;
    }
    constexpr int MAX_DEPTH = 16;  // deeper means an include cycle
    if (origin.folder.empty()) throw SceneLoadError("an include needs screen data read from a file");
    if (origin.includeDepth >= MAX_DEPTH)
      throw SceneLoadError("includes nested too deep (a cycle?) at " + simdjson::minify(item));
    const element include = *Member(item, "include");
    if (!include.is_string()) throw SceneLoadError("an include must name a file: " + simdjson::minify(item));
    const auto file = origin.folder / std::string(include.get_string().value_unsafe());
    const ParsedText text(file);
    const element object = text.Root();
    if (!object.is_object()) throw SceneLoadError(file.string() + ": expected one object");
    if (const auto note = Member(object, GENERATED_NOTE); note && !note->is_string())
      throw SceneLoadError(fmt::format("{}: \"{}\" must be a text", file.string(), GENERATED_NOTE));
    build(object, Origin{file.parent_path(), origin.includeDepth + 1}, true);
  }

  std::string Name(element node, std::string_view where) const {
    const auto name = node.is_object() ? Member(node, "name") : std::nullopt;
    const element text = ExpectMember(name, element_type::STRING, where, "an object with a \"name\" text");
    return std::string(text.get_string().value_unsafe());
  }

  void OnlyMembers(element node, std::string_view where, std::initializer_list<std::string_view> allowed,
                   bool noteAllowed = false) const {
    Expect(node.is_object(), where, "an object");
    for (const auto member : Members(node)) {
      if (noteAllowed && member.key == GENERATED_NOTE) continue;
      if (std::find(allowed.begin(), allowed.end(), member.key) == allowed.end())
        Fail(where, fmt::format("unknown member \"{}\"", member.key));
    }
  }

  template <class T>
  T Get(element node, std::string_view member, T fallback, std::string_view where) const {
    const auto value = Member(node, member);
    if (!value) return fallback;
    auto converted = Converted<T>(*value);
    if (!converted) Fail(where, fmt::format("member \"{}\" has the wrong type", member));
    return std::move(*converted);
  }

  Color ColorOf(element node, std::string_view member, Color fallback, std::string_view where) const {
    if (!Has(node, member)) return fallback;
    auto color = Color::FromHex(Get<std::string>(node, member, "", where));
    if (!color) Fail(where, fmt::format("member \"{}\" is not RRGGBB or RRGGBBAA", member));
    return *color;
  }

  std::vector<HandlerBinding> Bindings(element node, std::string_view member, std::string_view where) const {
    std::vector<HandlerBinding> bindings;
    const auto list = Member(node, member);
    if (!list) return bindings;
    Expect(list->is_array(), where, fmt::format("\"{}\" to be an array", member));
    for (const element item : Elements(*list)) {
      HandlerBinding binding;
      if (item.is_string()) {
        binding.handler = std::string(item.get_string().value_unsafe());
      } else {
        OnlyMembers(item, where, {"handler", "arg", "target"});
        binding.handler = Get<std::string>(item, "handler", "", where);
        binding.targetPath = Get<std::string>(item, "target", "", where);
        if (const auto arg = Member(item, "arg")) {
          if (arg->is_bool()) binding.argument = arg->get_bool().value_unsafe();
          else if (arg->is_int64() || arg->is_uint64()) binding.argument = *Converted<int>(*arg);
          else if (arg->is_number()) binding.argument = *Converted<float>(*arg);
          else if (arg->is_string()) binding.argument = std::string(arg->get_string().value_unsafe());
          else Fail(where, "a handler argument must be a bool, number or text");
        }
      }
      if (!handlers_.HasHandler(binding.handler)) Fail(where, fmt::format("unknown handler \"{}\"", binding.handler));
      bindings.push_back(std::move(binding));
    }
    return bindings;
  }

  HorizontalAlignment Horizontal(const std::string& align, std::string_view where) const {
    if (align == "left") return HorizontalAlignment::Left;
    if (align == "center") return HorizontalAlignment::Center;
    if (align == "right") return HorizontalAlignment::Right;
    Fail(where, fmt::format("unknown alignment \"{}\" (left, center or right)", align));
  }
  VerticalAlignment Vertical(const std::string& align, std::string_view where) const {
    if (align == "top") return VerticalAlignment::Top;
    if (align == "middle") return VerticalAlignment::Middle;
    if (align == "bottom") return VerticalAlignment::Bottom;
    Fail(where, fmt::format("unknown vertical alignment \"{}\" (top, middle or bottom)", align));
  }

  void Build(element node, GameObject& object, const std::string& path, const Origin& origin, bool noteAllowed) {
    OnlyMembers(node, path,
                {"name", "active", "rect", "text", "image", "button", "toggle", "slider", "inputField", "scrollView",
                 "audio", "motion", "behaviours", "children"},
                noteAllowed);
    object.SetActive(Get<bool>(node, "active", true, path));

    if (const auto found = Member(node, "rect")) {
      const element r = *found;
      OnlyMembers(r, path + " rect",
                  {"x", "y", "w", "h", "rotation", "scaleX", "scaleY", "stretch", "anchorX", "anchorY", "pivotX",
                   "pivotY", "mask"});
      auto& rect = object.AddComponent<RectTransform>();
      rect.localPosition = {Get<float>(r, "x", 0, path), Get<float>(r, "y", 0, path)};
      rect.size = {Get<float>(r, "w", 100, path), Get<float>(r, "h", 100, path)};
      rect.rotation = Get<float>(r, "rotation", 0, path);
      rect.scale = {Get<float>(r, "scaleX", 1, path), Get<float>(r, "scaleY", 1, path)};
      rect.stretch = Get<bool>(r, "stretch", false, path);
      rect.anchor = {Get<float>(r, "anchorX", 0.5f, path), Get<float>(r, "anchorY", 0.5f, path)};
      rect.pivot = {Get<float>(r, "pivotX", 0.5f, path), Get<float>(r, "pivotY", 0.5f, path)};
      rect.mask = Get<bool>(r, "mask", false, path);
    }
    if (const auto found = Member(node, "image")) {
      const element i = *found;
      OnlyMembers(i, path + " image",
                  {"sprite", "color", "radius", "edge", "edgeColor", "shadow", "shadowColor", "catchesPointer"});
      auto& image = object.AddComponent<Image>();
      image.sprite = Get<std::string>(i, "sprite", "", path);
      image.color = ColorOf(i, "color", image.color, path);
      image.cornerRadius = Get<float>(i, "radius", 0, path);
      image.edgeWidth = Get<float>(i, "edge", 0, path);
      image.edgeColor = ColorOf(i, "edgeColor", image.edgeColor, path);
      image.shadowReach = Get<float>(i, "shadow", 0, path);
      image.shadowColor = ColorOf(i, "shadowColor", image.shadowColor, path);
      image.catchesPointer = Get<bool>(i, "catchesPointer", true, path);
    }
    if (const auto found = Member(node, "text")) {
      const element t = *found;
      OnlyMembers(t, path + " text", {"text", "color", "size", "align", "valign", "bold", "maxLines", "outline", "outlineColor"});
      auto& text = object.AddComponent<Text>();
      text.text = Get<std::string>(t, "text", "", path);
      text.color = ColorOf(t, "color", text.color, path);
      text.fontSize = Get<float>(t, "size", text.fontSize, path);
      text.horizontalAlignment = Horizontal(Get<std::string>(t, "align", "center", path), path);
      text.verticalAlignment = Vertical(Get<std::string>(t, "valign", "middle", path), path);
      text.bold = Get<bool>(t, "bold", false, path);
      text.maxLines = Get<int>(t, "maxLines", 0, path);
      text.outlineSize = Get<float>(t, "outline", 0, path);
      text.outlineColor = ColorOf(t, "outlineColor", text.outlineColor, path);
    }
    if (const auto found = Member(node, "button")) {
      const element b = *found;
      OnlyMembers(b, path + " button", {"interactable", "onClick"});
      auto& button = object.AddComponent<Button>();
      button.interactable = Get<bool>(b, "interactable", true, path);
      button.onClick = Bindings(b, "onClick", path);
    }
    if (const auto found = Member(node, "toggle")) {
      const element t = *found;
      OnlyMembers(t, path + " toggle", {"isOn", "interactable", "onValueChanged"});
      auto& toggle = object.AddComponent<Toggle>();
      toggle.SetIsOnWithoutNotify(Get<bool>(t, "isOn", false, path));
      toggle.interactable = Get<bool>(t, "interactable", true, path);
      toggle.onValueChanged = Bindings(t, "onValueChanged", path);
    }
    if (const auto found = Member(node, "slider")) {
      const element s = *found;
      OnlyMembers(s, path + " slider", {"value", "min", "max", "wholeNumbers", "interactable", "onValueChanged"});
      auto& slider = object.AddComponent<Slider>();
      slider.minValue = Get<float>(s, "min", 0, path);
      slider.maxValue = Get<float>(s, "max", 1, path);
      slider.wholeNumbers = Get<bool>(s, "wholeNumbers", false, path);
      slider.SetValueWithoutNotify(Get<float>(s, "value", slider.minValue, path));
      slider.interactable = Get<bool>(s, "interactable", true, path);
      slider.onValueChanged = Bindings(s, "onValueChanged", path);
    }
    if (const auto found = Member(node, "inputField")) {
      const element f = *found;
      OnlyMembers(f, path + " inputField",
                  {"text", "placeholder", "characterLimit", "masked", "multiLine", "interactable", "onValueChanged",
                   "onEndEdit"});
      auto& field = object.AddComponent<InputField>();
      field.SetText(Get<std::string>(f, "text", "", path));
      field.placeholder = Get<std::string>(f, "placeholder", "", path);
      field.characterLimit = Get<int>(f, "characterLimit", 0, path);
      field.masked = Get<bool>(f, "masked", false, path);
      field.multiLine = Get<bool>(f, "multiLine", false, path);
      field.interactable = Get<bool>(f, "interactable", true, path);
      field.onValueChanged = Bindings(f, "onValueChanged", path);
      field.onEndEdit = Bindings(f, "onEndEdit", path);
    }
    if (const auto found = Member(node, "scrollView")) {
      const element v = *found;
      OnlyMembers(v, path + " scrollView", {"content"});
      auto& view = object.AddComponent<ScrollView>();
      pendingContents_.push_back({&view, Get<std::string>(v, "content", "", path), path});
    }
    if (const auto found = Member(node, "audio")) {
      const element a = *found;
      OnlyMembers(a, path + " audio", {"clip", "loop", "enabled"});
      auto& audio = object.AddComponent<AudioSource>();
      audio.clip = Get<std::string>(a, "clip", "", path);
      audio.loop = Get<bool>(a, "loop", false, path);
      audio.enabled = Get<bool>(a, "enabled", true, path);
    }
    if (const auto motion = Member(node, "motion")) BuildMotion(*motion, object.AddComponent<Motion>(), path);
    if (const auto behaviours = Member(node, "behaviours")) {
      Expect(behaviours->is_array(), path, "\"behaviours\" to be an array of type names");
      for (const element type : Elements(*behaviours)) {
        Expect(type.is_string(), path, "a behaviour type name");
        try {
          object.AddComponentInstance(handlers_.CreateBehaviour(std::string(type.get_string().value_unsafe())));
        } catch (const SceneError& error) {
          Fail(path, error.what());
        }
      }
    }
    if (const auto children = Member(node, "children")) {
      Expect(children->is_array(), path, "\"children\" to be an array");
      std::set<std::string> names;
      for (const element item : Elements(*children)) {
        WithIncludes(item, origin, [&](element child, const Origin& inner, bool noteAllowed) {
          const std::string name = Name(child, path + " child");
          // Lookups take the first child of a name; a second one could never be found.
          if (!names.insert(name).second) Fail(path, fmt::format("two children named \"{}\"", name));
          Build(child, object.AddChild(name), path + "/" + name, inner, noteAllowed);
        });
      }
    }
  }

  // {"playOnEnable": false, "tracks": [{"property": "y", "keys": [[0, 0], [7, 90, "out"]]}]}: each key is
  // [seconds, value] or [seconds, value, ease of the segment ending there].
  void BuildMotion(element m, Motion& motion, const std::string& path) const {
    static const std::pair<std::string_view, MotionProperty> PROPERTIES[] = {
        {"x", MotionProperty::X},         {"y", MotionProperty::Y},
        {"scale", MotionProperty::Scale}, {"alpha", MotionProperty::Alpha},
        {"shownScale", MotionProperty::ShownScale}, {"shownAlpha", MotionProperty::ShownAlpha}};
    static const std::pair<std::string_view, Ease> EASES[] = {
        {"linear", Ease::Linear}, {"in", Ease::In}, {"out", Ease::Out}, {"inOut", Ease::InOut}};
    const std::string where = path + " motion";
    OnlyMembers(m, where, {"playOnEnable", "tracks"});
    motion.playOnEnable = Get<bool>(m, "playOnEnable", true, where);
    const auto tracks = Member(m, "tracks");
    for (const element t : Elements(ExpectMember(tracks, element_type::ARRAY, where, "a \"tracks\" array"))) {
      OnlyMembers(t, where, {"property", "keys"});
      const auto property = Get<std::string>(t, "property", "", where);
      const auto* named = std::ranges::find(PROPERTIES, property, &std::pair<std::string_view, MotionProperty>::first);
      if (named == std::end(PROPERTIES)) Fail(where, fmt::format("unknown property \"{}\"", property));
      const auto keyList = Member(t, "keys");
      std::vector<TweenKey> keys;
      for (const element k : Elements(ExpectMember(keyList, element_type::ARRAY, where, "a \"keys\" array"))) {
        std::vector<element> parts;
        if (k.is_array())
          for (const element part : Elements(k)) parts.push_back(part);
        Expect((parts.size() == 2 || parts.size() == 3) && parts[0].is_number() && parts[1].is_number() &&
                   (parts.size() == 2 || parts[2].is_string()),
               where, "keys of [seconds, value] or [seconds, value, ease]");
        TweenKey key{*Converted<double>(parts[0]), *Converted<float>(parts[1]), Ease::Linear};
        if (parts.size() == 3) {
          const auto ease = *Converted<std::string>(parts[2]);
          const auto* found = std::ranges::find(EASES, ease, &std::pair<std::string_view, Ease>::first);
          if (found == std::end(EASES)) Fail(where, fmt::format("unknown ease \"{}\"", ease));
          key.ease = found->second;
        }
        keys.push_back(key);
      }
      try {
        motion.tracks.push_back({named->second, Tween(std::move(keys))});
      } catch (const std::invalid_argument& error) {
        Fail(where, error.what());
      }
    }
  }

  void ResolveContentReferences() {
    for (const auto& [view, contentPath, path] : pendingContents_) {
      if (contentPath.empty()) continue;
      view->content = view->Object().TryFind(contentPath);
      if (!view->content) Fail(path, fmt::format("scroll view content \"{}\" is not a descendant", contentPath));
    }
  }

  struct PendingContent {
    ScrollView* view;
    std::string contentPath;
    std::string path;
  };

  Scene& scene_;
  const HandlerRegistry& handlers_;
  std::string source_;
  std::vector<PendingContent> pendingContents_;
};

}  // namespace

std::unique_ptr<Scene> LoadSceneFromText(std::string_view text, std::string_view sourceName, Services& services,
                                         const HandlerRegistry& handlers) {
  const ParsedText parsed(text, sourceName);
  auto scene = std::make_unique<Scene>(services, handlers);
  Builder(*scene, handlers, sourceName).BuildRoots(parsed.Root(), Origin{});
  return scene;
}

std::unique_ptr<Scene> LoadScene(const std::filesystem::path& file, Services& services,
                                 const HandlerRegistry& handlers) {
  const ParsedText parsed(file);
  auto scene = std::make_unique<Scene>(services, handlers);
  Builder(*scene, handlers, file.string()).BuildRoots(parsed.Root(), Origin{file.parent_path()});
  return scene;
}

}  // namespace tidewell::platform
