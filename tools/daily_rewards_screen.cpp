// The daily rewards panel: the daily-luck draw with its ad status and the
// practice countdown, the follow rewards, the other app's advert, and the
// daily-luck popup that shows what the draw paid.
#include <array>
#include <string_view>

#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// A counter of the draw: its coloured token and the amount the code writes.
Json Prize(std::string_view name, float y, std::string_view tokenColor) {
  // The token spans -135 to -65 and the amount -60 to 140 within the row, which leaves 5 between
  // them. A wider token needs the label moved as well.
  Json token = Object("icon");
  token["rect"] = Rect(-100, 0, 70, 70);
  token["image"] = Shape(tokenColor, 35);
  Json prize = Object(name);
  // Both counters start hidden, so the popup can open before there is an amount to show.
  prize["active"] = false;
  prize["rect"] = Rect(-46, y, 300, 90);
  prize["children"] =
      Json::array({std::move(token), Label("text", Rect(40, 0, 200, 90), "", {.size = 52, .bold = true})});
  return prize;
}

// Open while the draw runs: its background takes taps and closes the popup
// once the draw is shown.
Json DailyLuckRewardPopup() {
  // extraTry and rareSkinPreview are both centred on (0, -90) and both start hidden. They share
  // that one place, so showing them together would draw one over the other.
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
  return Popup("DailyLuckRewardPopup",
               {.width = 860, .height = 700, .onBackgroundTap = "Rewards.DailyLuckRewardPopupClose"},
               Json::array({Label("Title", Rect(0, 260, 760, 100), "Daily luck", {.size = 58, .bold = true}),
                            Prize("coins", 129.8f, "F2B134"), Prize("carrots", 28.42f, "F07F3C"), std::move(extraTry),
                            std::move(skin), Label("message", Rect(0, -210, 760, 120), "", {.size = 34}),
                            Label("DotAnimation", Rect(0, 60, 300, 120), "", {.size = 80, .bold = true}),
                            Label("Hint", Rect(0, -305, 760, 60), "Tap anywhere to close", {.size = 28})}));
}

// The practice countdown that stands in for an ad when the developer switch is on.
Json SuperficialAd(std::string_view closeHandler) {
  // The closing handler is a parameter because more than one panel can host the countdown, each
  // with its own handler. No background tap is passed, so the Close button is the way out that
  // this builder provides.
  return Popup(
      "SuperficialAd", {.width = 760, .height = 520},
      Json::array(
          {Label("Text", Rect(0, 80, 680, 200), "Superficial Ad\n30 seconds", {.size = 52, .bold = true}),
           Button("CloseButton", Rect(0, -150, 360, 100), "Close", closeHandler, {.color = palette::BUTTON_SOFT})}));
}

// One row of the follow list: the button's object name, its visible text and the handler it calls.
// The views point at string literals, so they stay valid without an owner.
struct Follow {
  std::string_view name;
  std::string_view caption;
  std::string_view handler;
};

// Assembles the whole panel, with its two popups nested inside as children. The texts here are
// fixed: "3 left" is just the starting text, and the carrot amounts in the captions are not read
// from any rule table, so they must be kept in step with what the handlers pay.
Json DailyRewards() {
  constexpr std::array<Follow, 4> FOLLOW{{
      {"FollowInstagramIncentive", "Follow on Instagram: +200 carrots", "Rewards.FollowInstagram"},
      {"FollowTwitterIncentive", "Follow on Twitter: +200 carrots", "Rewards.FollowTwitter"},
      {"FollowFacebookIncentive", "Follow on Facebook: +200 carrots", "Rewards.FollowFacebook"},
      {"FollowYoutubeIncentive", "Watch the video tour: +300 carrots", "Rewards.FollowYoutube"},
  }};
  Json children = Json::array(
      {Label("Title", Rect(0, 560, 800, 100), "Daily rewards", {.size = 60, .bold = true}),
       Label("LuckText", Rect(0, 440, 800, 120),
             "Watch a short ad and draw energy, carrots\nand a little health. Three draws a day.", {.size = 34}),
       Button("DailyLuckRewardButton", Rect(0, 300, 560, 120), "Draw daily luck", "Rewards.WatchDailyLuckRewardAd",
              {.captionSize = 44}),
       Label("DailyLuckRewardTriesText", Rect(-200, 190, 360, 60), "3 left", {.size = 36, .bold = true}),
       Label("AdStatusMessage", Rect(200, 190, 360, 60), "", {.size = 32})});
  // The centres fall at 50, -65, -180 and -295, and buttons 95 high leave gaps of 20. The last one
  // ends at -342.5, above the advert's top edge at -405. A fifth entry would be centred at -410
  // and cover part of the advert, so adding one means moving the advert too.
  for (std::size_t i = 0; i < FOLLOW.size(); ++i)
    children.push_back(Button(FOLLOW[i].name, Rect(0, 50.0f - 115.0f * static_cast<float>(i), 760, 95),
                              FOLLOW[i].caption, FOLLOW[i].handler, {.color = palette::LINK, .captionSize = 32}));
  children.push_back(Button("LumivaleAd", Rect(0, -470, 760, 130), "Lumivale: have a look at our other app",
                            "Rewards.LumivaleAd", {.color = palette::BUTTON_SOFT, .captionSize = 32}));
  // The countdown and the draw popup are added after the buttons because children are drawn in
  // order, and both have to lie over the rest of the panel.
  children.push_back(SuperficialAd("Rewards.SuperficialAdClose"));
  children.push_back(DailyLuckRewardPopup());
  Json panel = Popup("DailyRewards", {.width = 900, .height = 1300, .onBackgroundTap = "Main.ToggleMenuItem"},
                     std::move(children));
  // The behaviour is called "Rewards" although the panel is "DailyRewards". The handlers above use
  // the behaviour's name as their prefix.
  panel["behaviours"] = Json::array({"Rewards"});
  return panel;
}

}  // namespace

// Lets other panel files build the same countdown while SuperficialAd stays local to this one. The
// object keeps the name "SuperficialAd" wherever it is used, and just the closing handler differs.
Json PracticeCountdownPanel(std::string_view closeHandler) { return SuperficialAd(closeHandler); }

GeneratedFiles DailyRewardsScreen() { return {{"daily_rewards.json", DailyRewards()}}; }

}  // namespace tidewell::panels
