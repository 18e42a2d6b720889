// The daily rewards panel and its daily-luck popup, which shows what the
// draw paid.
#include <string_view>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// A counter of the draw: its coloured token and the amount the code writes.
Json Prize(std::string_view name, float y, std::string_view tokenColor) {
  Json token = Object("icon");
  token["rect"] = Rect(-100, 0, 70, 70);
  token["image"] = Shape(tokenColor, 35);
  Json prize = Object(name);
  prize["active"] = false;
  prize["rect"] = Rect(-46, y, 300, 90);
  prize["children"] =
      Json::array({std::move(token), Label("text", Rect(40, 0, 200, 90), "", {.size = 52, .bold = true})});
  return prize;
}

// Open while the draw runs: its background takes taps and does nothing.
Json DailyLuckRewardPopup() {
  Json extraTry = Object("extraTry");
  extraTry["active"] = false;
  extraTry["rect"] = Rect(0, -90, 220, 80);
  extraTry["image"] = Shape(palette::GOOD, 30);
  extraTry["children"] =
      Json::array({Label("Text", Rect(0, 0, 220, 80), "+1 try", {.size = 36, .bold = true, .color = "FFFFFF"})});
  Json skin = Object("rareSkinPreview");
  skin["active"] = false;
  skin["rect"] = Rect(0, -90, 120, 120);
  skin["image"] = Shape("E8B4A8", 60);
  return Popup("DailyLuckRewardPopup", {.width = 860, .height = 700, .onBackgroundTap = Json::array()},
               Json::array({Label("Title", Rect(0, 260, 760, 100), "Daily luck", {.size = 58, .bold = true}),
                            Prize("coins", 129.8f, "F2B134"), Prize("carrots", 28.42f, "F07F3C"), std::move(extraTry),
                            std::move(skin), Label("message", Rect(0, -210, 760, 120), "", {.size = 34}),
                            Label("DotAnimation", Rect(0, 60, 300, 120), "", {.size = 80, .bold = true})}));
}

Json DailyRewards() {
  return Popup("DailyRewards", {.width = 900, .height = 400, .onBackgroundTap = "Main.ToggleMenuItem"},
               Json::array({Label("Title", Rect(0, 40, 800, 100), "Daily rewards", {.size = 60, .bold = true}),
                            Label("Countdown", Rect(0, -80, 800, 70), "Daily reward attempts reset at 24:00",
                                  {.size = 32}),
                            DailyLuckRewardPopup()}));
}

}  // namespace

GeneratedFiles DailyRewardsScreen() { return {{"daily_rewards.json", DailyRewards()}}; }

}  // namespace tidewell::panels
