/*
 * Turns JSON screen data into a Scene in three passes: parse the text, replace includes in place,
 * then let Builder walk the expanded document. Builder checks an object's members before adding
 * its components, then recurses into the children, carrying along the path that failure messages
 * show. Scroll view content is looked up last, once the tree it points into exists. The first
 * problem found ends the load with an exception. The scene returned is not live; the caller still
 * has to activate it.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/audio_source.h"
#include "platform/controls.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/motion.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"

namespace tidewell::platform {

namespace {
using nlohmann::json;

class Builder {
 public:
  Builder(Scene& scene, const HandlerRegistry& handlers, std::string_view source)
      : scene_(scene), handlers_(handlers), source_(source) {}

  void BuildRoots(const json& document) {
    // The contains test must come before the subscript: on a const json, operator[] with a missing
    // key is undefined behaviour, not an error.
    Expect(document.is_object() && document.contains("roots") && document["roots"].is_array(),
           "the document", "an object with a \"roots\" array");
    for (const json& root : document["roots"]) {
      const std::string name = Name(root, "a root");
      Build(root, scene_.AddRoot(name), name);
    }
    ResolveContentReferences();
  }

 private:
  // Never returns, which is why Get, Horizontal and Vertical may end on it without a value. A
  // message gives source, place and problem, as in home.json: Canvas/Title: unknown member
  // "colour".
  [[noreturn]] void Fail(std::string_view where, std::string_view what) const {
    throw SceneLoadError(fmt::format("{}: {}: {}", source_, where, what));
  }
  void Expect(bool condition, std::string_view where, std::string_view what) const {
    if (!condition) Fail(where, fmt::format("expected {}", what));
  }

  std::string Name(const json& node, std::string_view where) const {
    Expect(node.is_object() && node.contains("name") && node["name"].is_string(), where,
           "an object with a \"name\" text");
    return node["name"].get<std::string>();
  }

  // Stops a misspelt optional member from silently taking its default, since Get treats an absent
  // member as normal. It also establishes that the node is an object, which the reads after it
  // rely on.
  void OnlyMembers(const json& node, std::string_view where, std::initializer_list<std::string_view> allowed) const {
    Expect(node.is_object(), where, "an object");
    for (const auto& [key, value] : node.items()) {
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        Fail(where, fmt::format("unknown member \"{}\"", key));
    }
  }

  // Only an absent member gives the fallback; null or a wrong type fails the load. Number types
  // convert into each other, so a "characterLimit" of 12.9 is read as 12.
  template <class T>
  T Get(const json& node, std::string_view member, T fallback, std::string_view where) const {
    if (!node.contains(member)) return fallback;
    try {
      return node[std::string(member)].get<T>();
    } catch (const json::exception&) {
      Fail(where, fmt::format("member \"{}\" has the wrong type", member));
    }
  }

  // Callers pass the new component's own colour as the fallback, so an absent member leaves the
  // default that the component defines.
  Color ColorOf(const json& node, std::string_view member, Color fallback, std::string_view where) const {
    if (!node.contains(member)) return fallback;
    auto color = Color::FromHex(Get<std::string>(node, member, "", where));
    if (!color) Fail(where, fmt::format("member \"{}\" is not RRGGBB or RRGGBBAA", member));
    return *color;
  }

  // One array may mix both forms: a text sets only the handler, while an object can add a target
  // and an argument. An absent member gives an empty list, but a single binding outside an array
  // fails.
  std::vector<HandlerBinding> Bindings(const json& node, std::string_view member, std::string_view where) const {
    std::vector<HandlerBinding> bindings;
    if (!node.contains(member)) return bindings;
    const json& list = node[std::string(member)];
    Expect(list.is_array(), where, fmt::format("\"{}\" to be an array", member));
    for (const json& item : list) {
      HandlerBinding binding;
      if (item.is_string()) {
        binding.handler = item.get<std::string>();
      } else {
        OnlyMembers(item, where, {"handler", "arg", "target"});
        binding.handler = Get<std::string>(item, "handler", "", where);
        binding.targetPath = Get<std::string>(item, "target", "", where);
        if (item.contains("arg")) {
          const json& arg = item["arg"];
          // Integer is tested before number because is_number holds for integers too: 3 is stored
          // as an int, 3.0 as a float.
          if (arg.is_boolean()) binding.argument = arg.get<bool>();
          else if (arg.is_number_integer()) binding.argument = arg.get<int>();
          else if (arg.is_number()) binding.argument = arg.get<float>();
          else if (arg.is_string()) binding.argument = arg.get<std::string>();
          else Fail(where, "a handler argument must be a bool, number or text");
        }
      }
      // Both forms meet here, so an unknown handler name stops the load instead of surfacing when
      // the control is used.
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

  // Adds the object's own components first, then recurses into its children. Components are added
  // in the order of this code, whatever order the JSON lists them in. The path is the slash-joined
  // way from the root: child "Title" of "Canvas" is built as "Canvas/Title".
  void Build(const json& node, GameObject& object, const std::string& path) {
    OnlyMembers(node, path,
                {"name", "active", "rect", "text", "image", "button", "toggle", "slider", "inputField", "scrollView",
                 "audio", "motion", "behaviours", "children"});
    object.SetActive(Get<bool>(node, "active", true, path));

    if (node.contains("rect")) {
      const json& r = node["rect"];
      OnlyMembers(r, path + " rect",
                  {"x", "y", "w", "h", "rotation", "scaleX", "scaleY", "stretch", "anchorX", "anchorY", "pivotX",
                   "pivotY", "mask"});
      // An empty rect is valid and gives a 100 by 100 area at position 0, 0 with scale 1 and
      // anchor and pivot at 0.5; {"x": 10} changes only the horizontal position.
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
    if (node.contains("image")) {
      const json& i = node["image"];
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
    if (node.contains("text")) {
      const json& t = node["text"];
      OnlyMembers(t, path + " text", {"text", "color", "size", "align", "valign", "bold", "outline", "outlineColor"});
      auto& text = object.AddComponent<Text>();
      text.text = Get<std::string>(t, "text", "", path);
      text.color = ColorOf(t, "color", text.color, path);
      text.fontSize = Get<float>(t, "size", text.fontSize, path);
      text.horizontalAlignment = Horizontal(Get<std::string>(t, "align", "center", path), path);
      text.verticalAlignment = Vertical(Get<std::string>(t, "valign", "middle", path), path);
      text.bold = Get<bool>(t, "bold", false, path);
      text.outlineSize = Get<float>(t, "outline", 0, path);
      text.outlineColor = ColorOf(t, "outlineColor", text.outlineColor, path);
    }
    if (node.contains("button")) {
      const json& b = node["button"];
      OnlyMembers(b, path + " button", {"interactable", "onClick"});
      auto& button = object.AddComponent<Button>();
      button.interactable = Get<bool>(b, "interactable", true, path);
      button.onClick = Bindings(b, "onClick", path);
    }
    if (node.contains("toggle")) {
      const json& t = node["toggle"];
      OnlyMembers(t, path + " toggle", {"isOn", "interactable", "onValueChanged"});
      auto& toggle = object.AddComponent<Toggle>();
      // The starting state goes in before the handlers are bound, so loading it cannot call them.
      // The slider and input field below keep the same order.
      toggle.SetIsOnWithoutNotify(Get<bool>(t, "isOn", false, path));
      toggle.interactable = Get<bool>(t, "interactable", true, path);
      toggle.onValueChanged = Bindings(t, "onValueChanged", path);
    }
    if (node.contains("slider")) {
      const json& s = node["slider"];
      OnlyMembers(s, path + " slider", {"value", "min", "max", "wholeNumbers", "interactable", "onValueChanged"});
      auto& slider = object.AddComponent<Slider>();
      slider.minValue = Get<float>(s, "min", 0, path);
      slider.maxValue = Get<float>(s, "max", 1, path);
      slider.wholeNumbers = Get<bool>(s, "wholeNumbers", false, path);
      // Must follow the assignment of minValue, which is read back here as the default: {"min": 1,
      // "max": 7} without a value asks for 1.
      slider.SetValueWithoutNotify(Get<float>(s, "value", slider.minValue, path));
      slider.interactable = Get<bool>(s, "interactable", true, path);
      slider.onValueChanged = Bindings(s, "onValueChanged", path);
    }
    if (node.contains("inputField")) {
      const json& f = node["inputField"];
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
    if (node.contains("scrollView")) {
      const json& v = node["scrollView"];
      OnlyMembers(v, path + " scrollView", {"content"});
      auto& view = object.AddComponent<ScrollView>();
      // The content is a descendant, and children are built further down, so only the request is
      // noted here. The view's address is kept until ResolveContentReferences, so the component
      // must not move in memory before then.
      pendingContents_.push_back({&view, Get<std::string>(v, "content", "", path), path});
    }
    if (node.contains("audio")) {
      const json& a = node["audio"];
      OnlyMembers(a, path + " audio", {"clip", "loop", "enabled"});
      auto& audio = object.AddComponent<AudioSource>();
      audio.clip = Get<std::string>(a, "clip", "", path);
      audio.loop = Get<bool>(a, "loop", false, path);
      audio.enabled = Get<bool>(a, "enabled", true, path);
    }
    if (node.contains("motion")) BuildMotion(node["motion"], object.AddComponent<Motion>(), path);
    if (node.contains("behaviours")) {
      Expect(node["behaviours"].is_array(), path, "\"behaviours\" to be an array of type names");
      for (const json& type : node["behaviours"]) {
        Expect(type.is_string(), path, "a behaviour type name");
        // Behaviours are attached after the built-in components of the same object but before its
        // children exist. SceneError is not a SceneLoadError, so it is translated here to gain the
        // object's path and reach callers as the load's own error type.
        try {
          object.AddComponentInstance(handlers_.CreateBehaviour(type.get<std::string>()));
        } catch (const SceneError& error) {
          Fail(path, error.what());
        }
      }
    }
    if (node.contains("children")) {
      Expect(node["children"].is_array(), path, "\"children\" to be an array");
      std::set<std::string> names;
      for (const json& child : node["children"]) {
        const std::string name = Name(child, path + " child");
        // Lookups take the first child of a name; a second one could never be found.
        if (!names.insert(name).second) Fail(path, fmt::format("two children named \"{}\"", name));
        Build(child, object.AddChild(name), path + "/" + name);
      }
    }
  }

  // {"playOnEnable": false, "tracks": [{"property": "y", "keys": [[0, 0], [7, 90, "out"]]}]}: each key is
  // [seconds, value] or [seconds, value, ease of the segment ending there].
  void BuildMotion(const json& m, Motion& motion, const std::string& path) const {
    static const std::pair<std::string_view, MotionProperty> PROPERTIES[] = {
        {"x", MotionProperty::X},         {"y", MotionProperty::Y},
        {"scale", MotionProperty::Scale}, {"alpha", MotionProperty::Alpha},
        {"shownScale", MotionProperty::ShownScale}, {"shownAlpha", MotionProperty::ShownAlpha}};
    static const std::pair<std::string_view, Ease> EASES[] = {
        {"linear", Ease::Linear}, {"in", Ease::In}, {"out", Ease::Out}, {"inOut", Ease::InOut}};
    const std::string where = path + " motion";
    OnlyMembers(m, where, {"playOnEnable", "tracks"});
    motion.playOnEnable = Get<bool>(m, "playOnEnable", true, where);
    Expect(m.contains("tracks") && m["tracks"].is_array(), where, "a \"tracks\" array");
    for (const json& t : m["tracks"]) {
      OnlyMembers(t, where, {"property", "keys"});
      const auto property = Get<std::string>(t, "property", "", where);
      // The search compares the first of each pair and yields a pointer into the table; its end
      // means the name is unknown.
      const auto* named = std::ranges::find(PROPERTIES, property, &std::pair<std::string_view, MotionProperty>::first);
      if (named == std::end(PROPERTIES)) Fail(where, fmt::format("unknown property \"{}\"", property));
      Expect(t.contains("keys") && t["keys"].is_array(), where, "a \"keys\" array");
      std::vector<TweenKey> keys;
      for (const json& k : t["keys"]) {
        // The size is tested first, so short-circuiting keeps k[0], k[1] and k[2] from being read
        // when the key is too short to hold them.
        Expect(k.is_array() && (k.size() == 2 || k.size() == 3) && k[0].is_number() && k[1].is_number() &&
                   (k.size() == 2 || k[2].is_string()),
               where, "keys of [seconds, value] or [seconds, value, ease]");
        // A key without an ease is linear: [0, 0] becomes time 0, value 0, Linear, while [7, 90,
        // "out"] becomes time 7, value 90, Out.
        TweenKey key{k[0].get<double>(), k[1].get<float>(), Ease::Linear};
        if (k.size() == 3) {
          const auto ease = k[2].get<std::string>();
          const auto* found = std::ranges::find(EASES, ease, &std::pair<std::string_view, Ease>::first);
          if (found == std::end(EASES)) Fail(where, fmt::format("unknown ease \"{}\"", ease));
          key.ease = found->second;
        }
        keys.push_back(key);
      }
      // An invalid_argument from building the Tween becomes a load error that names the object.
      // The keys are moved from here and must not be used afterwards.
      try {
        motion.tracks.push_back({named->second, Tween(std::move(keys))});
      } catch (const std::invalid_argument& error) {
        Fail(where, error.what());
      }
    }
  }

  // Looks up each path from the scroll view's own object, not from a root: for a view at
  // Canvas/List, "Viewport/Content" means Canvas/List/Viewport/Content. Without a content member
  // the view keeps its initial value.
  void ResolveContentReferences() {
    for (const auto& [view, contentPath, path] : pendingContents_) {
      if (contentPath.empty()) continue;
      view->content = view->Object().TryFind(contentPath);
      if (!view->content) Fail(path, fmt::format("scroll view content \"{}\" is not a descendant", contentPath));
    }
  }

  // A scroll view whose content is still to be found. The view is not owned; path is that of its
  // object, kept for the failure message.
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

// Gives callers a SceneLoadError with the source name in place of the parser's exception. JSON
// comments, or text after the document's value, fail here too.
json ParseDocument(std::string_view text, std::string_view sourceName) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& error) {
    throw SceneLoadError(fmt::format("{}: not JSON: {}", sourceName, error.what()));
  }
}

// An empty file opens without error and then fails in ParseDocument as not JSON. Binary mode hands
// the parser the bytes unchanged.
json ReadDocument(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneLoadError("cannot read screen data " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return ParseDocument(text.str(), file.string());
}

// A generated file names the command that wrote it in a text "_generated"
// on its object; the note is for readers, so it is dropped here.
void DropGeneratedNote(json& object, const std::filesystem::path& file) {
  if (!object.contains(std::string(GENERATED_NOTE))) return;
  if (!object[std::string(GENERATED_NOTE)].is_string())
    throw SceneLoadError(fmt::format("{}: \"{}\" must be a text", file.string(), GENERATED_NOTE));
  // Build would reject the member as unknown. Only objects just read from an included file pass
  // through here, so a note written anywhere else still fails the load.
  object.erase(std::string(GENERATED_NOTE));
}

// Replaces every {"include": "file.json"} in a list of objects by the object
// that file holds, so each panel can live in a file of its own.
void ExpandIncludes(json& objects, const std::filesystem::path& folder, int depth) {
  // Depth counts files, not tree levels: only stepping into an included file adds one. A file
  // whose children include it again is read at depths 0 to 15 and stopped at 16.
  constexpr int MAX_DEPTH = 16;  // deeper means an include cycle
  if (!objects.is_array()) return;
  for (json& object : objects) {
    // Only a lone "include" counts. With another member beside it the object stays as written, and
    // Builder then rejects it.
    if (object.is_object() && object.size() == 1 && object.contains("include")) {
      // LoadSceneFromText passes an empty folder, as it has no file for a relative name to start
      // from.
      if (folder.empty()) throw SceneLoadError("an include needs screen data read from a file");
      if (depth >= MAX_DEPTH) throw SceneLoadError("includes nested too deep (a cycle?) at " + object.dump());
      if (!object["include"].is_string()) throw SceneLoadError("an include must name a file: " + object.dump());
      const auto file = folder / object["include"].get<std::string>();
      // The file name is worked out beforehand because this assignment replaces the object that
      // held it.
      object = ReadDocument(file);
      if (!object.is_object()) throw SceneLoadError(file.string() + ": expected one object");
      DropGeneratedNote(object, file);
      // The base folder moves with the file: from folder data, "panels/a.json" is read as
      // data/panels/a.json, and its own includes start from data/panels.
      if (object.contains("children")) ExpandIncludes(object["children"], file.parent_path(), depth + 1);
    } else if (object.is_object() && object.contains("children")) {
      ExpandIncludes(object["children"], folder, depth);
    }
  }
}

// Expands includes in the document itself, so Builder sees one tree and needs no knowledge of
// files. A document without roots is passed on for BuildRoots to report. If building throws, the
// unique_ptr frees the partly built scene.
std::unique_ptr<Scene> BuildScene(json& document, std::string_view sourceName, const std::filesystem::path& folder,
                                  Services& services, const HandlerRegistry& handlers) {
  if (document.is_object() && document.contains("roots")) ExpandIncludes(document["roots"], folder, 0);
  auto scene = std::make_unique<Scene>(services, handlers);
  Builder(*scene, handlers, sourceName).BuildRoots(document);
  return scene;
}
}  // namespace

// The source name serves only the failure messages; nothing is opened by it.
std::unique_ptr<Scene> LoadSceneFromText(std::string_view text, std::string_view sourceName, Services& services,
                                         const HandlerRegistry& handlers) {
  json document = ParseDocument(text, sourceName);
  return BuildScene(document, sourceName, {}, services, handlers);
}

std::unique_ptr<Scene> LoadScene(const std::filesystem::path& file, Services& services,
                                 const HandlerRegistry& handlers) {
  json document = ReadDocument(file);
  return BuildScene(document, file.string(), file.parent_path(), services, handlers);
}

}  // namespace tidewell::platform
