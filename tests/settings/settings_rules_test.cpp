/*
 * Checks two rules on plain values, with no app or scene. HideItemsOfCategory clears the visible
 * flag of matching items in place and returns the hidden ones whose group needs its default shown
 * again. ClassifySpecialCode compares a text with the configured codes and the list of those
 * already redeemed, and answers with a kind. Both tests run through a table of cases.
 */
#include "settings/settings_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records.h"
#include "settings/app_settings.h"

namespace tidewell {
namespace {

// The kind sets one of four flags; any other word leaves all four false. The room has a meaning
// only for "placed" items. Every "multiple" item gets the same group name, so the tests tell such
// items apart by id.
OwnedItem Item(std::string id, std::string category, std::string kind, int room = 0) {
  OwnedItem item;
  item.id = std::move(id);
  item.category = std::move(category);
  item.visible = true;
  item.isSingleUnlockable = kind == "single";
  item.isMultipleUnlockable = kind == "multiple";
  item.isDraggable = kind == "placed";
  item.isBunnyCostume = kind == "costume";
  item.draggableRoom = room;
  if (item.isMultipleUnlockable) item.multipleUnlockableGroup = "bedGroup";
  return item;
}

// A small collection: furniture of two rooms, items placed in two rooms, a worn costume.
std::vector<OwnedItem> Owned() {
  // Placed items and the costume share the category "carrots", so category alone can't decide what
  // to hide: a placed item goes by its room. Here cat0 stands in room 2, the kitchen, and plant in
  // room 0, the bedroom.
  return {Item("lamp", "kitchen", "single"),      Item("bed2", "bedroom", "multiple"),
          Item("fridge2", "kitchen", "multiple"), Item("cat0", "carrots", "placed", 2),
          Item("plant", "carrots", "placed", 0),  Item("hat1", "carrots", "costume")};
}

// Keeps the order of the input, so expected lists must follow the order in Owned().
std::vector<std::string> StillShown(const std::vector<OwnedItem>& items) {
  std::vector<std::string> ids;
  for (const OwnedItem& item : items)
    if (item.visible) ids.push_back(item.id);
  return ids;
}

TEST(ClearItemsTest, HidesOnlyWhatTheCategoryShowsAndKeepsEverythingOwned) {
  struct Case {
    std::string category;
    std::vector<std::string> shown;
    std::vector<std::string> groupDefaults;
  };
  // For "kitchen", lamp and fridge2 go by category and cat0 by its room, which leaves bed2, plant
  // and hat1. Only fridge2 is reported, because lamp is a single item without a group. "carrots"
  // hides the costume but not the placed items of that category, and an unknown name like "attic"
  // hides nothing.
  const std::vector<Case> cases{
      {"carrots", {"lamp", "bed2", "fridge2", "cat0", "plant"}, {}},
      {"kitchen", {"bed2", "plant", "hat1"}, {"fridge2"}},
      {"bedroom", {"lamp", "fridge2", "cat0", "hat1"}, {"bed2"}},
      {"garden", {"lamp", "bed2", "fridge2", "cat0", "plant", "hat1"}, {}},
      {"livingroom", {"lamp", "bed2", "fridge2", "cat0", "plant", "hat1"}, {}},
      {"attic", {"lamp", "bed2", "fridge2", "cat0", "plant", "hat1"}, {}},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, since the call changes the visible flags in place.
    std::vector<OwnedItem> items = Owned();
    std::vector<std::string> defaults;
    for (const OwnedItem* item : HideItemsOfCategory(items, c.category)) defaults.push_back(item->id);
    EXPECT_EQ(items.size(), 6u) << c.category << ": nothing is removed";
    EXPECT_EQ(StillShown(items), c.shown) << c.category;
    EXPECT_EQ(defaults, c.groupDefaults) << c.category;
  }
}

TEST(SpecialCodeTest, EachCodeDoesItsOwnThingOnceExceptTheDeveloperCode) {
  const SpecialCodes codes;
  struct Case {
    std::string text;
    std::vector<std::string> redeemed;
    SpecialCode expected;
  };
  // The whole text must match: one letter too few or too many gives NONE. A redeemed code blocks
  // only itself, not the others.
  const std::vector<Case> cases{
      {"orchardwindtumbling", {}, SpecialCode::ENERGY},
      {"lanternfig", {}, SpecialCode::PET_ROCK},
      {"wisp", {}, SpecialCode::FISH},
      {"837195260q", {}, SpecialCode::DEVELOPER},
      {"lanternfig", {"lanternfig"}, SpecialCode::NONE},
      {"wisp", {"lanternfig"}, SpecialCode::FISH},
      {"orchardwindtumbling", {"orchardwindtumbling"}, SpecialCode::NONE},
      {"lanternfi", {}, SpecialCode::NONE},
      {"lanternfigs", {}, SpecialCode::NONE},
      {"", {}, SpecialCode::NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifySpecialCode(c.text, codes, c.redeemed), c.expected) << c.text;

  SpecialCodes configured;
  // Replacing a code also retires the old word, which the second check below confirms.
  configured.fishCode = "bubbles";
  EXPECT_EQ(ClassifySpecialCode("bubbles", configured, {}), SpecialCode::FISH) << "codes are configuration values";
  EXPECT_EQ(ClassifySpecialCode("wisp", configured, {}), SpecialCode::NONE);
  // The cleared field now equals the empty input, so a bare comparison would answer ENERGY; NONE
  // requires that empty text is ruled out.
  configured.energyCode.clear();
  EXPECT_EQ(ClassifySpecialCode("", configured, {}), SpecialCode::NONE) << "an emptied field matches no code";
}

}  // namespace
}  // namespace tidewell
