/*
 * Chooses which catalogue rows a tab or filter lists, places them in a three-column grid and words
 * the reason a purchase is refused. LayOutGrid walks the rows in the order given, tests each
 * against the category or, for a filter, through MatchesCarrotFilter, and then drops those that
 * Withheld rejects. PurchaseRefusal uses the same Withheld test, so a row kept off the grid by it
 * cannot be bought either. The resulting cells point into the inventory passed in, which must
 * outlive the layout and keep its order.
 */
#include "pet/store_grid.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/records.h"
#include "pet/store_catalogue.h"
#include "settings/app_settings.h"

namespace tidewell {

namespace {

bool Listed(const std::vector<std::string>& list, std::string_view id) {
  return std::ranges::find(list, id) != list.end();
}

// The kinds match anywhere in the id, so cat0 counts through "cat", and so would any other id
// containing those letters. The last three ids must match exactly.
bool IsPet(std::string_view id) {
  constexpr std::array<std::string_view, 9> KINDS{"cat",   "dog",  "chinchilla", "squirrel", "hamster",
                                                  "ducky", "bird", "hedgehog",   "turtle"};
  return std::ranges::any_of(KINDS, [id](std::string_view kind) { return id.find(kind) != std::string_view::npos; }) ||
         id == "frog0" || id == "petrock" || id == "betafish";
}

bool SlotIsOneOf(const StoreItem& item, std::initializer_list<std::string_view> slots) {
  return std::ranges::find(slots, item.bunnyCostumeCategory) != slots.end();
}

// Promo items wait for their code; items never sold are shown only when owned.
bool Withheld(const StoreItem& row, const StoreOwnership& ownership) {
  // A row on both lists must pass both tests: redeeming its code does not lift the ownership
  // condition below.
  if (Listed(Store::specialCodeStoreItems, row.id) && !IsSpecialCodeItemRedeemed(row.id, ownership)) return true;
  return Listed(Store::cannotBeBoughtStoreItems, row.id) && !IsOwned(ownership.ownedItems, row.id);
}

}  // namespace

bool IsOwned(const std::vector<OwnedItem>& ownedItems, std::string_view itemId) {
  return std::ranges::any_of(ownedItems, [itemId](const OwnedItem& item) { return item.id == itemId; });
}

bool IsSpecialCodeItemRedeemed(std::string_view itemId, const StoreOwnership& ownership) {
  const std::string_view code = ownership.codes.CodeUnlocking(itemId);
  // An empty code means that no code unlocks the item, so it must not be looked up among the
  // redeemed ones.
  return !code.empty() && std::ranges::find(ownership.redeemedCodes, code) != ownership.redeemedCodes.end();
}

bool IsCarrotFilter(std::string_view category) { return Listed(Store::carrotItemsSubCategories, category); }

bool MatchesCarrotFilter(std::string_view filter, const StoreItem& item, const std::vector<OwnedItem>& ownedItems) {
  const bool carrots = item.category == "carrots";
  if (filter == "carrotItemsAll") return carrots;
  if (filter == "carrotItemsSkinsOutfits") return SlotIsOneOf(item, {"skin", "outfits"});
  if (filter == "carrotItemsAurasEffects") return SlotIsOneOf(item, {"auras", "effects"});
  if (filter == "carrotItemsFace")
    return SlotIsOneOf(item, {"eyes", "glasses", "mouths", "cheeks", "eyebrows", "mustaches"});
  if (filter == "carrotItemsHands") return item.bunnyCostumeCategory == "lefthand";
  if (filter == "carrotItemsHatsNeck") return SlotIsOneOf(item, {"necklaces", "hat"});
  // IsPet does not cover snail0, so it is named here; the Misc filter excludes only what IsPet
  // covers.
  if (filter == "carrotItemsPets") return carrots && (IsPet(item.id) || item.id == "snail0");
  if (filter == "carrotItemsMisc") return carrots && !IsPet(item.id) && SlotIsOneOf(item, {"", "pose", "capes"});
  if (filter == "carrotItemsOwned") return carrots && IsOwned(ownedItems, item.id);
  return false;
}

GridLayout LayOutGrid(std::span<const StoreItem> inventory, std::string_view category,
                      const StoreOwnership& ownership) {
  const bool filter = IsCarrotFilter(category);
  GridLayout layout;
  // x runs through -332, 0 and 332, then returns to -332 while y drops by 315; the fourth cell is
  // at (-332, -315).
  float x = -GRID_COLUMN_STEP;
  float y = 0;
  int rows = 1;
  int column = 0;
  for (const StoreItem& row : inventory) {
    const bool matches = filter ? MatchesCarrotFilter(category, row, ownership.ownedItems) : row.category == category;
    if (!matches || Withheld(row, ownership)) continue;
    ++column;
    layout.cells.push_back({&row, {x, y}});
    x += GRID_COLUMN_STEP;
    if (x > GRID_COLUMN_STEP) {
      x = -GRID_COLUMN_STEP;
      y -= GRID_ROW_STEP;
    }
    // A new row is counted only when its first cell is placed, so three items give one row (315
    // high) and four give two (630). An empty list still has the height of one row.
    if (column > 3) {
      column = 1;
      ++rows;
    }
  }
  layout.contentHeight = GRID_ROW_STEP * static_cast<float>(rows);
  return layout;
}

std::optional<std::string> PurchaseRefusal(const StoreItem& row, int level, int carrots,
                                           const StoreOwnership& ownership) {
  if (row.category != "carrots") return "it is a room item, free from its level on";
  // Tested before Withheld and the price, so an owned item is always reported as owned. Exactly
  // the required level or exactly the price is enough.
  if (IsOwned(ownership.ownedItems, row.id)) return "it is owned already";
  if (Withheld(row, ownership)) return "it is not for sale";
  if (row.levelReq > level) return fmt::format("it needs level {}", row.levelReq);
  if (carrots < row.carrotCost) return fmt::format("it costs {} carrots, {} are held", row.carrotCost, carrots);
  return std::nullopt;
}

}  // namespace tidewell
