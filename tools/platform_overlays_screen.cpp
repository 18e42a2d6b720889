// The platform's own overlays, drawn in the app's style: the house ad card,
// the review prompt and the share sheet; and the title card that a shared
// picture of the room carries.
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

// Full screen, over everything: the dimmed screen keeps taps from the app
// until the card is closed.
Json HouseAd() {
  // The bunny is two layers, the body and an eyes sprite as its child. Stretch() ties the eyes to
  // the body's rectangle, so moving or resizing the 420 by 420 body carries them along.
  Json bunny = Object("Bunny");
  bunny["rect"] = Rect(0, 80, 420, 420);
  bunny["image"] = Json{{"sprite", "bunny/body"}, {"color", "FFFFFF"}};
  Json eyes = Object("Eyes");
  eyes["rect"] = Stretch();
  eyes["image"] = Json{{"sprite", "bunny/eyes_normal"}, {"color", "FFFFFF"}};
  bunny["children"] = Json::array({std::move(eyes)});
  // The label is given no fill of its own, so the tag's background is added as an image
  // afterwards. That fill is the usual text color, which is why the word is set in white.
  Json tag = Label("Label", Rect(-360, 760, 200, 60), "Ad", {.size = 32, .bold = true, .color = "FFFFFF"});
  tag["image"] = Shape(palette::TEXT, 30);
  // No onBackgroundTap is given here, unlike the two popups below, so CloseButton is the one
  // control the card declares. Title, Tip and Countdown start blank with their places reserved:
  // Title spans y 370 to 510, the bunny -130 to 290, Tip -480 to -180 and Countdown -690 to -590.
  Json overlay =
      Popup("HouseAd", {.width = 1000, .height = 1760},
            Json::array({std::move(tag),
                         Button("CloseButton", Rect(360, 760, 200, 80), "Close", "HouseAdOverlay.CloseButton",
                                {.color = palette::BUTTON_SOFT, .captionSize = 34}),
                         Label("Kicker", Rect(0, 560, 860, 80), "A tip from your bunny", {.size = 40}),
                         Label("Title", Rect(0, 440, 860, 140), "", {.size = 72, .bold = true}), std::move(bunny),
                         Label("Tip", Rect(0, -330, 820, 300), "", {.size = 46}),
                         Label("Countdown", Rect(0, -640, 700, 100), "", {.size = 44, .bold = true})}));
  // The same name stands before the dot in the close button's handler; keep the two in step when
  // renaming.
  overlay["behaviours"] = Json::array({"HouseAdOverlay"});
  return overlay;
}

// A tap on the background runs the same handler as "Not now", so both ways out take one path. The
// card is 640 high, so its content has to stay within 320 of the centre: NotNowButton, at -245 and
// 90 high, ends at -290.
Json ReviewPrompt() {
  Json prompt = Popup(
      "ReviewPrompt", {.width = 860, .height = 640, .onBackgroundTap = "ReviewDialog.NotNowButton"},
      Json::array({Label("Title", Rect(0, 220, 760, 100), "Enjoying Tidewell?", {.size = 58, .bold = true}),
                   Label("Message", Rect(0, 50, 760, 220),
                         "If you and your bunny like keeping habits here,\na rating on the app's page helps others "
                         "find it.",
                         {.size = 36}),
                   Button("RateButton", Rect(0, -120, 560, 110), "Rate Tidewell", "ReviewDialog.RateButton",
                          {.captionSize = 42}),
                   Button("NotNowButton", Rect(0, -245, 360, 90), "Not now", "ReviewDialog.NotNowButton",
                          {.color = palette::BUTTON_SOFT, .captionSize = 36})}));
  prompt["behaviours"] = Json::array({"ReviewDialog"});
  return prompt;
}

// Background taps and "Done" share one handler. The three action buttons step down by 140 from y
// 120, which at 110 high leaves gaps of 30. The blank Message line fits between the last of them,
// ending at -215, and "Done", starting at -355.
Json ShareSheet() {
  Json sheet = Popup("ShareSheet", {.width = 860, .height = 980, .onBackgroundTap = "ShareDialog.CloseButton"},
                     Json::array({Label("Title", Rect(0, 390, 760, 100), "", {.size = 58, .bold = true}),
                                  Label("ShareText", Rect(0, 270, 760, 120), "", {.size = 34}),
                                  Button("SavePictureButton", Rect(0, 120, 620, 110), "Save to Pictures",
                                         "ShareDialog.SavePictureButton", {.captionSize = 40}),
                                  Button("CopyTextButton", Rect(0, -20, 620, 110), "Copy the text and link",
                                         "ShareDialog.CopyTextButton", {.captionSize = 40}),
                                  Button("OpenFolderButton", Rect(0, -160, 620, 110), "Open the folder",
                                         "ShareDialog.OpenFolderButton", {.captionSize = 40}),
                                  Label("Message", Rect(0, -285, 760, 100), "", {.size = 30}),
                                  Button("CloseButton", Rect(0, -400, 360, 90), "Done", "ShareDialog.CloseButton",
                                         {.color = palette::BUTTON_SOFT, .captionSize = 36})}));
  sheet["behaviours"] = Json::array({"ShareDialog"});
  return sheet;
}

// Shown only while the room is captured, in place of the menu bar.
Json AppTitle() {
  Json title = Object("AppTitle");
  title["active"] = false;
  title["rect"] = Rect(0, 820, 760, 190);
  title["children"] = Json::array(
      {Card(Rect(0, 0, 760, 190)), Label("App", Rect(0, 40, 700, 90), "Tidewell", {.size = 64, .bold = true})});
  // The name is a holder with a blank "Text" child, unlike the fixed app title, which is a plain
  // label. It spans y -80 to -10, just under the title's -5 to 85.
  Json name = Object("Name");
  name["rect"] = Rect(0, -45, 700, 70);
  name["children"] = Json::array({Label("Text", Rect(0, 0, 700, 70), "", {.size = 40})});
  title["children"].push_back(std::move(name));
  return title;
}

}  // namespace

// The builders take no arguments and share no state, so another overlay needs just its own builder
// and an entry here.
GeneratedFiles PlatformOverlaysScreen() {
  return {{"house_ad.json", HouseAd()},
          {"review_prompt.json", ReviewPrompt()},
          {"share_sheet.json", ShareSheet()},
          {"app_title.json", AppTitle()}};
}

}  // namespace tidewell::panels
