// The settings panel's rules on plain values: what clearing a category hides
// and what a typed special code does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tidewell {

struct OwnedItem;
struct SpecialCodes;

// Hides (never removes) what clearing `category` hides: for "carrots" the
// costumes; for a room category its unlocked furniture and the items placed in
// that room. Returns the hidden multiple unlockables, whose groups then show
// their default look, in list order.
std::vector<const OwnedItem*> HideItemsOfCategory(std::vector<OwnedItem>& ownedItems, std::string_view category);

enum class SpecialCode { NONE, ENERGY, PET_ROCK, FISH, DEVELOPER };

// What the code field's text does now. The text is lower-cased by invariant
// rules; a promo code already in `redeemedCodes` does nothing.
SpecialCode ClassifySpecialCode(std::string_view loweredText, const SpecialCodes& codes,
                                const std::vector<std::string>& redeemedCodes);

}  // namespace tidewell
