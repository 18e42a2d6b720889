// What the store lists per tab and filter, where, and what may be bought.
#include "pet/store_grid.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records.h"
#include "pet/store_catalogue.h"
#include "settings/app_settings.h"

namespace tidewell {
namespace {

// Category and kind flags come from the catalogue row with the same id. An id without a row still
// gives an item, in category carrots with both flags false.
OwnedItem Owned(std::string id, bool visible = false) {
  OwnedItem item;
  // The lookup has to come before the move below, which leaves id unspecified.
  const StoreItem* row = Store::FindItem(id);
  item.id = std::move(id);
  item.category = row ? row->category : "carrots";
  item.isBunnyCostume = row && row->isBunnyCostume;
  item.isDraggable = row && row->isDraggable;
  item.visible = visible;
  return item;
}

// Grid, Ids and Lists build the grid anew from owned, redeemed and codes, so a test changes those
// fields and sees the effect in its next call. The catalogue is static and outlives a test, hence
// the reset on both sides.
class StoreGridTest : public ::testing::Test {
 protected:
  StoreGridTest() {
    Store::ResetStatics();
    // Sorting follows the reset, so each test starts from the level order that the position checks
    // rely on.
    Store::SortInventoryByLevel();
  }
  ~StoreGridTest() override { Store::ResetStatics(); }

  StoreOwnership Ownership() const { return {owned, redeemed, codes}; }
  GridLayout Grid(std::string_view category) const {
    return LayOutGrid(Store::storeInventory(), category, Ownership());
  }
  std::vector<std::string> Ids(std::string_view category) const {
    std::vector<std::string> ids;
    for (const GridCell& cell : Grid(category).cells) ids.push_back(cell.item->id);
    return ids;
  }
  bool Lists(std::string_view category, std::string_view id) const {
    // The list needs a name: both iterators must belong to one vector that outlives the
    // comparison.
    const auto ids = Ids(category);
    return std::ranges::find(ids, id) != ids.end();
  }

  std::vector<OwnedItem> owned;
  std::vector<std::string> redeemed;
  SpecialCodes codes;
};

TEST_F(StoreGridTest, EachTabAndFilterListsItsRows) {
  // The four rooms add up to 150 rows; carrots and carrotItemsAll both give 235 - 15 - 2 = 218. An
  // unknown or empty category gives an empty grid.
  struct Case {
    std::string_view category;
    std::size_t count;
  };
  // Without owned items or codes: 235 carrot items less the 15 never sold and the 2 promo items.
  for (const Case c :
       {Case{"bedroom", 61}, Case{"garden", 36}, Case{"kitchen", 25}, Case{"livingroom", 28}, Case{"carrots", 218},
        Case{"carrotItemsAll", 218}, Case{"carrotItemsPets", 26}, Case{"carrotItemsMisc", 41},
        Case{"carrotItemsHands", 19}, Case{"carrotItemsOwned", 0}, Case{"carrotItemsNothing", 0}, Case{"", 0}})
    EXPECT_EQ(Grid(c.category).cells.size(), c.count) << c.category;
}

TEST_F(StoreGridTest, OwnedAndRedeemedItemsJoinTheirListsAsTheCatalogueCountsThem) {
  // Twelve monthly skins and three more make the 15 items that are never sold; owning them lists
  // them.
  for (const char* id :
       {"januarySkin", "februarySkin", "marchSkin", "aprilSkin", "maySkin", "juneSkin", "julySkin", "augustSkin",
        "septemberSkin", "octoberSkin", "novemberSkin", "decemberSkin", "rosegoldSkin", "perfectattendance", "halo"})
    owned.push_back(Owned(id));
  // Redeeming lists the two promo items without making them owned: 218 + 15 + 2 = 235, while the
  // owned filter stays at 15.
  redeemed = {codes.petRockCode, codes.fishCode};
  EXPECT_EQ(Grid("carrots").cells.size(), 235u);
  EXPECT_EQ(Grid("carrotItemsPets").cells.size(), 28u);
  EXPECT_EQ(Grid("carrotItemsMisc").cells.size(), 42u);
  EXPECT_EQ(Grid("carrotItemsOwned").cells.size(), 15u);
}

TEST_F(StoreGridTest, PromoItemsWaitForTheirOwnCode) {
  EXPECT_FALSE(Lists("carrots", "petrock"));
  redeemed = {codes.petRockCode};
  EXPECT_TRUE(Lists("carrots", "petrock"));
  EXPECT_FALSE(Lists("carrots", "betafish"));
  // The codes come from the settings: another configured code lists nothing under the old one.
  codes.petRockCode = "anothercode";
  // The old code is still in redeemed but no longer matches the configured one.
  EXPECT_FALSE(Lists("carrots", "petrock"));
}

TEST_F(StoreGridTest, RowsFillThreeColumnsDownwardsInCatalogueOrder) {
  const GridLayout bedroom = Grid("bedroom");
  // Stops the test before the indexing below could run past the end.
  ASSERT_GE(bedroom.cells.size(), 4u);
  EXPECT_EQ(bedroom.cells[0].item->id, "bed0");
  EXPECT_EQ(bedroom.cells[0].position, (platform::Vec2{-332, 0}));
  EXPECT_EQ(bedroom.cells[1].position, (platform::Vec2{0, 0}));
  EXPECT_EQ(bedroom.cells[2].position, (platform::Vec2{332, 0}));
  // The fourth row wraps back to the left column, one line of 315 further down.
  EXPECT_EQ(bedroom.cells[3].position, (platform::Vec2{-332, -315}));
  EXPECT_EQ(bedroom.contentHeight, 315.0f * 21);  // 61 rows make 21 lines
  // Two rows of one level keep their catalogue order.
  const auto ids = Ids("bedroom");
  EXPECT_LT(std::ranges::find(ids, "nighttime1"), std::ranges::find(ids, "stringlights0"));
}

TEST_F(StoreGridTest, TheGridHeightCountsStartedRows) {
  struct Case {
    std::size_t items;
    float height;
  };
  // Each started line of three adds 315, with a minimum of one line: 0 items still give 315, 4
  // need two lines and 7 need three.
  for (const Case c : {Case{0, 315}, Case{1, 315}, Case{3, 315}, Case{4, 630}, Case{7, 945}}) {
    owned.clear();
    const auto& inventory = Store::storeInventory();
    for (std::size_t i = 0; i < c.items; ++i) owned.push_back(Owned(inventory[i].id));
    EXPECT_EQ(Grid("carrotItemsOwned").contentHeight, c.height) << c.items;
  }
}

TEST_F(StoreGridTest, FiltersTestSlotsAndNamesExactly) {
  struct Case {
    std::string_view filter;
    std::string_view id;
    bool listed;
  };
  // Without its code betafish would be missing from the pets filter.
  redeemed = {codes.petRockCode, codes.fishCode};
  for (const Case c : {Case{"carrotItemsSkinsOutfits", "redskin", true}, Case{"carrotItemsSkinsOutfits", "pjs0", true},
                       Case{"carrotItemsAurasEffects", "sparkles0", true}, Case{"carrotItemsFace", "mustache1", true},
                       Case{"carrotItemsFace", "wizardhat0", false}, Case{"carrotItemsHatsNeck", "scarf0", true},
                       Case{"carrotItemsPets", "snail0", true}, Case{"carrotItemsPets", "turtle1", true},
                       Case{"carrotItemsPets", "betafish", true}, Case{"carrotItemsPets", "frog0", true},
                       Case{"carrotItemsMisc", "pose0", true}, Case{"carrotItemsMisc", "goldenwings", true},
                       Case{"carrotItemsMisc", "dog0", false}, Case{"carrotItemsMisc", "plants3", true},
                       Case{"carrotItemsAll", "bed0", false}})
    EXPECT_EQ(Lists(c.filter, c.id), c.listed) << c.filter << " " << c.id;
}

TEST_F(StoreGridTest, BuyingIsRefusedForWhatCannotBeSold) {
  redeemed = {codes.fishCode};
  owned = {Owned("beret0")};
  struct Case {
    std::string_view id;
    int carrots;
    bool refused;
  };
  // beret1 costs 1000, so exactly 1000 is enough and 999 is not. beret0 is already owned, petrock
  // lacks its code while betafish has it, halo is refused even at 200000, and bed0 is a room item.
  for (const Case c :
       {Case{"beret1", 1000, false}, Case{"beret1", 999, true}, Case{"beret0", 5000, true}, Case{"petrock", 5000, true},
        Case{"betafish", 50, false}, Case{"halo", 200000, true}, Case{"bed0", 5000, true}}) {
    const StoreItem* row = Store::FindItem(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    // A refusal is a filled optional; an empty one lets the purchase go ahead.
    EXPECT_EQ(PurchaseRefusal(*row, 10, c.carrots, Ownership()).has_value(), c.refused) << c.id << " " << c.carrots;
  }
}

}  // namespace
}  // namespace tidewell
