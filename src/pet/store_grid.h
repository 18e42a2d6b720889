// What the store panel lists for a tab or a filter of the carrots tab, where
// each button goes, and whether an item may be bought: pure rules over the
// catalogue and the saved game.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace tidewell {

struct OwnedItem;
struct SpecialCodes;
struct StoreItem;

// What of the saved game the listing depends on.
struct StoreOwnership {
  const std::vector<OwnedItem>& ownedItems;
  const std::vector<std::string>& redeemedCodes;
  const SpecialCodes& codes;
};

bool IsOwned(const std::vector<OwnedItem>& ownedItems, std::string_view itemId);
bool IsSpecialCodeItemRedeemed(std::string_view itemId, const StoreOwnership& ownership);
// The test of a filter of the carrots tab; false for any other text.
bool MatchesCarrotFilter(std::string_view filter, const StoreItem& item, const std::vector<OwnedItem>& ownedItems);
bool IsCarrotFilter(std::string_view category);

inline constexpr float GRID_COLUMN_STEP = 332;
inline constexpr float GRID_ROW_STEP = 315;
inline constexpr float GRID_CONTENT_WIDTH = 1125;

struct GridCell {
  const StoreItem* item;
  platform::Vec2 position;
};

struct GridLayout {
  std::vector<GridCell> cells;  // in list order, three to a row
  float contentHeight = GRID_ROW_STEP;
};

// The rows of `inventory` a category lists, laid out in rows of three. Rows
// sold only after a promo code, or never sold, are left out until redeemed
// or owned.
GridLayout LayOutGrid(std::span<const StoreItem> inventory, std::string_view category, const StoreOwnership& ownership);

// Why `row` cannot be bought now; none when it can.
std::optional<std::string> PurchaseRefusal(const StoreItem& row, int level, int carrots,
                                           const StoreOwnership& ownership);

}  // namespace tidewell
