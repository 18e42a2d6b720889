// The store panel: tabs, the carrots tab's filters, the grid built from the
// catalogue, its labels and marks, and the silent rebuild.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/game.h"
#include "pet/room_categories.h"
#include "pet/store_catalogue.h"
#include "pet/store_grid.h"
#include "pet/store_paths.h"
#include "platform/audio_source.h"
#include "platform/controls.h"
#include "platform/culture.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/handler_registry.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/app_settings.h"

namespace tidewell {

namespace store_paths {
const platform::ScreenPath STORE{CANVAS, "Store"};
const platform::ScreenPath GRID{STORE, "scrollable/content"};
const platform::ScreenPath ITEM_TEMPLATE{STORE, "ItemTemplate"};
// The item parts are defined under the template but looked up from each copy of it, so the copies
// must keep the template's child names.
const platform::ScreenPath ITEM_PICTURE{ITEM_TEMPLATE, "image"};
const platform::ScreenPath ITEM_OWNED_MARK{ITEM_TEMPLATE, "owned"};
const platform::ScreenPath ITEM_PRICE_ICON{ITEM_TEMPLATE, "carrot"};
const platform::ScreenPath ITEM_LABEL{ITEM_TEMPLATE, "levelreq"};
const platform::ScreenPath ITEM_SILHOUETTE{ITEM_TEMPLATE, "silhouette"};
const platform::ScreenPath FILTERS{STORE, "CarrotsSubCtgs"};
const platform::ScreenPath DIVIDER{STORE, "Divider"};
const platform::ScreenPath CLICK_SOUND{SFX, "Click"};
const platform::ScreenPath DRAGGABLE_TRANSACTION{STORE, "DraggableTransaction"};
const platform::ScreenPath BUNNY_COSTUME_TRANSACTION{STORE, "BunnyCostumeTransaction"};
const platform::ScreenPath DRAGGABLE_BUY_BUTTON{STORE, "DraggableTransaction/BuyButton"};
const platform::ScreenPath BUNNY_COSTUME_BUY_BUTTON{STORE, "BunnyCostumeTransaction/BuyButton"};
const platform::ScreenPath DRAGGABLES_BUCKET{CANVAS, "Rooms/DraggablesBucket"};
const platform::ScreenPath BUNNY{CANVAS, "Bunny"};
}  // namespace store_paths

using platform::GameObject;
using namespace store_paths;

namespace {

// Ties a category, as ShowCategory receives it, to the name of its tab's object in the panel.
struct Tab {
  std::string_view category;
  std::string_view button;
};
constexpr std::array<Tab, 5> TABS{{{"bedroom", "BedroomCtg"},
                                   {"garden", "GardenCtg"},
                                   {"kitchen", "KitchenCtg"},
                                   {"livingroom", "LivingRoomCtg"},
                                   {"carrots", "CarrotCtg"}}};

constexpr std::string_view TAB_COLOR = "FFFFFF";
constexpr std::string_view TAB_HIGHLIGHT = "D2D2D2";
constexpr std::string_view OWNED_MARK_COLOR = "065700";
constexpr std::string_view TILE_COLOR = "FFFFFF";
constexpr std::string_view TILE_ON_SHOW = "FFEBD1";

// The tab that shows a category: its room's, or the carrots tab for carrots and its filters.
std::string_view TabButtonOf(std::string_view category) {
  // Filters have no entry in TABS, so carrotItemsFace falls through to CarrotCtg, as does any
  // other unlisted text.
  const auto tab = std::ranges::find(TABS, category, &Tab::category);
  return tab == TABS.end() ? "CarrotCtg" : tab->button;
}

// The result holds references to the saved game's lists, not copies, so it is built afresh for
// each question instead of being kept.
StoreOwnership Ownership() {
  const State& state = game::SavedGame();
  return {state.ownedItems, state.redeemedCodes, AppSettings::Current().specialCodes};
}

// Keeps the click sound off for the lifetime of the guard, on every path out.
class SilencedClick {
 public:
  SilencedClick() : click_(game::Canvas().GetScene().Find(CLICK_SOUND).Get<platform::AudioSource>()) {
    click_.enabled = false;
  }
  ~SilencedClick() { click_.enabled = true; }
  // A copy would switch the sound back on as soon as either of the two guards ended.
  SilencedClick(const SilencedClick&) = delete;
  SilencedClick& operator=(const SilencedClick&) = delete;

 private:
  platform::AudioSource& click_;
};

}  // namespace

// Scene objects and BuildGrid refer to handlers by these texts. Renaming one here means renaming
// it wherever it is written, as in the onClick values BuildGrid sets.
void Store::RegisterHandlers(platform::HandlerRegistry& registry) {
  registry.RegisterBehaviour<Store>("Store");
  registry.Register("Store.ShowCategory", &Store::ShowCategory);
  registry.Register("Store.TogglePopup", &Store::TogglePopup);
  registry.Register("Store.ClickNormalStoreItem", &Store::ClickNormalStoreItem);
  registry.Register("Store.ClickCarrotStoreItem", &Store::ClickCarrotStoreItem);
  registry.Register("Store.BuyCarrotStoreItem", &Store::BuyCarrotStoreItem);
  registry.Register("Store.CarrotStoreItemShowHideOptions", &Store::CarrotStoreItemShowHideOptions);
  registry.Register("Store.ShowDraggableRoomSelection", &Store::ShowDraggableRoomSelection);
  registry.Register("Store.UnlockableShowHideOptions", &Store::UnlockableShowHideOptions);
}

// --- Creation and showing -------------------------------------------------------------

void Store::Awake() {
  // Cells are laid out in catalogue order, so the sort comes before the buttons are made and
  // before a category is shown.
  SortInventoryByLevel();
  BuildGrid();
}

// One button per catalogue row, copied from the panel's template and named by
// the row's id; room items start with their level label, carrot items with
// their price icon.
void Store::BuildGrid() {
  GameObject& content = Object().Find(GRID);
  const GameObject& itemTemplate = Object().Find(ITEM_TEMPLATE);
  platform::Scene& scene = GetScene();
  buttons_.clear();
  buttons_.reserve(storeInventory().size());
  for (const StoreItem& row : storeInventory()) {
    GameObject& copy = scene.Instantiate(itemTemplate, content);
    copy.SetName(row.id);
    // Stays hidden until ShowCategory lists the row and gives the button its position.
    copy.SetActive(false);
    const bool carrotItem = row.category == "carrots";
    auto& button = copy.Get<platform::Button>();
    // The kind of row decides the click handler once, at creation: carrot rows go to the purchase
    // side, all others to the plain item handler.
    button.onClick = {{std::string(carrotItem ? "Store.ClickCarrotStoreItem" : "Store.ClickNormalStoreItem"), {}, {}}};
    // The sprite name is derived from the id: the row tv1 uses items/tv1.
    copy.Find(ITEM_PICTURE).Get<platform::Image>().sprite = "items/" + row.id;
    // Keeps pointers to the parts that later change, so that marking and showing need no further
    // searches in the scene. They are good for as long as the copy exists.
    ItemButton parts{&copy,
                     &button,
                     &copy.Get<platform::Image>(),
                     &copy.Find(ITEM_OWNED_MARK),
                     &copy.Find(ITEM_PRICE_ICON),
                     &copy.Find(ITEM_LABEL),
                     &copy.Find(ITEM_LABEL).Get<platform::Text>(),
                     &copy.Find(ITEM_SILHOUETTE)};
    parts.owned->SetActive(false);
    parts.carrot->SetActive(carrotItem);
    parts.levelreq->SetActive(true);
    parts.silhouette->SetActive(false);
    // Every row gets an entry under its id, which the at() calls elsewhere rely on; at() throws
    // for an id that is missing. Ids must be unique, since a second row with the same id would not
    // replace the first entry.
    buttons_.emplace(row.id, parts);
  }
}

// The level may have risen while the panel was closed, so the room buttons are updated on each
// opening. The search for "carrot" matches the carrots tab and its filters alike; if one of them
// was last shown it stays, otherwise the panel follows the pet's current room.
void Store::OnEnable() {
  UpdateUnlockableStoreItemsInteractability();
  if (lastCategoryShown.find("carrot") == std::string::npos) ShowCurrentRoomStoreCategory();
}

void Store::ShowCurrentRoomStoreCategory() {
  const int room = game::SavedGame().currentRoom;
  // Checked before the cast, where a negative number would turn into a huge index. With no valid
  // room the panel keeps what it showed.
  if (room < 0 || room >= ROOM_COUNT) return;
  ShowCategory(std::string(ROOM_CATEGORIES.at(static_cast<std::size_t>(room))));
}

// All tabs return to the plain colour first, so at most one is highlighted. A filter name matches
// no tab and leaves them all plain.
void Store::HighlightCtgButton(std::string_view ctg) {
  GameObject& panel = Object();
  for (const Tab& tab : TABS) panel.Find(tab.button).Get<platform::Image>().color = game::HexToRgb(TAB_COLOR);
  const auto tab = std::ranges::find(TABS, ctg, &Tab::category);
  if (tab != TABS.end()) panel.Find(tab->button).Get<platform::Image>().color = game::HexToRgb(TAB_HIGHLIGHT);
}

// Also serves as the refresh of the category already on show: labels, positions and marks are
// worked out again from the saved game on every call.
void Store::ShowCategory(std::string category) {
  game::PlayClickAudio();
  HighlightCtgButton(category);
  GameObject& panel = Object();
  const bool carrotsShown = category == "carrots" || IsCarrotFilter(category);
  panel.Find(FILTERS).SetActive(carrotsShown);
  panel.Find(DIVIDER).SetActive(!carrotsShown);
  // Compared before the next line overwrites the old value, which decides below whether the scroll
  // position is kept.
  const bool sameAsBefore = category == lastCategoryShown;
  lastCategoryShown = category;

  // Hiding every button first means only those in the new layout need to be switched on.
  for (auto& [id, parts] : buttons_) parts.object->SetActive(false);
  const platform::Culture& culture = game::Services().culture;
  const GridLayout layout = LayOutGrid(storeInventory(), category, Ownership());
  for (const GridCell& cell : layout.cells) {
    ItemButton& parts = buttons_.at(cell.item->id);
    parts.object->SetActive(true);
    // Carrot rows show their price as a formatted number; room rows show their level, such as "Lvl
    // 5" for a required level of 5.
    parts.levelreqText->text = cell.item->category == "carrots" ? culture.FormatN0(cell.item->carrotCost)
                                                                : fmt::format("Lvl {}", cell.item->levelReq);
    parts.object->Get<platform::RectTransform>().localPosition = cell.position;
  }
  GameObject& content = panel.Find(GRID);
  // The height is set before the scroll position, since a normalised position is a share of the
  // scrollable height and means another place once that height changes.
  content.Get<platform::RectTransform>().size = {GRID_CONTENT_WIDTH, layout.contentHeight};
  auto& scrollView = content.Parent()->Get<platform::ScrollView>();
  // The same category keeps its place; a new one starts at the top.
  scrollView.SetVerticalNormalizedPosition(sameAsBefore ? scrollView.VerticalNormalizedPosition() : 1);
  // The marks come after the labels are filled in. Both calls cover buttons outside the shown
  // category too, so hidden tiles are also up to date.
  MarkCarrotItemsOwned();
  HighlightVisibleItemsOwned();
}

// The text is looked up from the panel, so it must name an object within it.
void Store::TogglePopup(std::string popup) {
  GameObject& child = Object().Find(popup);
  child.SetActive(!child.ActiveSelf());
}

// --- Marks ----------------------------------------------------------------------------

// Owned carrot items show the mark in place of their price; the others their
// price again, so a mark never outlives the item.
void Store::MarkCarrotItemsOwned() {
  // The set holds views of the ids in the saved game, which must not change during this pass.
  std::unordered_set<std::string_view> owned;
  for (const OwnedItem& item : game::SavedGame().ownedItems)
    if (item.category == "carrots") owned.insert(item.id);
  const platform::Color markColor = game::HexToRgb(OWNED_MARK_COLOR);
  for (const StoreItem& row : storeInventory()) {
    if (row.category != "carrots") continue;
    ItemButton& parts = buttons_.at(row.id);
    const bool isOwned = owned.contains(row.id);
    // The mark is set against the price icon and label on every pass, in both directions, so the
    // result does not depend on what the button showed before.
    parts.owned->SetActive(isOwned);
    if (isOwned) parts.owned->Get<platform::Text>().color = markColor;
    parts.carrot->SetActive(!isOwned);
    parts.levelreq->SetActive(!isOwned);
  }
}

// Being owned is not enough for the tint: an owned item that is switched off gets the plain
// colour. This covers room items and carrot items alike.
void Store::HighlightVisibleItemsOwned() {
  std::unordered_set<std::string_view> onShow;
  for (const OwnedItem& item : game::SavedGame().ownedItems)
    if (item.visible) onShow.insert(item.id);
  const platform::Color shown = game::HexToRgb(TILE_ON_SHOW);
  const platform::Color plain = game::HexToRgb(TILE_COLOR);
  for (auto& [id, parts] : buttons_) parts.tile->color = onShow.contains(id) ? shown : plain;
}

void Store::UpdateUnlockableStoreItemsInteractability() {
  const int level = game::SavedGame().level;
  for (const StoreItem& row : storeInventory()) {
    // Rows that are not unlockables keep the button state they were created with; their level is
    // tested by PurchaseRefusal.
    if (!row.isSingleUnlockable && !row.isMultipleUnlockable) continue;
    ItemButton& parts = buttons_.at(row.id);
    // Reaching the level is enough: at level 5 a row requiring 5 can be clicked and one requiring
    // 6 cannot.
    parts.button->interactable = level >= row.levelReq;
    parts.silhouette->SetActive(false);
  }
}

// --- Queries ----------------------------------------------------------------------------

bool Store::IsStoreItemOwned(std::string_view itemId) { return IsOwned(game::SavedGame().ownedItems, itemId); }

bool Store::IsSpecialCodeItemRedeemed(std::string_view item) {
  // The namespace must be written out: inside the class the bare name finds this one-argument
  // member, which would hide the free function.
  return tidewell::IsSpecialCodeItemRedeemed(item, Ownership());
}

bool Store::CarrotItemsSubCategoryCondition(std::string_view subCategory, const StoreItem& item) {
  return MatchesCarrotFilter(subCategory, item, game::SavedGame().ownedItems);
}

// --- The silent rebuild -------------------------------------------------------------------

void Store::ForceRefreshStore() {
  const SilencedClick silenced;
  // A copy, because showing other categories overwrites lastCategoryShown.
  const std::string shownBefore = lastCategoryShown;
  GameObject& panel = game::Canvas().Find(STORE);
  panel.SetActive(true);
  for (std::string_view tab : {"BedroomCtg", "CarrotCtg", "BedroomCtg"})
    panel.Find(tab).Get<platform::Button>().Click();
  // Only the tab is restored: if a filter such as carrotItemsFace was on show, TabButtonOf gives
  // the carrots tab itself.
  if (!shownBefore.empty()) panel.Find(TabButtonOf(shownBefore)).Get<platform::Button>().Click();
  // The panel ends up closed even if it was open when the refresh began.
  panel.SetActive(false);
}

}  // namespace tidewell
