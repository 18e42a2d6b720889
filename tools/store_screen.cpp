// The store panel: the header, the room tabs and the carrots tab's filters,
// the scroll view whose grid the panel fills from the catalogue at run time,
// the item button it copies, and the popups of previews, buying, showing and
// hiding and the placed item's room.
#include <array>
#include <string_view>
#include <utility>

#include "panels.h"
#include "pet/store_catalogue.h"

namespace tidewell::panels {
namespace {

using namespace screen_kit;

constexpr std::string_view DIVIDER = "E8D3C4";
// Shared by the tab plates, the item tile and its picture slot, so a change here recolours all
// three at once.
constexpr std::string_view TILE = "FFFFFF";

Json Sprite(std::string_view name, std::string_view sprite, const Json& rect) {
  Json image = Object(name);
  image["rect"] = rect;
  image["image"] = Json{{"sprite", sprite}};
  return image;
}

// --- Header, tabs and filters -------------------------------------------------------------

Json Counter(std::string_view name, std::string_view icon, std::string_view text, float x) {
  // An empty icon leaves the icon child out and centres the text at x 0; with an icon the text
  // shifts to 25 to make room. StorePanel uses the first form for "Level" and the second for
  // "Carrots". The text child is called "text" either way.
  Json counter = Object(name);
  counter["rect"] = Rect(x, 732, 230, 80);
  counter["image"] = Shape(palette::BUTTON_WARM, 40);
  Json children = Json::array();
  if (!icon.empty()) children.push_back(Sprite("icon", icon, Rect(-72, 0, 56, 56)));
  children.push_back(Label("text", Rect(icon.empty() ? 0 : 25, 0, 160, 80), text, {.size = 36, .bold = true}));
  counter["children"] = std::move(children);
  return counter;
}

// `button` names the node and `category` is the argument a tap hands to Store.ShowCategory, so the
// caption can be reworded without touching either.
struct TabLook {
  std::string_view button;
  std::string_view category;
  std::string_view caption;
  std::string_view icon;
};
// The order here is the order on screen, because StorePanel passes each position to Tab. Five
// plates fill the row: a sixth would be centred at x 600, past the panel's half width of 520.
constexpr std::array<TabLook, 5> TABS{{
    {"BedroomCtg", "bedroom", "Bedroom", "store/tab_bedroom"},
    {"GardenCtg", "garden", "Garden", "store/tab_garden"},
    {"KitchenCtg", "kitchen", "Kitchen", "store/tab_kitchen"},
    {"LivingRoomCtg", "livingroom", "Living room", "store/tab_living_room"},
    {"CarrotCtg", "carrots", "Carrots", "store/tab_carrots"},
}};

// A white plate the panel greys when it is the tab shown.
Json Tab(const TabLook& tab, int index) {
  Json button = Object(tab.button);
  // Steps of 200 with plates 184 wide leave gaps of 16: index 0 sits at -400, index 2 at 0 and
  // index 4 at 400.
  button["rect"] = Rect(-400.0f + 200.0f * static_cast<float>(index), 610, 184, 130);
  button["image"] = Shape(TILE, 30);
  button["button"] = Json{{"onClick", Json::array({Binding("Store.ShowCategory", tab.category)})}};
  button["children"] = Json::array({Sprite("icon", tab.icon, Rect(0, 16, 84, 84)),
                                    Label("Text", Rect(0, -44, 184, 36), tab.caption, {.size = 24, .bold = true})});
  return button;
}

// Paired by position with Store::carrotItemsSubCategories, so a filter added, removed or moved
// there needs the same change here. If that list grows past nine, the at() call in Filters throws
// std::out_of_range.
constexpr std::array<std::string_view, 9> FILTER_CAPTIONS{
    "All", "Skins & outfits", "Auras & effects", "Face", "Hands", "Hats & scarves", "Pets", "Other", "Owned"};

// Two rows of filters, in the order of Store::carrotItemsSubCategories.
Json Filters() {
  Json bar = Object("CarrotsSubCtgs");
  // Starts hidden, since these filters belong to the carrots tab alone.
  bar["active"] = false;
  bar["rect"] = Rect(0, 465, 1000, 150);
  bar["children"] = Json::array();
  for (std::size_t i = 0; i < Store::carrotItemsSubCategories.size(); ++i) {
    // The first row holds five buttons 200 apart, from -400 to 400. The rest are wider and 250
    // apart: i = 5 gives -375 and i = 8 gives 375. The index is unsigned, so i - 5 may only be
    // computed in the second branch, where it cannot wrap.
    const bool firstRow = i < 5;
    const float width = firstRow ? 190 : 238;
    const float x = firstRow ? -400.0f + 200.0f * static_cast<float>(i) : -375.0f + 250.0f * static_cast<float>(i - 5);
    // The same string names the button and is the argument of its tap. Tabs and filters thus share
    // one handler, which tells them apart by this value.
    const std::string& filter = Store::carrotItemsSubCategories[i];
    Json button = Button(filter, Rect(x, firstRow ? 38 : -38, width, 64), FILTER_CAPTIONS.at(i),
                         Binding("Store.ShowCategory", filter), {.color = palette::BUTTON_WARM, .captionSize = 26});
    // Half the button's height of 64, which rounds the ends fully. It replaces the radius in the
    // image that Button made, so it has to come after that call.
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
  // The original stays hidden so that it never shows as a stray item beside its copies.
  item["active"] = false;
  item["rect"] = Json{{"x", 0}, {"y", 0}, {"w", 300}, {"h", 300}, {"anchorY", 1}, {"pivotY", 1}};
  item["image"] = Shape(TILE, 36);
  // Names no onClick, unlike the tabs and filters, so a copy does something when tapped only if
  // code gives it an action.
  item["button"] = Json::object();
  Json silhouette = Object("silhouette");  // the item's shape while unknown; the panel keeps it hidden
  silhouette["active"] = false;
  silhouette["rect"] = Rect(0, 30, 200, 200);
  silhouette["image"] = Shape("66473D33", 100);
  Json owned = Label("owned", Rect(24, -112, 220, 56), "Owned", {.size = 32, .bold = true, .color = "065700"});
  owned["active"] = false;
  // The mark is a child of the label, so the one active flag on "owned" hides or shows both. The
  // label shares the strip at y -112 with the carrot and "levelreq", and would overlap them if all
  // were shown.
  owned["children"] = Json::array({Sprite("mark", "store/owned", Rect(-78, 0, 48, 48))});
  // The panel gives each copy its item's picture, drawn in this plain white.
  Json picture = Object("image");
  picture["rect"] = Rect(0, 30, 210, 210);
  picture["image"] = Shape(TILE);
  item["children"] =
      Json::array({std::move(picture), std::move(silhouette), Sprite("carrot", "menu/carrot", Rect(-86, -112, 48, 48)),
                   Label("levelreq", Rect(20, -112, 200, 56), "", {.size = 32, .bold = true}), std::move(owned)});
  return item;
}

Json Grid() {
  Json content = Object("content");
  content["rect"] = Rect(0, 0, 1125, 315);
  // Empty in the generated file: the template is placed beside the grid in StorePanel, not in
  // here.
  content["children"] = Json::array();
  Json view = Object("scrollable");
  // Reaches from y 338 down to -842, which keeps it below the filter bar, whose lower edge is at
  // 390, and inside the panel's half height of 850.
  view["rect"] = Rect(0, -252, 1000, 1180);
  // Refers to the child by its name, so renaming the "content" object means changing this value
  // too.
  view["scrollView"] = Json{{"content", "content"}};
  view["children"] = Json::array({std::move(content)});
  return view;
}

// --- Popups -------------------------------------------------------------------------------

Json Title(std::string_view text, float y) {
  return Label("Title", Rect(0, y, 800, 90), text, {.size = 52, .bold = true});
}

Json ShowHidePopup(std::string_view name, std::string_view title, std::string_view showButton,
                   std::string_view hideButton, std::string_view handler) {
  // A tap outside passes the popup's own name to Store.TogglePopup, so the name is both node and
  // argument. The two buttons call one handler and differ only in "show" or "hide". Their node
  // names are parameters because the callers use different ones.
  return Popup(
      name, {.width = 900, .height = 520, .onBackgroundTap = Binding("Store.TogglePopup", name)},
      Json::array(
          {Title(title, 180), Label("Desc", Rect(0, 40, 780, 140), "Show it in your home, or put it away for now."),
           Button(showButton, Rect(-200, -150, 360, 100), "Show", Binding(handler, "show"), {.captionSize = 40}),
           Button(hideButton, Rect(200, -150, 360, 100), "Hide", Binding(handler, "hide"),
                  {.color = palette::BUTTON_SOFT, .captionSize = 40})}));
}

// The preview sits on the left (the panel puts it there); the question and
// the buttons on the right.
Json TransactionPopup(std::string_view name, std::string_view title) {
  // "BuyButton" sends no argument, so the handler cannot learn from the tap which popup or item is
  // meant. Cancelling and tapping outside share the same toggle. The question starts at x -20,
  // leaving the left side free for the preview.
  return Popup(
      name, {.width = 900, .height = 760, .onBackgroundTap = Binding("Store.TogglePopup", name)},
      Json::array(
          {Title(title, 300),
           Label("AreYouSureText", Rect(200, 60, 440, 120), "Are you sure?", {.size = 44, .bold = true}),
           Button("BuyButton", Rect(200, -90, 360, 100), "Buy", "Store.BuyCarrotStoreItem", {.captionSize = 40}),
           Button("CancelButton", Rect(200, -220, 360, 100), "Not now", Binding("Store.TogglePopup", name),
                  {.color = palette::BUTTON_SOFT, .captionSize = 40})}));
}

Json RoomChoicePopup() {
  // The position in this list is the number sent to Store.ShowDraggableRoomSelection and to
  // LockedRoomLook, so reordering the rooms changes what each button selects.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 4> ROOMS{
      {{"Bedroom", "Bedroom"}, {"Garden", "Garden"}, {"Kitchen", "Kitchen"}, {"LivingRoom", "Living room"}}};
  Json children = Json::array({Title("Which room?", 280)});
  // Buttons 100 high and 125 apart leave gaps of 25: rooms 0 to 3 sit at y 130, 5, -120 and -245.
  for (std::size_t room = 0; room < ROOMS.size(); ++room) {
    Json button = Button(ROOMS[room].first, Rect(0, 130.0f - 125.0f * static_cast<float>(room), 560, 100),
                         ROOMS[room].second, Binding("Store.ShowDraggableRoomSelection", static_cast<int>(room)),
                         {.color = palette::BUTTON_WARM, .captionSize = 40});
    // Room 0, the bedroom, gets no locked look; the other three carry one on top of their normal
    // caption.
    if (room > 0) button["children"].push_back(LockedRoomLook(static_cast<int>(room), ROOMS[room].second));
    children.push_back(std::move(button));
  }
  return Popup("DraggableRoomSelection",
               {.width = 900, .height = 760, .onBackgroundTap = Binding("Store.TogglePopup", "DraggableRoomSelection")},
               std::move(children));
}

Json StorePanel() {
  Json divider = Object("Divider");
  divider["rect"] = Rect(0, 490, 960, 8);
  divider["image"] = Shape(DIVIDER, 4);

  Json children = Json::array({Label("Title", Rect(0, 732, 400, 90), "Store", {.size = 56, .bold = true}),
                               Counter("Level", "", "Lvl 0", -355), Counter("Carrots", "menu/carrot", "0", 355)});
  for (std::size_t i = 0; i < TABS.size(); ++i) children.push_back(Tab(TABS[i], static_cast<int>(i)));
  children.push_back(std::move(divider));
  children.push_back(Filters());
  children.push_back(Grid());
  children.push_back(ItemTemplate());
  children.push_back(
      ShowHidePopup("UnlockableShowHide", "Your room", "ShowButton", "HideButton", "Store.UnlockableShowHideOptions"));
  // This popup and "DraggableShowHide" bind the same handler with the same arguments, so a tap
  // does not say which of the two it came from.
  children.push_back(ShowHidePopup("BunnyCostumeShowHide", "Your bunny's look", "Show", "Hide",
                                   "Store.CarrotStoreItemShowHideOptions"));
  children.push_back(
      ShowHidePopup("DraggableShowHide", "Your item", "Show", "Hide", "Store.CarrotStoreItemShowHideOptions"));
  children.push_back(TransactionPopup("BunnyCostumeTransaction", "Try it on"));
  children.push_back(TransactionPopup("DraggableTransaction", "Something for your home"));
  children.push_back(RoomChoicePopup());

  Json store =
      Popup("Store", {.width = 1040, .height = 1700, .onBackgroundTap = "Main.ToggleMenuItem"}, std::move(children));
  // Attaches the "Store" behaviour to the root, above the nodes it has to find and fill.
  store["behaviours"] = Json::array({"Store"});
  return store;
}

}  // namespace

GeneratedFiles StoreScreen() { return {{"store.json", StorePanel()}}; }

}  // namespace tidewell::panels
