// The widgets the focus-timer and notes panels are built from: cards,
// captions, buttons, fields and scrolled lists in the app's palette.
#pragma once

#include <string>
#include <string_view>

#include "screen_json.h"

namespace tidewell::screen_json::widgets {

inline constexpr std::string_view CREAM = "FFF8EE";
inline constexpr std::string_view PEACH = "FFE2C4";
inline constexpr std::string_view APRICOT = "FFB38A";
inline constexpr std::string_view ROSE = "F4A6A6";
inline constexpr std::string_view WHITE = "FFFFFF";
inline constexpr std::string_view WARNING = "D0454C";

inline Json Label(std::string_view name, const Json& rect, std::string_view text, float size, bool bold = false,
                  std::string_view align = "center") {
  Json label = {{"name", name}, {"rect", rect}, {"text", {{"text", text}, {"color", TEXT_COLOR}, {"size", size}}}};
  if (bold) label["text"]["bold"] = true;
  if (align != "center") label["text"]["align"] = align;
  return label;
}

// A handler binding with a fixed argument.
inline Json Bound(std::string_view handler, std::string_view argument) {
  return {{"handler", handler}, {"arg", argument}};
}

inline Json Button(std::string_view name, const Json& rect, std::string_view color, Json binding,
                   std::string_view caption, float size = 38) {
  return {{"name", name},
          {"rect", rect},
          {"image", Shape(color, 30)},
          {"button", {{"onClick", Json::array({std::move(binding)})}}},
          {"children", Json::array({Label("Text", Rect(0, 0, rect["w"], rect["h"]), caption, size, true)})}};
}

// The message line where a panel says why it refused.
inline Json Message(const Json& rect) {
  Json message = Label("Message", rect, "", 32);
  message["text"]["color"] = WARNING;
  return message;
}

inline Json InputField(std::string_view name, const Json& rect, std::string_view placeholder, int limit,
                       Json onEndEdit = Json::array(), bool multiLine = false, float textSize = 40) {
  Json field = {{"placeholder", placeholder}, {"characterLimit", limit}};
  if (multiLine) field["multiLine"] = true;
  if (!onEndEdit.empty()) field["onEndEdit"] = std::move(onEndEdit);
  return {{"name", name},
          {"rect", rect},
          {"image", Shape(WHITE, 24)},
          {"inputField", std::move(field)},
          {"children", Json::array({Label("Text", Rect(0, 0, rect["w"].get<float>() - 40, rect["h"].get<float>() - 30),
                                          "", textSize)})}};
}

// A vertical list clipped to `rect`, its rows under "Scrollable/Content".
inline Json ScrolledList(const Json& rect, float contentHeight) {
  return {{"name", "Scrollable"},
          {"rect", rect},
          {"scrollView", {{"content", "Content"}}},
          {"children", Json::array({{{"name", "Content"}, {"rect", Rect(0, 0, rect["w"], contentHeight)}}})}};
}

// A rounded card; `children` are laid out on it.
inline Json Card(std::string_view name, const Json& rect, Json children, bool active = true) {
  Json card = {{"name", name}};
  if (!active) card["active"] = false;
  card["rect"] = rect;
  card["image"] = Shape(CREAM, 40);
  card["children"] = std::move(children);
  return card;
}

// A panel opened by name from the menu: a backdrop that closes it, then its card.
inline Json MenuPanel(std::string_view name, std::string_view behaviour, Json children) {
  Json all = Json::array({{{"name", "darkBg"},
                           {"rect", Stretch()},
                           {"image", Shape(DARK_BACKGROUND)},
                           {"button", {{"onClick", Json::array({"Main.ToggleMenuItem"})}}}},
                          {{"name", "Panel"}, {"rect", Rect(0, 0, 1000, 1400)}, {"image", Shape(CREAM, 40)}}});
  for (Json& child : children) all.push_back(std::move(child));
  return {{"name", name},
          {"active", false},
          {"rect", Stretch()},
          {"behaviours", Json::array({behaviour})},
          {"children", std::move(all)}};
}

}  // namespace tidewell::screen_json::widgets
