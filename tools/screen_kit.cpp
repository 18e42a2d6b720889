/*
 * Builds the JSON objects that the panel generators nest into whole screens. No function here
 * keeps state; each returns a new value, which the caller may extend with members of its own
 * before nesting it. The widgets start from Object, so "name" is written first, then add a rect
 * and the member that makes them a text, a button or a slider. Popup joins DarkBackground, Card
 * and the caller's children into one hidden object, and takes its motion from ShowTransition,
 * which is put together from Key and Track like the other motions.
 */
#include "screen_kit.h"

#include <utility>

namespace tidewell::screen_kit {
namespace {

constexpr float CONTROL_RADIUS = 30;
constexpr float FIELD_RADIUS = 24;
constexpr float FIELD_TEXT_INSET = 40;  // the field's text keeps clear of its rounded ends
constexpr float CARD_RADIUS = 40;
constexpr float CARD_EDGE_WIDTH = 3;
constexpr float CARD_SHADOW_REACH = 44;
constexpr double SHOW_SECONDS = 0.15;  // a panel's transition: short enough never to be waited for
constexpr float GAIN_RISE = 90;

// An array passes through as it is; a single name or Binding becomes an array of one, so the
// result is a list either way. A null would turn into [null], which is why Toggle and
// DarkBackground test for it first.
Json Bindings(const Json& onClick) { return onClick.is_array() ? onClick : Json::array({onClick}); }

}  // namespace

Json Object(std::string_view name) { return Json{{"name", name}}; }
Json Rect(float x, float y, float w, float h) { return Json{{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }
Json Stretch() { return Json{{"stretch", true}}; }

Json Hidden(Json object) {
  object["active"] = false;
  return object;
}

Json Shape(std::string_view color, float radius) {
  Json image{{"color", color}};
  if (radius > 0) image["radius"] = radius;
  return image;
}

Json Binding(std::string_view handler, const Json& argument) { return Json{{"handler", handler}, {"arg", argument}}; }

Json Label(std::string_view name, const Json& rect, std::string_view text, const TextStyle& style) {
  Json label = Object(name);
  label["rect"] = rect;
  label["text"] = Json{{"text", text}, {"color", style.color}, {"size", style.size}, {"bold", style.bold}};
  if (style.align != "center") label["text"]["align"] = style.align;
  return label;
}

Json Button(std::string_view name, const Json& rect, std::string_view caption, const Json& onClick,
            const ButtonStyle& style) {
  Json button = Object(name);
  button["rect"] = rect;
  button["image"] = Shape(style.color, CONTROL_RADIUS);
  button["button"] = Json{{"onClick", Bindings(onClick)}};
  // The caption covers the whole plate and has to stay the first child: HabitRow reaches it as
  // children[0] to take the bold off.
  button["children"] = Json::array(
      {Label("Text", Rect(0, 0, rect["w"], rect["h"]), caption, {.size = style.captionSize, .bold = true})});
  return button;
}

Json InputField(std::string_view name, const Json& rect, std::string_view placeholder, int characterLimit,
                float textSize) {
  Json field = Object(name);
  field["rect"] = rect;
  field["image"] = Shape(palette::FIELD, FIELD_RADIUS);
  field["inputField"] = Json{{"placeholder", placeholder}, {"characterLimit", characterLimit}};
  // Needs a rect made by Rect, since Stretch has no "w" to read. A field 640 wide leaves 600 for
  // its text, 20 clear at each end.
  const float textWidth = rect["w"].get<float>() - FIELD_TEXT_INSET;
  field["children"] = Json::array({Label("Text", Rect(0, 0, textWidth, rect["h"]), "", {.size = textSize})});
  return field;
}

Json Toggle(std::string_view name, const Json& rect, std::string_view caption, const Json& captionRect,
            const Json& onValueChanged, const TextStyle& captionStyle, std::string_view captionName) {
  Json toggle = Object(name);
  toggle["rect"] = rect;
  toggle["image"] = Shape(palette::BUTTON_SOFT, CONTROL_RADIUS);
  toggle["toggle"] = Json{{"isOn", false}};
  if (!onValueChanged.is_null()) toggle["toggle"]["onValueChanged"] = Bindings(onValueChanged);
  // Set even for an empty caption, so a caller finds an array to push into, as the bunny's name
  // row does.
  toggle["children"] = Json::array();
  if (!caption.empty()) toggle["children"].push_back(Label(captionName, captionRect, caption, captionStyle));
  return toggle;
}

Json Slider(std::string_view name, const Json& rect, float min, float max, float value, const Json& onValueChanged) {
  Json slider = Object(name);
  slider["rect"] = rect;
  slider["slider"] = Json{{"value", value},
                          {"min", min},
                          {"max", max},
                          {"wholeNumbers", true},
                          {"onValueChanged", Bindings(onValueChanged)}};
  return slider;
}

Json DarkBackground(const Json& onClick, std::string_view name) {
  Json background = Object(name);
  background["rect"] = Stretch();
  background["image"] = Shape(palette::DIM);
  if (!onClick.is_null()) background["button"] = Json{{"onClick", Bindings(onClick)}};
  return background;
}

Json Card(const Json& rect) {
  Json card = Object("Panel");
  card["rect"] = rect;
  card["image"] =
      Json{{"color", palette::PANEL},         {"radius", CARD_RADIUS},       {"edge", CARD_EDGE_WIDTH},
           {"edgeColor", palette::CARD_EDGE}, {"shadow", CARD_SHADOW_REACH}, {"shadowColor", palette::SHADOW}};
  return card;
}

Json Popup(std::string_view name, const PopupFrame& frame, Json children) {
  Json popup = Object(name);
  popup["active"] = false;
  popup["rect"] = Stretch();
  Json all = Json::array(
      {DarkBackground(frame.onBackgroundTap, frame.backgroundName), Card(Rect(0, 0, frame.width, frame.height))});
  // The caller's children follow the two fixed ones, so its first child ends up as the popup's
  // children[2].
  for (Json& child : children) all.push_back(std::move(child));
  popup["children"] = std::move(all);
  popup["motion"] = ShowTransition();
  return popup;
}

namespace {
// [seconds, value] or [seconds, value, ease of the segment ending there].
Json Key(double seconds, float value, std::string_view ease = {}) {
  Json key = Json::array({seconds, value});
  if (!ease.empty()) key.push_back(ease);
  return key;
}
Json Track(std::string_view property, Json keys) { return Json{{"property", property}, {"keys", std::move(keys)}}; }
}  // namespace

// Both tracks end at SHOW_SECONDS, so fade and growth finish together. They move shownAlpha and
// shownScale, not the alpha and scale that RiseAndFade and Pop use.
Json ShowTransition(bool grow) {
  Json tracks = Json::array({Track("shownAlpha", Json::array({Key(0, 0), Key(SHOW_SECONDS, 1, "out")}))});
  if (grow) tracks.push_back(Track("shownScale", Json::array({Key(0, 0.92f), Key(SHOW_SECONDS, 1, "out")})));
  return Json{{"tracks", std::move(tracks)}};
}

Json Pop() {
  // The scale starts at 0.6, overshoots to 1.25 at 0.12 s and settles at 1 by 0.28 s, so the mark
  // ends at its normal size.
  return Json{{"playOnEnable", false},
              {"tracks", Json::array({Track("scale", Json::array({Key(0, 0.6f), Key(0.12, 1.25f, "out"),
                                                                   Key(0.28, 1, "inOut")}))})}};
}

// `seconds` has to be more than FADE_IN + FADE_OUT = 1.75, or the alpha keys fall out of time
// order. With 3 the gain is opaque from 0.25 to 1.5 and gone at 3; with 1.6 the third key would
// land at 0.1, before the second.
Json RiseAndFade(double seconds) {
  constexpr double FADE_IN = 0.25;
  constexpr double FADE_OUT = 1.5;
  return Json{{"tracks", Json::array({Track("y", Json::array({Key(0, 0), Key(seconds, GAIN_RISE, "out")})),
                                      Track("alpha", Json::array({Key(0, 0), Key(FADE_IN, 1, "out"),
                                                                  Key(seconds - FADE_OUT, 1),
                                                                  Key(seconds, 0, "in")}))})}};
}

}  // namespace tidewell::screen_kit
