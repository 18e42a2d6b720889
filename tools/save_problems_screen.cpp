// What the user sees when the saved game is in trouble: the banner of a save
// that failed, and the panel of the screen shown instead of the game when the
// saved game cannot be loaded (its texts are filled in by SaveErrorScreen).
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// Under the menu bar, above every panel; an image and a text only, so it takes
// no taps from what lies below it.
Json SaveFailedBanner() {
  Json banner = Object("SaveFailed");
  banner["active"] = false;
  banner["rect"] = Rect(0, 725, 1040, 100);
  banner["image"] = Shape(palette::ERROR_TEXT, 28);
  banner["children"] =
      Json::array({Label("Text", Rect(0, 0, 980, 90), "Your progress is not being saved",
                         {.size = 34, .bold = true, .color = palette::PANEL})});
  return banner;
}

Json SaveErrorPanel() {
  Json panel = Object("SaveError");
  panel["rect"] = Stretch();
  panel["children"] = Json::array(
      {Card(Rect(0, 0, 960, 1300)),
       Label("Title", Rect(0, 500, 860, 160), "Your saved game cannot be loaded", {.size = 60, .bold = true}),
       Label("Reason", Rect(0, 330, 860, 140), "", {.size = 44, .bold = true, .color = palette::ERROR_TEXT}),
       Label("Path", Rect(0, 170, 860, 140), "", {.size = 32}),
       Label("Advice", Rect(0, -110, 860, 380), "", {.size = 40}),
       Button("Quit", Rect(0, -480, 520, 120), "Close Tidewell", "SaveErrorScreen.Quit", {.captionSize = 44})});
  return panel;
}

}  // namespace

GeneratedFiles SaveProblemsScreen() {
  return {{"save_failed_banner.json", SaveFailedBanner()}, {"save_error_panel.json", SaveErrorPanel()}};
}

}  // namespace tidewell::panels
