// Building blocks of generated screen data, shared by the generators.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace tidewell::screen_json {

// Members keep the order they are written in, so generated files diff well.
using Json = nlohmann::ordered_json;

// The app's standard text colour and the backdrop of its popups.
constexpr std::string_view TEXT_COLOR = "66473D";
constexpr std::string_view DARK_BACKGROUND = "4A363066";

inline Json Object(std::string_view name) { return Json{{"name", name}}; }
inline Json Rect(float x, float y, float w, float h) { return Json{{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }
inline Json Stretch() { return Json{{"stretch", true}}; }
// A flat image of one colour, rounded when `radius` is above 0.
inline Json Shape(std::string_view color, float radius = 0) {
  Json image{{"color", color}};
  if (radius > 0) image["radius"] = radius;
  return image;
}

}  // namespace tidewell::screen_json
