// The store catalogue: every item the pet and its rooms can show, with the
// level that unlocks a room item and the carrot price of everything else.
// Static data, never saved; owned items copy their values out of these rows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/behaviour.h"

namespace tidewell::platform {
class Button;
class GameObject;
class HandlerRegistry;
class Image;
class ScreenPath;
class Text;
}  // namespace tidewell::platform

namespace tidewell {

struct OwnedItem;

// One row of the catalogue. Exactly one of the four kind flags is set.
struct StoreItem {
  bool isSingleUnlockable = false;    // room item standing alone, free from levelReq on
  bool isMultipleUnlockable = false;  // one of the alternatives of a group in its room
  bool isDraggable = false;           // placeable item bought with carrots
  bool isBunnyCostume = false;        // costume worn by the pet, bought with carrots
  std::string id;                     // also the name of every scene object of the item
  int levelReq = 0;                   // room items: 1 to 305; carrot items: 0
  std::string category;               // "bedroom", "garden", "kitchen", "livingroom" or "carrots"
  std::string multipleUnlockableGroup;  // unique together with category; "" for the others
  int carrotCost = 0;                 // carrot items only
  std::string bunnyCostumeCategory;   // a costume's slot; "" for every other row

  friend bool operator==(const StoreItem&, const StoreItem&) = default;
};

// The store: the catalogue statics, the panel "Canvas/Store" with its tabs,
// grid and actions, and the dressing of the rooms and the pet.
class Store final : public platform::Cloneable<Store, platform::Behaviour> {
 public:
  std::string_view TypeName() const override { return "Store"; }
  static void RegisterHandlers(platform::HandlerRegistry& registry);

  static std::string lastCategoryShown;  // the category the store panel showed last

  // The 385 rows, in catalogue order until SortInventoryByLevel. A function so
  // that the compact table is expanded once, on first use.
  static std::vector<StoreItem>& storeInventory();
  // The store panel's one re-ordering: by ascending levelReq, keeping the
  // catalogue order among equals, so carrot items come first.
  static void SortInventoryByLevel();
  // The first row with that id, or null.
  static const StoreItem* FindItem(std::string_view id);

  static const std::vector<std::string> specialCodeStoreItems;     // listed after their promo code
  static const std::vector<std::string> cannotBeBoughtStoreItems;  // listed only when owned
  static const std::vector<std::string> monthSkins;                // January to December
  static const std::vector<std::string> ultraRareSkins;
  static const std::vector<std::string> carrotItemsSubCategories;  // filters of the carrots tab

  // Each run starts from the catalogue order with nothing shown.
  static void ResetStatics();

  // --- Dressing the rooms and the pet (store_dressing.cpp) -------------------------
  // Rebuilds the rooms' items and the pet's costume from the owned items,
  // health and vacation mode; drops (and reports) entries that are corrupt.
  static void DisplayOwnedItems();
  // Shows ("show") or hides (anything else) the "default" of a multiple
  // unlockable's group in its room; other entries are ignored.
  static void MultipleUnlockableDefaultItemShowHideOptions(const OwnedItem& unlockableItem, std::string_view action);
  static void SpecialBehaviorUnlockedItems();
  // A fresh random pose for every placed cat (dog).
  static void RandomiseCatPoses();
  static void RandomiseDogPoses();
  // The sick mouth at 30 health or less, outside vacation mode.
  static void OverrideBunnyMouthAtLowHealth();

  // --- The panel (store_panel.cpp) ----------------------------------------------------
  // Rebuilds the panel silently, as other parts of the game do after they grant
  // or take away items; leaves it closed, also when it was open.
  static void ForceRefreshStore();
  static bool IsStoreItemOwned(std::string_view itemId);
  // Whether the promo code that lists this store item has been redeemed.
  static bool IsSpecialCodeItemRedeemed(std::string_view item);
  static bool CarrotItemsSubCategoryCondition(std::string_view subCategory, const StoreItem& item);

  void ShowCategory(std::string category);
  void TogglePopup(std::string popup);

  // --- Its actions (store_actions.cpp) ----------------------------------------------
  void ClickNormalStoreItem();
  void ClickCarrotStoreItem();
  void DraggableItemPreview();
  void BunnyCostumePreview();
  void BuyCarrotStoreItem();
  void CarrotStoreItemShowHideOptions(std::string action);
  void ShowDraggableRoomSelection(int room);
  void UnlockableShowHideOptions(std::string action);

  std::string itemIdTouched;  // the item whose button was pressed last

  void Awake() override;
  void OnEnable() override;

 private:
  // The grid's button of one catalogue row and the parts a rebuild touches.
  struct ItemButton {
    platform::GameObject* object = nullptr;
    platform::Button* button = nullptr;
    platform::Image* tile = nullptr;
    platform::GameObject* owned = nullptr;
    platform::GameObject* carrot = nullptr;
    platform::GameObject* levelreq = nullptr;
    platform::Text* levelreqText = nullptr;
    platform::GameObject* silhouette = nullptr;
  };

  void BuildGrid();
  void ShowCurrentRoomStoreCategory();
  void HighlightCtgButton(std::string_view ctg);
  void MarkCarrotItemsOwned();
  void HighlightVisibleItemsOwned();
  void UpdateUnlockableStoreItemsInteractability();
  void VisibleOffDataForMultipleUnlockableGroup(const OwnedItem& unlockableItem);
  // The owned entry of the remembered item; null (and logged) when there is none.
  OwnedItem* TouchedOwnedItem(std::string_view action);
  void SetBuyButton(const platform::ScreenPath& buyButton, const StoreItem& row);

  std::unordered_map<std::string, ItemButton> buttons_;  // by catalogue id

  static std::unique_ptr<std::vector<StoreItem>> inventory_;
};

// The catalogue rows in catalogue order, expanded from the compact table.
std::vector<StoreItem> ExpandStoreCatalogue();

}  // namespace tidewell
