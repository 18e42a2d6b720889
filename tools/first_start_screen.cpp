// The popups a first start can show: the pet's name prompt, and the note
// that an unreadable save was kept aside (the tutorial has its own file).
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

constexpr std::string_view CLOSE = "Main.ToggleMenuItem";

Json NameYourBunny() {
  return Popup("NameYourBunny", {.width = 900, .height = 620, .onBackgroundTap = CLOSE},
               Json::array({Label("Title", Rect(0, 200, 800, 100), "Name your bunny", {.size = 60, .bold = true}),
                            InputField("InputField", Rect(0, 60, 700, 110), "e.g. Tidewell", 20, 44),
                            Label("Footnote", Rect(0, -50, 800, 70), "You can change the name in the settings.",
                                  {.size = 30}),
                            Button("Button", Rect(0, -180, 420, 110), "Confirm", "Main.ConfirmBunnyName",
                                   {.captionSize = 40})}));
}

// Its only way out is the button, named "darkBg" like the backgrounds that close
// other popups, so the menu handler closes it the same way.
Json SaveKeptAside() {
  return Popup("SaveKeptAside", {.width = 900, .height = 560, .backgroundName = "Backdrop"},
               Json::array({Label("Title", Rect(0, 180, 800, 100), "We kept your old save", {.size = 56, .bold = true}),
                            Label("Message", Rect(0, 20, 800, 200),
                                  "Your saved game could not be read, so Tidewell started fresh.\n"
                                  "The old save was kept aside untouched, so nothing is lost.",
                                  {.size = 38}),
                            Button("darkBg", Rect(0, -170, 420, 110), "OK", CLOSE, {.captionSize = 40})}));
}

}  // namespace

GeneratedFiles FirstStartScreen() {
  return {{"name_your_bunny.json", NameYourBunny()},
          {"save_kept_aside.json", SaveKeptAside()}};
}

}  // namespace tidewell::panels
