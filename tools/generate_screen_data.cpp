// Generates the screen data of the rooms and their dirty items, the clicker,
// the room selection, the pet's eye looks, the gain animations and the
// look-alike popups from the game's own tables.
//
//   generate_screen_data DIR          writes the files into DIR
//   generate_screen_data --check DIR  exits 1 when a file in DIR differs
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/clicker_rules.h"
#include "pet/store_catalogue.h"
#include "dressing_screen_data.h"
#include "generated_files.h"

namespace tidewell {
namespace {

using namespace screen_json;

constexpr std::string_view PANEL_COLOR = "FFF8EE";
constexpr std::string_view BUTTON_COLOR = "FFD9B8";

Json Label(std::string_view name, std::string_view text, float y, float w, float h, float size,
           std::string_view color = TEXT_COLOR, bool bold = true) {
  Json label = Object(name);
  label["rect"] = Rect(0, y, w, h);
  label["text"] = Json{{"text", text}, {"color", color}, {"size", size}, {"bold", bold}};
  return label;
}

Json Handler(std::string_view handler, int argument) { return Json{{"handler", handler}, {"arg", argument}}; }

Json Button(std::string_view name, std::string_view caption, float x, float y, float w, Json onClick) {
  Json button = Object(name);
  button["rect"] = Rect(x, y, w, 100);
  button["image"] = Shape(BUTTON_COLOR, 30);
  button["button"] = Json{{"onClick", Json::array({std::move(onClick)})}};
  button["children"] = Json::array({Label("Text", caption, 0, w, 100, 40)});
  return button;
}

Json DarkBackground(std::string_view handler) {
  Json background = Object("darkBg");
  background["rect"] = Stretch();
  background["image"] = Shape(DARK_BACKGROUND);
  background["button"] = Json{{"onClick", Json::array({handler})}};
  return background;
}

// --- Rooms ------------------------------------------------------------------------------

struct RoomLook {
  std::string_view sprite;
  std::string_view filter;  // the room's light, laid over the pet and the items
};
constexpr std::array<RoomLook, ROOM_COUNT> ROOM_LOOKS{{
    {"rooms/bedroom", "FFB0701A"},
    {"rooms/garden", "FFF3B014"},
    {"rooms/kitchen", "FFD08014"},
    {"rooms/living_room", "B090FF14"},
}};

// Dirty items are spread over the room in a grid of five columns.
Json DirtyItem(int item, int indexInRoom) {
  Json dirt = Object(std::to_string(item));
  dirt["active"] = false;
  const float x = -360.0f + static_cast<float>(indexInRoom % 5) * 180.0f;
  const float y = 330.0f - static_cast<float>(indexInRoom / 5 % 6) * 180.0f;
  dirt["rect"] = Rect(x, y, 130, 90);
  dirt["image"] = Shape("9C7B5E", 45);
  dirt["children"] = Json::array({Label("spots", "• • •", 0, 130, 90, 40, "6E523C")});
  return dirt;
}

Json Furniture(std::string_view name, float x, float y, std::string_view color) {
  Json piece = Object(name);
  piece["active"] = false;
  piece["rect"] = Rect(x, y, 200, 120);
  piece["image"] = Shape(color, 24);
  piece["children"] = Json::array({Label("label", name, 0, 200, 120, 24, TEXT_COLOR, false)});
  return piece;
}

// The level furniture of a room, with parent objects for nested paths ("seeds/seeds0").
void AddLevelFurniture(Json& background, std::string_view room) {
  int placed = 0;
  for (const LevelFurniture& furniture : LevelFurnitureTable()) {
    if (furniture.room != room) continue;
    const float x = -380.0f + static_cast<float>(placed % 4) * 250.0f;
    const float y = -380.0f - static_cast<float>(placed / 4) * 150.0f;
    ++placed;
    const std::size_t slash = furniture.path.find('/');
    if (slash == std::string_view::npos) {
      background["children"].push_back(Furniture(furniture.path, x, y, "F2C48D"));
      continue;
    }
    const std::string_view parentName = furniture.path.substr(0, slash);
    Json* parent = nullptr;
    for (Json& child : background["children"])
      if (child["name"] == parentName) parent = &child;
    if (!parent) {
      Json group = Object(parentName);
      group["rect"] = Stretch();
      group["children"] = Json::array();
      background["children"].push_back(std::move(group));
      parent = &background["children"].back();
    }
    (*parent)["children"].push_back(Furniture(furniture.path.substr(slash + 1), x, y, "C9E3A1"));
  }
}

Json Room(int room) {
  const RoomLook& look = ROOM_LOOKS.at(static_cast<std::size_t>(room));
  // The room's picture sits at the bottom of the screen; the background spans
  // the whole canvas so that its children share the clicker's frame.
  Json art = Object("art");
  art["rect"] = Rect(0, -310, 1080, 1300);
  art["image"] = Json{{"sprite", look.sprite}};

  Json items = Object("ITEMSTOCLEAN");
  items["rect"] = Stretch();
  items["children"] = Json::array();
  int indexInRoom = 0;
  for (int item = 0; item < LIVINGROOM_MAXLEVEL; ++item)
    if (RoomOfDirtyItem(item) == room) items["children"].push_back(DirtyItem(item, indexInRoom++));

  Json after100 = Object("ITEMSTOCLEANAFTER100");
  after100["active"] = false;
  after100["rect"] = Stretch();
  after100["children"] = Json::array();
  for (int item = 0; item < DIRTY_ITEMS_AFTER_100; ++item)
    after100["children"].push_back(DirtyItem(item, 2 * item + 6));

  Json background = Object("Background");
  background["rect"] = Stretch();
  background["children"] = Json::array({std::move(art)});
  AddLevelFurniture(background, RoomObjectName(room));
  dressing::AddRoomItems(background, room);
  background["children"].push_back(std::move(items));
  background["children"].push_back(std::move(after100));

  Json roomObject = Object(RoomObjectName(room));
  roomObject["active"] = room == 0;
  roomObject["rect"] = Stretch();
  roomObject["children"] = Json::array({std::move(background), dressing::Draggables()});
  return roomObject;
}

Json Rooms() {
  Json rooms = Object("Rooms");
  rooms["rect"] = Stretch();
  rooms["children"] = Json::array();
  for (int room = 0; room < ROOM_COUNT; ++room) rooms["children"].push_back(Room(room));
  rooms["children"].push_back(dressing::DraggablesBucket());
  return rooms;
}

Json RoomFilters() {
  Json filters = Object("RoomFilters");
  filters["rect"] = Stretch();
  filters["children"] = Json::array();
  for (int room = 0; room < ROOM_COUNT; ++room) {
    Json filter = Object(RoomObjectName(room));
    filter["active"] = room == 0;
    filter["rect"] = Stretch();
    filter["image"] = Shape(ROOM_LOOKS.at(static_cast<std::size_t>(room)).filter);
    if (RoomObjectName(room) == "Bedroom") dressing::AddBedroomFilters(filter);
    filters["children"].push_back(std::move(filter));
  }
  return filters;
}

// --- The pet ------------------------------------------------------------------------------

constexpr float BUNNY_WIDTH = 300;
constexpr float BUNNY_HEIGHT = 360;

// Eye looks are laid over the body in the same rectangle; a sprite drawn in
// white takes the tint.
Json EyeLook(std::string_view name, std::string_view sprite, std::string_view tint = "FFFFFF") {
  Json look = Object(name);
  look["active"] = name == "normal";
  look["rect"] = Stretch();
  look["image"] = Json{{"sprite", sprite}, {"color", tint}};
  return look;
}

// Above the pet's head, drawn over its costume; a tap shows the next text.
// The holder is what turns with the sleeping pose, about the pet's centre.
Json SpeechBubble() {
  Json text = Label("text", "", 22, 500, 170, 32, TEXT_COLOR, false);
  Json bubble = Object("speechbubble");
  bubble["rect"] = Rect(0, 330, 560, 260);
  bubble["image"] = Json{{"sprite", "bunny/speech_bubble"}};
  bubble["button"] = Json{{"onClick", Json::array({"BunnySpeech.SpeechQueuePop"})}};
  bubble["children"] = Json::array({std::move(text)});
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
  // One look per eyes costume of the catalogue: the open eyes in a colour of their own.
  constexpr std::array<std::string_view, 4> COSTUME_TINTS{"7A4FD6", "3E8ED0", "4CA65A", "D0506A"};
  std::size_t costume = 0;
  for (const StoreItem& item : ExpandStoreCatalogue()) {
    if (item.bunnyCostumeCategory != "eyes") continue;
    eyes["children"].push_back(
        EyeLook(item.id, "bunny/eyes_normal", COSTUME_TINTS.at(costume++ % COSTUME_TINTS.size())));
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

// --- Clicker ------------------------------------------------------------------------------

Json GainGroup(std::string_view color) {
  Json group = Object("group");
  group["rect"] = Rect(0, 0, 220, 80);
  group["children"] = Json::array({Label("text", "", 0, 220, 80, 48, color)});
  group["children"][0]["text"]["outline"] = 3;
  group["children"][0]["text"]["outlineColor"] = "FFFFFF";
  return group;
}

Json GainAnimation(std::string_view name, float x, float y, std::string_view color) {
  Json animation = Object(name);
  animation["active"] = false;
  animation["rect"] = Rect(x, y, 220, 80);
  animation["children"] = Json::array({GainGroup(color)});
  return animation;
}

Json Clicking() {
  Json fill = Object("fill");
  fill["rect"] = Rect(0, 0, 0, 30.94543f);
  fill["image"] = Shape("8CC97E", 15);
  Json bar = Object("ClickBar");
  bar["rect"] = Rect(0, 75, 215, 42);
  bar["image"] = Shape("FFFFFF", 20);
  bar["children"] = Json::array({std::move(fill), Label("clickerText", "0/50", 0, 215, 42, 26)});

  Json icons = Object("icons");
  icons["rect"] = Rect(0, 0, 120, 120);
  icons["children"] = Json::array();
  for (std::string_view tool : ClickerTools()) {
    Json icon = Label(tool, tool, 0, 120, 120, 26);
    icon["active"] = tool == "bin";
    icons["children"].push_back(std::move(icon));
  }
  Json button = Object("ClickerButton");
  button["rect"] = Rect(0, -20, 120, 120);
  button["image"] = Shape("FFB38A", 60);
  button["button"] = Json::object();
  button["behaviours"] = Json::array({"ClickerHold"});
  button["children"] = Json::array({std::move(icons)});

  Json clicker = Object("Clicker");
  clicker["rect"] = Rect(0, 0, 260, 200);
  clicker["children"] = Json::array(
      {std::move(bar), std::move(button), GainAnimation("CoinsSpentAnimation", 170, 0, "E0525A")});

  Json poof = Object("PoofAnimation");
  poof["active"] = false;
  poof["rect"] = Rect(0, 0, 220, 220);
  poof["image"] = Shape("FFFFFFCC", 110);
  poof["children"] = Json::array({Label("text", "poof!", 0, 220, 220, 44)});

  Json clicking = Object("Clicking");
  clicking["rect"] = Stretch();
  clicking["children"] = Json::array({std::move(clicker), std::move(poof)});
  return clicking;
}

Json RoomSelection() {
  constexpr std::array<std::string_view, ROOM_COUNT> CAPTIONS{"Bedroom", "Garden", "Kitchen", "Living room"};
  Json panel = Object("Panel");
  panel["rect"] = Rect(0, 0, 800, 720);
  panel["image"] = Shape(PANEL_COLOR, 40);
  Json selection = Object("RoomSelection");
  selection["active"] = false;
  selection["rect"] = Stretch();
  selection["children"] = Json::array({DarkBackground("Main.ToggleMenuItem"), std::move(panel),
                                       Label("Title", "Choose a room", 270, 700, 100, 56)});
  for (int room = 0; room < ROOM_COUNT; ++room) {
    Json button = Button(RoomObjectName(room), CAPTIONS.at(static_cast<std::size_t>(room)), 0,
                         140.0f - static_cast<float>(room) * 130.0f, 560, Handler("Main.ChangeRoom", room));
    Json marker = Label("duster", "cleaning", 0, 130, 50, 24, "FFFFFF");
    marker["active"] = room == 0;
    marker["rect"]["x"] = 210;
    marker["image"] = Shape("8CC97E", 25);
    button["children"].push_back(std::move(marker));
    selection["children"].push_back(std::move(button));
  }
  return selection;
}

// --- Popups -------------------------------------------------------------------------------

struct PopupButton {
  std::string_view name;
  std::string_view caption;
  std::string_view handler;
};

struct PopupLook {
  std::string_view name;
  std::string_view file;
  std::string_view title;
  std::string_view messageName;  // "Desc" where code writes the message
  std::string_view message;
  std::string_view closeHandler;  // bound to the dark background too
  std::vector<PopupButton> buttons;
};

Json Popup(const PopupLook& look) {
  Json panel = Object("Panel");
  panel["rect"] = Rect(0, 0, 860, 560);
  panel["image"] = Shape(PANEL_COLOR, 40);
  Json message = Label(look.messageName, look.message, 30, 760, 220, 38, TEXT_COLOR, false);
  Json popup = Object(look.name);
  popup["active"] = false;
  popup["rect"] = Stretch();
  popup["children"] = Json::array({DarkBackground(look.closeHandler), std::move(panel),
                                   Label("Title", look.title, 200, 760, 100, 58), std::move(message)});
  const float width = look.buttons.size() > 1 ? 360 : 460;
  for (std::size_t i = 0; i < look.buttons.size(); ++i) {
    const float x = look.buttons.size() > 1 ? (i == 0 ? -200.0f : 200.0f) : 0.0f;
    const PopupButton& button = look.buttons[i];
    popup["children"].push_back(Button(button.name, button.caption, x, -180, width, button.handler));
  }
  return popup;
}

std::vector<PopupLook> Popups() {
  return {
      {"LevelUpPrompt", "level_up_prompt.json", "Level up!", "message",
       "The room is a little cleaner and your bunny is proud of you.", "Main.ToggleLevelUpPrompt",
       {{"CloseButton", "Yay!", "Main.ToggleLevelUpPrompt"}}},
      {"RoomUnlockedBonusCarrots", "room_unlocked_bonus_carrots.json", "New room!", "message",
       "You unlocked a new room and earned 200 bonus carrots.", "Main.ToggleRoomUnlockedBonusCarrots",
       {{"CloseButton", "Great!", "Main.ToggleRoomUnlockedBonusCarrots"}}},
      {"ItemUnlocked", "item_unlocked.json", "New item!", "message",
       "A new item for your rooms is waiting in the store.", "Main.ToggleItemUnlockedPopup",
       {{"CloseButton", "Later", "Main.ToggleItemUnlockedPopup"},
        {"StoreButton", "To the store", "Main.StoreRedirectFromUnlockedMessage"}}},
      {"NoCoinsReminder", "no_coins_reminder.json", "Out of energy", "message",
       "Complete your habits to earn energy, then come back to clean.", "Main.ToggleNoCoinsReminder",
       {{"CloseButton", "OK", "Main.ToggleNoCoinsReminder"}}},
      {"BugAnnouncement", "bug_announcement.json", "Sorry!", "Desc", "", "Main.ToggleBugAnnouncement",
       {{"CloseButton", "OK", "Main.ToggleBugAnnouncement"}}},
  };
}

// --- Output -------------------------------------------------------------------------------

std::vector<GeneratedFile> ScreenData() {
  std::vector<GeneratedFile> files{
      {"rooms.json", Rooms()},
      {"room_filters.json", RoomFilters()},
      {"bunny.json", Bunny()},
      {"clicking.json", Clicking()},
      {"room_selection.json", RoomSelection()},
      {"coin_animation.json", GainAnimation("CoinAnimation", -430, 760, "E8A23A")},
      {"carrot_animation.json", GainAnimation("CarrotAnimation", -225, 760, "F07F3C")},
      {"health_animation.json", GainAnimation("HealthAnimation", 225, 760, "4CB85A")},
      {"bonus_coin_animation.json", GainAnimation("BonusCoinAnimation", -430, 690, "D4882A")},
      {"health_decay_information.json", dressing::HealthDecayInformation()},
  };
  for (const PopupLook& look : Popups()) files.push_back({std::string(look.file), Popup(look)});
  return files;
}


}  // namespace
}  // namespace tidewell

int main(int argc, char** argv) {
  return tidewell::screen_json::WriteOrCheck("generate_screen_data", argc, argv, tidewell::ScreenData());
}
