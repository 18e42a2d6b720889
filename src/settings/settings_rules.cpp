/*
 * Applies the panel's rules to values passed in: HideItemsOfCategory clears visibility flags in
 * the caller's own list, while ClassifySpecialCode only compares text and leaves acting on the
 * result to its caller.
 */
#include "settings/settings_rules.h"

#include <algorithm>

#include "core/records.h"
#include "pet/room_categories.h"
#include "settings/app_settings.h"

namespace tidewell {

std::vector<const OwnedItem*> HideItemsOfCategory(std::vector<OwnedItem>& ownedItems, std::string_view category) {
  std::vector<const OwnedItem*> groupsToShowDefault;
  if (category == "carrots") {
    for (OwnedItem& item : ownedItems)
      if (item.category == "carrots" && item.isBunnyCostume) item.visible = false;
    return groupsToShowDefault;
  }
  const auto room = RoomOfCategory(category);
  // A category that has no room hides nothing.
  if (!room) return groupsToShowDefault;
  for (OwnedItem& item : ownedItems) {
    // Unlockables match by their own category, whereas a draggable "carrots" item matches by the
    // room it was placed in.
    if (item.category == category && (item.isSingleUnlockable || item.isMultipleUnlockable)) {
      item.visible = false;
      // The pointer refers into `ownedItems`, so it dangles once that vector reallocates.
      if (item.isMultipleUnlockable) groupsToShowDefault.push_back(&item);
    } else if (item.category == "carrots" && item.isDraggable && item.draggableRoom == *room) {
      item.visible = false;
    }
  }
  return groupsToShowDefault;
}

SpecialCode ClassifySpecialCode(std::string_view loweredText, const SpecialCodes& codes,
                                const std::vector<std::string>& redeemedCodes) {
  // An empty field matches nothing, even when a code was configured empty.
  if (loweredText.empty() || std::ranges::find(redeemedCodes, loweredText) != redeemedCodes.end())
    return SpecialCode::NONE;
  // If two codes are configured alike, the earlier test wins.
  if (loweredText == codes.energyCode) return SpecialCode::ENERGY;
  if (loweredText == codes.developerCode) return SpecialCode::DEVELOPER;
  if (loweredText == codes.petRockCode) return SpecialCode::PET_ROCK;
  if (loweredText == codes.fishCode) return SpecialCode::FISH;
  return SpecialCode::NONE;
}

}  // namespace tidewell
