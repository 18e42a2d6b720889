// Writes the store panel's screen data (assets/scene/store.json): the header,
// the room tabs and the carrots tab's filters, the scroll view whose grid the
// panel fills from the catalogue, the item button it copies, and the popups of
// previews, buying, showing and hiding and the placed item's room.
//
//   store_screen DIR          writes the file
//   store_screen --check DIR  fails when the committed file differs
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generated_files.h"
#include "pet/store_catalogue.h"

namespace tidewell {
namespace {

using namespace screen_json;

constexpr std::string_view PANEL_COLOR = "FFF8EE";
constexpr std::string_view BUTTON_COLOR = "FFD9B8";
constexpr std::string_view MAIN_BUTTON_COLOR = "FFB38A";
constexpr std::string_view DIVIDER_COLOR = "E8D3C4";

Json Label(std::string_view name, std::string_view text, float x, float y, float w, float h, float size,
           bool bold = true, std::string_view color = TEXT_COLOR) {
  Json label = Object(name);
  label["rect"] = Rect(x, y, w, h);
  label["text"] = Json{{"text", text}, {"color", color}, {"size", size}, {"bold", bold}};
  return label;
}

Json Sprite(std::string_view name, std::string_view sprite, float x, float y, float w, float h) {
  Json image = Object(name);
  image["rect"] = Rect(x, y, w, h);
  image["image"] = Json{{"sprite", sprite}};
  return image;
}

Json Bind(std::string_view handler, Json argument) { return Json{{"handler", handler}, {"arg", std::move(argument)}}; }

Json Button(std::string_view name, float x, float y, float w, float h, std::string_view color, Json onClick,
            Json children = Json::array()) {
  Json button = Object(name);
  button["rect"] = Rect(x, y, w, h);
  button["image"] = Shape(color, 30);
  button["button"] = Json{{"onClick", Json::array({std::move(onClick)})}};
  button["children"] = std::move(children);
  return button;
}

Json CaptionedButton(std::string_view name, std::string_view caption, float x, float y, float w, Json onClick,
                     std::string_view color = BUTTON_COLOR) {
  return Button(name, x, y, w, 100, color, std::move(onClick), Json::array({Label("Text", caption, 0, 0, w, 100, 40)}));
}

// --- Header, tabs and filters -------------------------------------------------------------

Json Counter(std::string_view name, std::string_view icon, std::string_view text, float x) {
  Json counter = Object(name);
  counter["rect"] = Rect(x, 712, 230, 80);
  counter["image"] = Shape(BUTTON_COLOR, 40);
  Json children = Json::array();
  if (!icon.empty()) children.push_back(Sprite("icon", icon, -72, 0, 56, 56));
  children.push_back(Label("text", text, icon.empty() ? 0 : 25, 0, 160, 80, 36));
  counter["children"] = std::move(children);
  return counter;
}

struct TabLook {
  std::string_view button;
  std::string_view category;
  std::string_view caption;
  std::string_view icon;
};
constexpr std::array<TabLook, 5> TABS{{
    {"BedroomCtg", "bedroom", "Bedroom", "store/tab_bedroom"},
    {"GardenCtg", "garden", "Garden", "store/tab_garden"},
    {"KitchenCtg", "kitchen", "Kitchen", "store/tab_kitchen"},
    {"LivingRoomCtg", "livingroom", "Living room", "store/tab_living_room"},
    {"CarrotCtg", "carrots", "Carrots", "store/tab_carrots"},
}};

Json Tab(const TabLook& tab, int index) {
  return Button(
      tab.button, -400.0f + 200.0f * static_cast<float>(index), 590, 184, 130, "FFFFFF",
      Bind("Store.ShowCategory", tab.category),
      Json::array({Sprite("icon", tab.icon, 0, 16, 84, 84), Label("Text", tab.caption, 0, -44, 184, 36, 24)}));
}

constexpr std::array<std::string_view, 9> FILTER_CAPTIONS{
    "All", "Skins & outfits", "Auras & effects", "Face", "Hands", "Hats & scarves", "Pets", "Other", "Owned"};

Json Filters() {
  Json bar = Object("CarrotsSubCtgs");
  bar["active"] = false;
  bar["rect"] = Rect(0, 445, 1000, 150);
  bar["children"] = Json::array();
  for (std::size_t i = 0; i < Store::carrotItemsSubCategories.size(); ++i) {
    const bool firstRow = i < 5;
    const float width = firstRow ? 190 : 238;
    const float x = firstRow ? -400.0f + 200.0f * static_cast<float>(i) : -375.0f + 250.0f * static_cast<float>(i - 5);
    Json button = Button(Store::carrotItemsSubCategories[i], x, firstRow ? 38 : -38, width, 64, BUTTON_COLOR,
                         Bind("Store.ShowCategory", Store::carrotItemsSubCategories[i]),
                         Json::array({Label("Text", FILTER_CAPTIONS.at(i), 0, 0, width, 64, 26)}));
    button["image"]["radius"] = 32;
    bar["children"].push_back(std::move(button));
  }
  return bar;
}

// --- The grid -----------------------------------------------------------------------------

// The button the panel copies for every catalogue row: the item's picture on a
// tile, its level or price, the price icon and the owned mark. Its top edge
// hangs from the grid's top edge, so rows run down from there.
Json ItemTemplate() {
  Json item = Object("ItemTemplate");
  item["active"] = false;
  item["rect"] = Json{{"x", 0}, {"y", 0}, {"w", 300}, {"h", 300}, {"anchorY", 1}, {"pivotY", 1}};
  item["image"] = Shape("FFFFFF", 36);
  item["button"] = Json::object();
  Json silhouette = Object("silhouette");  // the item's shape while unknown; the panel keeps it hidden
  silhouette["active"] = false;
  silhouette["rect"] = Rect(0, 30, 200, 200);
  silhouette["image"] = Shape("66473D33", 100);
  Json owned = Label("owned", "Owned", 24, -112, 220, 56, 32, true, "065700");
  owned["active"] = false;
  Json ownedIcon = Sprite("mark", "store/owned", -78, 0, 48, 48);
  owned["children"] = Json::array({std::move(ownedIcon)});
  item["children"] = Json::array({Sprite("image", "", 0, 30, 210, 210), std::move(silhouette),
                                  Sprite("carrot", "menu/carrot", -86, -112, 48, 48),
                                  Label("levelreq", "", 20, -112, 200, 56, 32), std::move(owned)});
  return item;
}

Json Grid() {
  Json content = Object("content");
  content["rect"] = Rect(0, 0, 1125, 315);
  content["children"] = Json::array();
  Json view = Object("scrollable");
  view["rect"] = Rect(0, -252, 1000, 1210);
  view["scrollView"] = Json{{"content", "content"}};
  view["children"] = Json::array({std::move(content)});
  return view;
}

// --- Popups -------------------------------------------------------------------------------

// A card over a soft backdrop that closes it, like every popup of the app.
Json Popup(std::string_view name, std::string_view title, float height, Json children) {
  Json popup = Object(name);
  popup["active"] = false;
  popup["rect"] = Rect(0, 0, 1080, 1920);
  Json backdrop = Object("darkBg");
  backdrop["rect"] = Rect(0, 0, 1080, 1920);
  backdrop["image"] = Shape(DARK_BACKGROUND);
  backdrop["button"] = Json{{"onClick", Json::array({Bind("Store.TogglePopup", name)})}};
  Json card = Object("Panel");
  card["rect"] = Rect(0, 0, 900, height);
  card["image"] = Shape(PANEL_COLOR, 40);
  Json all =
      Json::array({std::move(backdrop), std::move(card), Label("Title", title, 0, height / 2 - 80, 800, 90, 52)});
  for (Json& child : children) all.push_back(std::move(child));
  popup["children"] = std::move(all);
  return popup;
}

Json ShowHidePopup(std::string_view name, std::string_view title, std::string_view showButton,
                   std::string_view hideButton, std::string_view handler) {
  return Popup(
      name, title, 520,
      Json::array({Label("Desc", "Show it in your home, or put it away for now.", 0, 40, 780, 140, 36, false),
                   CaptionedButton(showButton, "Show", -200, -150, 360, Bind(handler, "show"), MAIN_BUTTON_COLOR),
                   CaptionedButton(hideButton, "Hide", 200, -150, 360, Bind(handler, "hide"))}));
}

// The preview sits on the left (the panel puts it there); the question and
// the buttons on the right.
Json TransactionPopup(std::string_view name, std::string_view title) {
  return Popup(
      name, title, 760,
      Json::array(
          {Label("AreYouSureText", "Are you sure?", 200, 60, 440, 120, 44),
           CaptionedButton("BuyButton", "Buy", 200, -90, 360, Json("Store.BuyCarrotStoreItem"), MAIN_BUTTON_COLOR),
           CaptionedButton("CancelButton", "Not now", 200, -220, 360, Bind("Store.TogglePopup", name))}));
}

Json RoomChoicePopup() {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> ROOMS{
      {{"Bedroom", "Bedroom"}, {"Garden", "Garden"}, {"Kitchen", "Kitchen"}, {"LivingRoom", "Living room"}}};
  Json buttons = Json::array();
  for (std::size_t room = 0; room < ROOMS.size(); ++room)
    buttons.push_back(CaptionedButton(ROOMS[room].first, ROOMS[room].second, 0,
                                      130.0f - 125.0f * static_cast<float>(room), 560,
                                      Bind("Store.ShowDraggableRoomSelection", static_cast<int>(room))));
  return Popup("DraggableRoomSelection", "Which room?", 760, std::move(buttons));
}

Json StorePanel() {
  Json backdrop = Object("darkBg");
  backdrop["rect"] = Rect(0, 0, 1080, 1920);
  backdrop["image"] = Shape(DARK_BACKGROUND);
  backdrop["button"] = Json{{"onClick", Json::array({"Main.ToggleMenuItem"})}};
  Json card = Object("Panel");
  card["rect"] = Rect(0, -40, 1040, 1660);
  card["image"] = Shape(PANEL_COLOR, 40);
  Json divider = Object("Divider");
  divider["rect"] = Rect(0, 470, 960, 8);
  divider["image"] = Shape(DIVIDER_COLOR, 4);

  Json children = Json::array({std::move(backdrop), std::move(card), Label("Title", "Store", 0, 712, 400, 90, 56),
                               Counter("Level", "", "Lvl 0", -355), Counter("Carrots", "menu/carrot", "0", 355)});
  for (std::size_t i = 0; i < TABS.size(); ++i) children.push_back(Tab(TABS[i], static_cast<int>(i)));
  children.push_back(std::move(divider));
  children.push_back(Filters());
  children.push_back(Grid());
  children.push_back(ItemTemplate());
  children.push_back(
      ShowHidePopup("UnlockableShowHide", "Your room", "ShowButton", "HideButton", "Store.UnlockableShowHideOptions"));
  children.push_back(ShowHidePopup("BunnyCostumeShowHide", "Your bunny's look", "Show", "Hide",
                                   "Store.CarrotStoreItemShowHideOptions"));
  children.push_back(
      ShowHidePopup("DraggableShowHide", "Your item", "Show", "Hide", "Store.CarrotStoreItemShowHideOptions"));
  children.push_back(TransactionPopup("BunnyCostumeTransaction", "Try it on"));
  children.push_back(TransactionPopup("DraggableTransaction", "Something for your home"));
  children.push_back(RoomChoicePopup());

  Json store = Object("Store");
  store["active"] = false;
  store["rect"] = Rect(0, 0, 1080, 1920);
  store["behaviours"] = Json::array({"Store"});
  store["children"] = std::move(children);
  return store;
}

}  // namespace
}  // namespace tidewell

int main(int argc, char** argv) {
  return tidewell::screen_json::WriteOrCheck("store_screen", argc, argv, {{"store.json", tidewell::StorePanel()}});
}
