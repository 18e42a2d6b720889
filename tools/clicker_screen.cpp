// The room-cleaning clicker with its bar, tools and "poof", and the gain
// animations of the main screen's counters.
#include <string_view>

#include "core/clicker_rules.h"
#include "core/game.h"
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// The text starts empty, and the motion is on the text rather than on the group. Its length comes
// from the game's own constant, so changing that constant retimes every gain animation.
Json GainGroup(std::string_view color) {
  Json group = Object("group");
  group["rect"] = Rect(0, 0, 220, 80);
  Json text = Label("text", Rect(0, 0, 220, 80), "", {.size = 48, .bold = true, .color = color});
  text["text"]["outline"] = 3;
  text["text"]["outlineColor"] = "FFFFFF";
  text["motion"] = RiseAndFade(game::GAIN_SHOW_SECONDS);
  group["children"] = Json::array({std::move(text)});
  return group;
}

// The inactive outer object holds the position; the group and text inside stay at its origin.
// Colour and place are all that differ between the counters.
Json GainAnimation(std::string_view name, float x, float y, std::string_view color) {
  Json animation = Object(name);
  animation["active"] = false;
  animation["rect"] = Rect(x, y, 220, 80);
  animation["children"] = Json::array({GainGroup(color)});
  return animation;
}

Json Clicking() {
  Json fill = Object("fill");
  // Zero width agrees with the "0/50" caption the bar starts with.
  fill["rect"] = Rect(0, 0, 0, 30.94543f);
  fill["image"] = Shape(palette::GOOD, 15);
  Json bar = Object("ClickBar");
  bar["rect"] = Rect(0, 75, 215, 42);
  bar["image"] = Shape("FFFFFF", 20);
  bar["children"] =
      Json::array({std::move(fill), Label("clickerText", Rect(0, 0, 215, 42), "0/50", {.size = 26, .bold = true})});

  Json icons = Object("icons");
  icons["rect"] = Rect(0, 0, 120, 120);
  icons["children"] = Json::array();
  // One icon per tool in the game rules, all stacked at the same spot with only "bin" active. Each
  // tool needs a sprite cleaning/<tool>, and without a "bin" in the list no icon would start
  // active.
  for (std::string_view tool : ClickerTools()) {
    Json icon = Object(tool);
    icon["rect"] = Rect(0, 0, 96, 96);
    icon["image"] = Json{{"sprite", "cleaning/" + std::string(tool)}};
    icon["active"] = tool == "bin";
    icons["children"].push_back(std::move(icon));
  }
  Json button = Object("ClickerButton");
  button["rect"] = Rect(0, -20, 120, 120);
  button["image"] = Shape(palette::BUTTON, 60);
  // An empty button lists no onClick handler; the ClickerHold behaviour is attached to the same
  // object.
  button["button"] = Json::object();
  button["behaviours"] = Json::array({"ClickerHold"});
  button["children"] = Json::array({std::move(icons)});

  Json clicker = Object("Clicker");
  clicker["rect"] = Rect(0, 0, 260, 200);
  // The spending animation is a child here, so its 170 is relative to the clicker, unlike the gain
  // animations that get files of their own.
  clicker["children"] =
      Json::array({std::move(bar), std::move(button), GainAnimation("CoinsSpentAnimation", 170, 0, "E0525A")});

  Json poof = Object("PoofAnimation");
  poof["active"] = false;
  poof["rect"] = Rect(0, 0, 220, 220);
  poof["image"] = Json{{"sprite", "cleaning/poof"}};

  Json clicking = Object("Clicking");
  clicking["rect"] = Stretch();
  clicking["children"] = Json::array({std::move(clicker), std::move(poof)});
  return clicking;
}

}  // namespace

// The bonus coin shares the coin's x of -430 but sits 70 lower, at 690 instead of 760.
GeneratedFiles ClickerScreen() {
  return {
      {"clicking.json", Clicking()},
      {"coin_animation.json", GainAnimation("CoinAnimation", -430, 760, "E8A23A")},
      {"carrot_animation.json", GainAnimation("CarrotAnimation", -225, 760, "F07F3C")},
      {"health_animation.json", GainAnimation("HealthAnimation", 225, 760, "4CB85A")},
      {"bonus_coin_animation.json", GainAnimation("BonusCoinAnimation", -430, 690, "D4882A")},
  };
}

}  // namespace tidewell::panels
