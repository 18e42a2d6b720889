// The pet: its body, its eye looks (one per eyes costume of the catalogue),
// the costume layers it is dressed in and its speech bubble.
#include <string>
#include <string_view>

#include "dressing_screen_data.h"
#include "panels.h"
#include "pet/store_catalogue.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

constexpr float BUNNY_WIDTH = 300;
constexpr float BUNNY_HEIGHT = 360;

// Eye looks are laid over the body in the same rectangle.
Json EyeLook(std::string_view name, std::string_view sprite) {
  Json look = Object(name);
  look["active"] = name == "normal";
  look["rect"] = Stretch();
  look["image"] = Json{{"sprite", sprite}};
  return look;
}

// Above the pet's head, drawn over its costume; a tap shows the next text.
// The holder is what turns with the sleeping pose, about the pet's centre.
Json SpeechBubble() {
  Json bubble = Object("speechbubble");
  bubble["rect"] = Rect(0, 330, 560, 260);
  bubble["image"] = Json{{"sprite", "bunny/speech_bubble"}};
  bubble["button"] = Json{{"onClick", Json::array({"BunnySpeech.SpeechQueuePop"})}};
  bubble["children"] = Json::array({Label("text", Rect(0, 22, 500, 170), "", {.size = 32})});
  Json holder = Object("SpeechBubble");
  holder["active"] = false;
  holder["rect"] = Stretch();
  holder["children"] = Json::array({std::move(bubble)});
  return holder;
}

Json Bunny() {
  Json eyes = Object("Eyes");
  eyes["rect"] = Stretch();
  eyes["children"] = Json::array({EyeLook("normal", "bunny/eyes_normal"), EyeLook("blink", "bunny/eyes_blink"),
                                  EyeLook("sleep", "bunny/eyes_sleep")});
  // One look per eyes costume of the catalogue, drawn in the costume frame of the pet.
  for (const StoreItem& item : ExpandStoreCatalogue()) {
    if (item.bunnyCostumeCategory != "eyes") continue;
    Json look = EyeLook(item.id, "costumes/" + item.id);
    look["rect"] = Rect(0, 0, dressing::COSTUME_FRAME, dressing::COSTUME_FRAME);
    eyes["children"].push_back(std::move(look));
  }

  Json body = Object("Body");
  body["rect"] = Stretch();
  body["image"] = Json{{"sprite", "bunny/body"}};
  Json bunny = Object("Bunny");
  bunny["rect"] = Rect(150, -588.5f, BUNNY_WIDTH, BUNNY_HEIGHT);
  bunny["behaviours"] = Json::array({"BunnySpeech"});
  bunny["children"] = Json::array({std::move(body), std::move(eyes)});
  dressing::AddCostumeLayers(bunny);
  bunny["children"].push_back(SpeechBubble());
  return bunny;
}

}  // namespace

GeneratedFiles BunnyScreen() { return {{"bunny.json", Bunny()}}; }

}  // namespace tidewell::panels
