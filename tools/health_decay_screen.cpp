// "HealthDecayInformation", the popup of a health decay that cost levels; the
// code writes its message into "msg".
#include "panels.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

Json HealthDecayInformation() {
  constexpr std::string_view CLOSE = "Main.ToggleHealthDecayInformation";
  return Popup("HealthDecayInformation", {.width = 900, .height = 900, .onBackgroundTap = CLOSE},
               Json::array({Label("Title", Rect(0, 350, 800, 100), "Oh no!", {.size = 58, .bold = true}),
                            Label("msg", Rect(0, 20, 800, 520), "", {.size = 36}),
                            Button("CloseButton", Rect(0, -340, 460, 100), "OK", CLOSE,
                                   {.color = palette::BUTTON_WARM, .captionSize = 40})}));
}

}  // namespace

GeneratedFiles HealthDecayScreen() { return {{"health_decay_information.json", HealthDecayInformation()}}; }

}  // namespace tidewell::panels
