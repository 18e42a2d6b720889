// The store's actions behind its item buttons and popups: previews, buying,
// showing and hiding owned items, and the room of a placed item.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/clicker_rules.h"
#include "core/game.h"
#include "pet/bunny_speech.h"
#include "pet/costume_slots.h"
#include "pet/still_copy.h"
#include "pet/store_catalogue.h"
#include "pet/store_grid.h"
#include "pet/store_paths.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/app_settings.h"

namespace tidewell {

using platform::GameObject;
using namespace store_paths;

namespace {

// The parts of the pet a costume preview changes on its copy.
const platform::ScreenPath PET_MOUTHS{BUNNY, "Mouths"};
const platform::ScreenPath TALKING_MOUTH{PET_MOUTHS, "talking"};
const platform::ScreenPath PET_EYES{BUNNY, "Eyes"};
const platform::ScreenPath SLEEPING_EYES{PET_EYES, "sleep"};
const platform::ScreenPath OPEN_EYES{PET_EYES, "normal"};
const platform::ScreenPath BLINKING_EYES{PET_EYES, "blink"};

constexpr platform::Vec2 PREVIEW_POSITION{-247.4f, -40};
constexpr float PREVIEW_MAX_WIDTH = 300;

void Log(std::string_view line) { game::Services().log.Write(line); }

// For ids that must exist: an unknown one throws instead of returning null. The reference points
// into the shared catalogue vector, so it must not be kept across SortInventoryByLevel, which
// moves rows, or ResetStatics, which frees them.
const StoreItem& RowOf(std::string_view id) {
  const StoreItem* row = Store::FindItem(id);
  if (!row) throw std::invalid_argument(fmt::format("no item of the store has the id \"{}\"", id));
  return *row;
}

// Null when the item has no entry. The pointer leads into the saved vector, so adding or erasing
// entries can leave it dangling; look it up again after such a change.
OwnedItem* FindOwned(std::string_view id) {
  auto& owned = game::SavedGame().ownedItems;
  const auto found = std::ranges::find(owned, id, &OwnedItem::id);
  return found == owned.end() ? nullptr : &*found;
}

// A new preview replaces the last one at once, so lookups by name find the new one.
void RemovePreview(GameObject& popup, std::string_view name) {
  if (GameObject* old = popup.TryFind(name)) popup.GetScene().DestroyImmediate(*old);
}

// The name given here is the one RemovePreview looks for next time, so both must be called with
// the same string. The copy is activated explicitly and so does not depend on the active state it
// came with.
GameObject& PlacePreview(GameObject& copy, std::string_view name) {
  copy.SetName(std::string(name));
  copy.Get<platform::RectTransform>().localPosition = PREVIEW_POSITION;
  copy.SetActive(true);
  return copy;
}

}  // namespace

// --- Item buttons ---------------------------------------------------------------------

void Store::ClickNormalStoreItem() {
  game::PlayClickAudio();
  // With nothing selected, the previously touched id stays in place. The popup's later actions
  // read itemIdTouched, not the button, so this must be set before the popup opens.
  if (GameObject* pressed = GetScene().Selected()) itemIdTouched = pressed->Name();
  TogglePopup("UnlockableShowHide");
}

void Store::ClickCarrotStoreItem() {
  game::PlayClickAudio();
  if (GameObject* pressed = GetScene().Selected()) itemIdTouched = pressed->Name();
  // The pressed object's name serves as the catalogue id, so a button named otherwise makes RowOf
  // throw here, before a popup is toggled.
  const StoreItem& row = RowOf(itemIdTouched);
  if (IsStoreItemOwned(itemIdTouched)) {
    // An owned item skips preview and purchase and goes straight to its show and hide popup. For
    // an unowned one the preview is built before its popup is toggled: "petrock" has no costume
    // slot, is therefore draggable, and leads to "DraggableTransaction".
    TogglePopup(row.isDraggable ? "DraggableShowHide" : "BunnyCostumeShowHide");
  } else if (row.isDraggable) {
    DraggableItemPreview();
    TogglePopup("DraggableTransaction");
  } else {
    BunnyCostumePreview();
    TogglePopup("BunnyCostumeTransaction");
  }
}

// --- Previews ---------------------------------------------------------------------------

void Store::DraggableItemPreview() {
  GameObject& popup = Object().Find(DRAGGABLE_TRANSACTION);
  RemovePreview(popup, "DraggablePreview");
  const GameObject& placeable = game::Canvas().Find(DRAGGABLES_BUCKET).Find(itemIdTouched);
  GameObject& preview = PlacePreview(GetScene().Instantiate(placeable, popup), "DraggablePreview");
  RemovePointerReceivers(preview);  // a picture of the item: it cannot be dragged from the popup
  auto& rect = preview.Get<platform::RectTransform>();
  rect.rotation = 0;
  // Caps the width and leaves the height alone: a 420 wide item becomes 300 wide, and a 180 wide
  // one keeps its 180.
  rect.size.x = std::min(rect.size.x, PREVIEW_MAX_WIDTH);
  SetBuyButton(DRAGGABLE_BUY_BUTTON, RowOf(itemIdTouched));
}

void Store::BunnyCostumePreview() {
  GameObject& popup = Object().Find(BUNNY_COSTUME_TRANSACTION);
  RemovePreview(popup, "BunnyPreview");
  platform::Scene& scene = GetScene();
  GameObject& preview = PlacePreview(scene.Instantiate(game::Canvas().Find(BUNNY), popup), "BunnyPreview");
  MakeStillPet(preview);
  GameObject& mouths = preview.Find(PET_MOUTHS);
  // The pet may have been copied in mid-speech. Its speech behaviour is gone from the copy, so
  // nothing there would close the talking mouth again; the resting mouth is put back by hand.
  if (mouths.Find(TALKING_MOUTH).ActiveSelf()) {
    mouths.Find(TALKING_MOUTH).SetActive(false);
    mouths.Find(BunnySpeech::RestingMouth()).SetActive(true);
  }

  const auto& owned = game::SavedGame().ownedItems;
  GameObject& eyes = preview.Find(PET_EYES);
  // A sleeping pet keeps its closed eyes. An awake one may have been copied in mid-blink, so its
  // eyes are set from the owned items: with "eyes2" visible, the normal eyes go off, "eyes2" goes
  // on and the blink goes off. With no eye costume visible, the normal eyes go on.
  if (!eyes.Find(SLEEPING_EYES).ActiveSelf()) {
    const auto wornEyes = std::ranges::find_if(
        owned, [](const OwnedItem& item) { return item.bunnyCostumeCategory == "eyes" && item.visible; });
    eyes.Find(OPEN_EYES).SetActive(wornEyes == owned.end());
    if (wornEyes != owned.end()) eyes.Find(wornEyes->id).SetActive(true);
    eyes.Find(BLINKING_EYES).SetActive(false);
  }

  const StoreItem& row = RowOf(itemIdTouched);
  const CostumeSlot* slot = FindCostumeSlot(row.bunnyCostumeCategory);
  // Runs after mouth and eyes are settled, so the previewed costume has the last word on its
  // layer. Hiding the layer's children first takes off what the pet wears there: previewing
  // "crown0" while "beanie0" is worn shows the crown alone. Other layers keep what the pet has on.
  if (slot && !slot->layer.empty()) {
    GameObject& layer = preview.Find(slot->layer);
    for (const auto& child : layer.Children()) child->SetActive(false);
    layer.Find(row.id).SetActive(true);
  } else if (row.bunnyCostumeCategory == "pose" && row.id == SLEEPING_POSE) {
    // The sleeping pose has no layer object to switch on; it is shown by turning the whole copy
    // and closing its eyes. This overrides the eyes chosen above, a worn eye costume included.
    preview.Get<platform::RectTransform>().rotation = 90;
    for (const auto& child : eyes.Children()) child->SetActive(false);
    eyes.Find(SLEEPING_EYES).SetActive(true);
  }
  SetBuyButton(BUNNY_COSTUME_BUY_BUTTON, row);
}

// Enables the button exactly when PurchaseRefusal gives no reason to refuse. BuyCarrotStoreItem
// asks the same function with the same inputs; keep the two calls alike, or the button and the
// purchase will disagree.
void Store::SetBuyButton(const platform::ScreenPath& buyButton, const StoreItem& row) {
  const State& state = game::SavedGame();
  const StoreOwnership ownership{state.ownedItems, state.redeemedCodes, AppSettings::Current().specialCodes};
  Object().Find(buyButton).Get<platform::Button>().interactable =
      !PurchaseRefusal(row, state.level, state.carrots, ownership);
}

// --- Buying -----------------------------------------------------------------------------

void Store::BuyCarrotStoreItem() {
  game::PlayClickAudio();
  const StoreItem& row = RowOf(itemIdTouched);
  State& state = game::SavedGame();
  const StoreOwnership ownership{state.ownedItems, state.redeemedCodes, AppSettings::Current().specialCodes};
  // Checked again because the button was set when the preview was built, and level, carrots or
  // ownership may have changed since. A refusal returns before anything in the state is touched.
  if (const auto refusal = PurchaseRefusal(row, state.level, state.carrots, ownership)) {
    Log(fmt::format("Not buying {}: {}", row.id, *refusal));
    return;
  }
  state.carrots -= row.carrotCost;
  OwnedItem bought;
  bought.id = row.id;
  bought.isDraggable = row.isDraggable;
  bought.isBunnyCostume = row.isBunnyCostume;
  bought.category = row.category;
  bought.bunnyCostumeCategory = row.bunnyCostumeCategory;
  // A bought item starts hidden. The show and hide popup opened at the end of this method is where
  // the player puts it on display.
  bought.visible = false;
  state.ownedItems.push_back(std::move(bought));
  // Saved once, after both the deduction and the new entry, so the save never holds one without
  // the other.
  game::Save("Saving bought carrot item: " + row.id);
  game::UpdateDisplayInfo();
  MarkCarrotItemsOwned();
  if (row.isDraggable) {
    // These are toggles, not open and close calls: the pair relies on the transaction popup being
    // open and the show and hide popup being closed.
    TogglePopup("DraggableTransaction");
    TogglePopup("DraggableShowHide");
  } else {
    TogglePopup("BunnyCostumeTransaction");
    TogglePopup("BunnyCostumeShowHide");
  }
  // Price and id form the event name, for example "cc_1000_beret0".
  game::LogEvent(fmt::format("cc_{}_{}", row.carrotCost, row.id));
}

// --- Showing and hiding ---------------------------------------------------------------------

OwnedItem* Store::TouchedOwnedItem(std::string_view action) {
  OwnedItem* item = FindOwned(itemIdTouched);
  if (!item) Log(fmt::format("No owned item {} to {}: nothing changed", itemIdTouched, action));
  return item;
}

void Store::CarrotStoreItemShowHideOptions(std::string action) {
  game::PlayClickAudio();
  OwnedItem* item = TouchedOwnedItem(action);
  if (!item) return;
  if (action == "show") {
    if (item->isDraggable) {
      // Showing a placeable takes two steps: it is marked visible here, and
      // ShowDraggableRoomSelection sets its room afterwards. Until then the entry keeps the room
      // it had.
      TogglePopup("DraggableRoomSelection");
    } else if (item->isBunnyCostume) {
      // One costume per slot.
      for (OwnedItem& other : game::SavedGame().ownedItems)
        if (other.bunnyCostumeCategory == item->bunnyCostumeCategory) other.visible = false;
    }
    // Must follow the loop above, which also clears this item, since it shares its own slot.
    // Showing "crown0" over "beanie0" first turns both hats off, then the crown on.
    item->visible = true;
  } else if (action == "hide") {
    item->visible = false;
  }
  if (item->isDraggable) {
    // Both showing and hiding reset the position, so an item put back on display starts from 0, 0
    // and not from where it was last dragged.
    item->draggableX = 0;
    item->draggableY = 0;
    game::Save("Saving draggable item visibility: " + action);
    TogglePopup("DraggableShowHide");
  } else if (item->isBunnyCostume) {
    game::Save("Saving bunny costume item visibility: " + action);
    TogglePopup("BunnyCostumeShowHide");
  }
  // Rebuilds the scene from the owned items, so it must come after the changes above. It may drop
  // corrupt entries from that list, so `item` must not be used past this call.
  DisplayOwnedItems();
  HighlightVisibleItemsOwned();
}

void Store::ShowDraggableRoomSelection(int room) {
  game::PlayClickAudio();
  // Valid rooms run from 0 to ROOM_COUNT - 1. The check comes before the lookup, so a bad number
  // never reaches the saved entry.
  if (room < 0 || room >= ROOM_COUNT) {
    Log(fmt::format("No room {} to place {} in: nothing changed", room, itemIdTouched));
    return;
  }
  OwnedItem* item = TouchedOwnedItem("place");
  if (!item) return;
  item->draggableRoom = room;
  game::Save(fmt::format("Saving draggable room selection: {}", room));
  TogglePopup("DraggableRoomSelection");
  DisplayOwnedItems();
}

// Compares category as well as group, because group names repeat between rooms: "rugGroup" exists
// in the bedroom, the kitchen and the living room, and showing a kitchen rug must not hide the
// bedroom's. The item passed in is hidden too when it is in the list, so callers set its own flag
// afterwards.
void Store::VisibleOffDataForMultipleUnlockableGroup(const OwnedItem& unlockableItem) {
  if (!unlockableItem.isMultipleUnlockable) return;
  for (OwnedItem& other : game::SavedGame().ownedItems)
    if (other.category == unlockableItem.category &&
        other.multipleUnlockableGroup == unlockableItem.multipleUnlockableGroup)
      other.visible = false;
}

void Store::UnlockableShowHideOptions(std::string action) {
  game::PlayClickAudio();
  const StoreItem& row = RowOf(itemIdTouched);
  // Carrot items are turned away here. Without this check the code below would create an owned
  // entry for one without payment.
  if (!row.isSingleUnlockable && !row.isMultipleUnlockable) {
    Log(fmt::format("{} is not a room item to {}: nothing changed", row.id, action));
    return;
  }
  OwnedItem* item = FindOwned(row.id);
  // Room items are unlocked by level and not bought, so the first use of one finds no entry and
  // creates it, hidden.
  if (!item) {
    Log("Owned item isn't in state yet, will create new entry now");
    OwnedItem unlocked;
    unlocked.id = row.id;
    unlocked.isSingleUnlockable = row.isSingleUnlockable;
    unlocked.isMultipleUnlockable = row.isMultipleUnlockable;
    unlocked.multipleUnlockableGroup = row.multipleUnlockableGroup;
    unlocked.category = row.category;
    unlocked.visible = false;
    game::SavedGame().ownedItems.push_back(std::move(unlocked));
    // Taken after the push_back, which may move the whole vector; a pointer obtained earlier could
    // dangle.
    item = &game::SavedGame().ownedItems.back();
  }
  // Reaching the level exactly is enough: "bed5" needs 12, so level 11 is refused and level 12
  // passes. Hiding is not tied to a level.
  if (action == "show" && row.levelReq > game::SavedGame().level) {
    Log(fmt::format("{} needs level {} to show: nothing changed", row.id, row.levelReq));
    return;
  }
  if (action == "show") {
    // Order matters: the group is cleared first, this item included, and then the item is switched
    // on. The group's default then gives way to it, and comes back when the item is hidden, so the
    // spot in the room is not left bare.
    VisibleOffDataForMultipleUnlockableGroup(*item);
    item->visible = true;
    MultipleUnlockableDefaultItemShowHideOptions(*item, "hide");
  } else if (action == "hide") {
    item->visible = false;
    MultipleUnlockableDefaultItemShowHideOptions(*item, "show");
  }
  game::Save(fmt::format("Saving Unlockable Item: {}, showOrHide: {}", row.id, action));
  UpdateUnlockableStoreItemsInteractability();
  DisplayOwnedItems();
  HighlightVisibleItemsOwned();
  TogglePopup("UnlockableShowHide");
}

}  // namespace tidewell
