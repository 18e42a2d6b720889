// The widget kit of the screen-data generators: every panel file under tools/
// builds its objects from these, in the colours of core/palette.h, so all
// screens share one look and a change of look is made here once.
//
//   Object, Rect, Stretch, Shape   bare objects, rectangles and flat images
//   Hidden                         any of these, starting hidden
//   Binding                        a handler bound with an argument
//   Label                          a text
//   Button                         a rounded plate with a caption
//   InputField                     a white field with its text child "Text"
//   Toggle                         a switch on a plate, with a caption child "Label"
//   Slider                         a track with its fill, for a number in a range
//   DarkBackground, Card, Popup    a popup: a card with an edge and a soft shadow over the dimmed screen
//   ShowTransition, Pop, RiseAndFade   motions: how an object moves while it shows (platform/motion.h)
//
// Sizes and positions are canvas units (1080 x 1920, y up, from the parent's centre).
// A panel file builds its popup from the kit and returns its file (see panels.h):
//
//   Json Thanks() {
//     return Popup("Thanks", {.width = 860, .height = 480, .onBackgroundTap = "Main.ToggleMenuItem"},
//                  Json::array({Label("Title", Rect(0, 120, 760, 100), "Thank you!", {.size = 58, .bold = true}),
//                               Button("CloseButton", Rect(0, -140, 420, 100), "OK", "Main.ToggleMenuItem")}));
//   }
//   GeneratedFiles ThanksScreen() { return {{"thanks.json", Thanks()}}; }
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "core/palette.h"

namespace tidewell::screen_kit {

// Members keep the order they are written in, so generated files diff well.
using Json = nlohmann::ordered_json;

Json Object(std::string_view name);
Json Rect(float x, float y, float w, float h);
Json Stretch();  // fills the parent
Json Hidden(Json object);
// A flat image of one colour, rounded when `radius` is above 0.
Json Shape(std::string_view color, float radius = 0);

// {"handler", "arg"}: a handler given an int, float or text when it runs.
Json Binding(std::string_view handler, const Json& argument);

struct TextStyle {
  float size = 38;
  bool bold = false;
  std::string_view color = palette::TEXT;
  std::string_view align = "center";  // "left", "center" or "right"
};
Json Label(std::string_view name, const Json& rect, std::string_view text, const TextStyle& style = {});

struct ButtonStyle {
  std::string_view color = palette::BUTTON;
  float captionSize = 38;
};
// `onClick`: a handler name, a Binding, or an array of them.
Json Button(std::string_view name, const Json& rect, std::string_view caption, const Json& onClick,
            const ButtonStyle& style = {});

Json InputField(std::string_view name, const Json& rect, std::string_view placeholder, int characterLimit,
                float textSize = 40);

// Off until set; `captionRect` places the caption (the child `captionName`,
// none for an empty caption) from the switch's centre.
// `onValueChanged`: as a button's `onClick`, or null for none.
Json Toggle(std::string_view name, const Json& rect, std::string_view caption, const Json& captionRect,
            const Json& onValueChanged = nullptr, const TextStyle& captionStyle = {.size = 32, .bold = true},
            std::string_view captionName = "Label");

// A slider over whole numbers from `min` to `max`, starting at `value`.
Json Slider(std::string_view name, const Json& rect, float min, float max, float value, const Json& onValueChanged);

// The dimmed screen behind a popup. With `onClick` (as a button's) a tap on
// it runs that, usually closing the popup; without, it only keeps taps from
// the panel behind.
Json DarkBackground(const Json& onClick = nullptr, std::string_view name = "darkBg");
// "Panel": the popup's card, in the panel colour with an edge and a soft shadow.
Json Card(const Json& rect);

struct PopupFrame {
  float width;  // of the card, centred on the screen
  float height;
  Json onBackgroundTap = nullptr;  // see DarkBackground
  std::string_view backgroundName = "darkBg";
};
// A hidden popup filling the screen: the dark background, the card, then
// `children`, placed from the screen's centre, which is the card's. It fades
// in by ShowTransition.
Json Popup(std::string_view name, const PopupFrame& frame, Json children);

// The values of an object's "motion" member:
// A popup or menu fades in (and with `grow`, grows to its size) when shown,
// in the drawing only: what it holds is usable at once.
Json ShowTransition(bool grow = false);
// A mark that pops, when the game plays it.
Json Pop();
// A gain rises and fades in and out over the `seconds` it shows.
Json RiseAndFade(double seconds);

}  // namespace tidewell::screen_kit
