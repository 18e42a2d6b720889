// Builds a scene from screen data: a JSON file of named objects, their
// components and handler bindings. Loading is strict: an unknown member,
// component type or handler fails the load with the object's path.
//
//   { "roots": [ { "name": "Canvas", "children": [ ... ] } ] }
//
// An object: "name", "active" (default true), "rect" {x, y, w, h, rotation,
// scaleX, scaleY, stretch}, "text" {text, color, size, align, valign, bold,
// outline, outlineColor}, "image" {sprite, color, radius, edge, edgeColor,
// shadow, shadowColor}, "button"
// {interactable, onClick}, "toggle" {isOn, interactable, onValueChanged},
// "slider" {value, min, max, wholeNumbers, interactable, onValueChanged},
// "inputField" {text, placeholder, characterLimit, masked, interactable,
// onValueChanged, onEndEdit}, "scrollView" {content}, "audio" {clip, loop,
// enabled}, "behaviours" [type names], "children" [objects].
// A binding is "Type.Method" or {"handler", "arg", "target"}. In "roots" and
// "children", {"include": "file.json"} stands for the object held by that file
// (relative to the including file), so each panel can have a file of its own.
// An included file's object may carry a text "_generated" naming the command
// that wrote it; nowhere else is that member allowed.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace tidewell::platform {

class HandlerRegistry;
class Scene;
struct Services;

// The member of an included file's object that says how the file was generated.
inline constexpr std::string_view GENERATED_NOTE = "_generated";

struct SceneLoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the file and builds a scene that is not live yet (Scene::Activate makes it so).
std::unique_ptr<Scene> LoadScene(const std::filesystem::path& file, Services& services,
                                 const HandlerRegistry& handlers);
std::unique_ptr<Scene> LoadSceneFromText(std::string_view json, std::string_view sourceName, Services& services,
                                         const HandlerRegistry& handlers);

}  // namespace tidewell::platform
