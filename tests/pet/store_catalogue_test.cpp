/*
 * Checks the built-in store catalogue as data: the rules its rows keep, the number of items by
 * kind, room, costume slot and level, the prices that mean "not for sale", and the order of the
 * rows. The tests read the one static list that Store holds, and SortInventoryByLevel reorders
 * that list in place. The fixture therefore resets it before and after each test, so that checks
 * by index find the built order whichever test ran first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "pet/store_catalogue.h"

namespace tidewell {
namespace {

class StoreCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { Store::ResetStatics(); }
  void TearDown() override { Store::ResetStatics(); }
  static const std::vector<StoreItem>& Rows() { return Store::storeInventory(); }
  // Takes a plain function pointer, so a lambda passed here must not capture anything.
  static int Count(bool (*matches)(const StoreItem&)) {
    return static_cast<int>(std::ranges::count_if(Rows(), matches));
  }
  static bool IsRoomItem(const StoreItem& item) { return item.isSingleUnlockable || item.isMultipleUnlockable; }
};

TEST_F(StoreCatalogueTest, EveryRowKeepsTheInvariantsOfItsKind) {
  std::set<std::string> ids;
  for (const StoreItem& item : Rows()) {
    SCOPED_TRACE(item.id);
    EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id";
    // The flags are added as 0 or 1, so a sum of 1 means the row has exactly one kind.
    EXPECT_EQ(item.isSingleUnlockable + item.isMultipleUnlockable + item.isDraggable + item.isBunnyCostume, 1);
    if (IsRoomItem(item)) {
      EXPECT_TRUE(item.category == "bedroom" || item.category == "garden" || item.category == "kitchen" ||
                  item.category == "livingroom");
      EXPECT_GE(item.levelReq, 1);
      EXPECT_LE(item.levelReq, 305);
      EXPECT_EQ(item.carrotCost, 0);
      EXPECT_EQ(item.bunnyCostumeCategory, "");
      // The group is empty exactly when the item is a single. The same pattern below ties an empty
      // costume slot to draggable items.
      EXPECT_EQ(item.multipleUnlockableGroup.empty(), item.isSingleUnlockable);
    } else {
      EXPECT_EQ(item.category, "carrots");
      EXPECT_EQ(item.levelReq, 0);
      EXPECT_GE(item.carrotCost, 50);
      EXPECT_EQ(item.multipleUnlockableGroup, "");
      EXPECT_EQ(item.bunnyCostumeCategory.empty(), item.isDraggable);
    }
  }
  // A duplicate id would make the set smaller than the list. 385 is the sum of the four kinds
  // counted in the next test: 61 + 89 + 172 + 63.
  EXPECT_EQ(ids.size(), 385u);
}

TEST_F(StoreCatalogueTest, KindsAndRoomsHaveTheirCounts) {
  EXPECT_EQ(Count([](const StoreItem& i) { return i.isSingleUnlockable; }), 61);
  EXPECT_EQ(Count([](const StoreItem& i) { return i.isMultipleUnlockable; }), 89);
  EXPECT_EQ(Count([](const StoreItem& i) { return i.isBunnyCostume; }), 172);
  EXPECT_EQ(Count([](const StoreItem& i) { return i.isDraggable; }), 63);

  struct RoomCount {
    std::string room;
    int singles;
    int multiples;
    int groups;
  };
  const RoomCount rooms[] = {
      {"bedroom", 17, 44, 7}, {"garden", 23, 13, 5}, {"kitchen", 14, 11, 4}, {"livingroom", 7, 21, 8}};
  // A group is identified by room and name together. The rooms have 7 + 5 + 4 + 8 = 24 such pairs
  // but 21 distinct names, because some names occur in more than one room.
  std::set<std::pair<std::string, std::string>> pairs;
  std::set<std::string> groupNames;
  for (const RoomCount& room : rooms) {
    SCOPED_TRACE(room.room);
    std::set<std::string> groups;
    int singles = 0;
    int multiples = 0;
    for (const StoreItem& item : Rows()) {
      if (item.category != room.room) continue;
      singles += item.isSingleUnlockable;
      multiples += item.isMultipleUnlockable;
      if (item.isMultipleUnlockable) {
        groups.insert(item.multipleUnlockableGroup);
        pairs.emplace(item.category, item.multipleUnlockableGroup);
        groupNames.insert(item.multipleUnlockableGroup);
      }
    }
    EXPECT_EQ(singles, room.singles);
    EXPECT_EQ(multiples, room.multiples);
    EXPECT_EQ(static_cast<int>(groups.size()), room.groups);
  }
  EXPECT_EQ(pairs.size(), 24u);
  EXPECT_EQ(groupNames.size(), 21u);
}

TEST_F(StoreCatalogueTest, CostumeSlotsHaveTheirCounts) {
  const std::map<std::string, int> expected{
      {"hat", 49},      {"skin", 33},     {"lefthand", 19}, {"mouths", 14},   {"outfits", 10},
      {"glasses", 10},  {"auras", 10},    {"necklaces", 8}, {"eyebrows", 5},  {"eyes", 4},
      {"capes", 3},     {"cheeks", 3},    {"mustaches", 2}, {"effects", 1},   {"pose", 1}};
  std::map<std::string, int> counted;
  for (const StoreItem& item : Rows())
    if (item.isBunnyCostume) ++counted[item.bunnyCostumeCategory];
  // Comparing the whole maps also catches a misspelt slot, which would appear as an extra key.
  EXPECT_EQ(counted, expected);
}

TEST_F(StoreCatalogueTest, LevelsUnlockRoomItemsOnTheirSchedule) {
  std::map<int, int> perLevel;
  for (const StoreItem& item : Rows())
    if (IsRoomItem(item)) ++perLevel[item.levelReq];
  for (int level = 1; level <= 100; ++level) {
    // Levels 1 to 100 bring 96 x 1 + 3 x 2 = 102 items; with the 48 above level 100 that makes the
    // 150 room items.
    const int expected = level == 26 ? 0 : (level == 23 || level == 40 || level == 70) ? 2 : 1;
    EXPECT_EQ(perLevel[level], expected) << "level " << level;
  }
  int above100 = 0;
  std::set<int> levelsAbove100;
  for (const auto& [level, count] : perLevel) {
    if (level <= 100) continue;
    above100 += count;
    levelsAbove100.insert(level);
    EXPECT_EQ(count, (level == 200 || level == 250 || level == 300) ? 2 : 1) << "level " << level;
  }
  EXPECT_EQ(above100, 48);
  EXPECT_EQ(levelsAbove100.size(), 45u);
  EXPECT_EQ(*levelsAbove100.begin(), 102);
  EXPECT_EQ(*levelsAbove100.rbegin(), 305);
}

TEST_F(StoreCatalogueTest, PricesThatAreNotPricesMarkWhatCannotBeBought) {
  std::set<std::string> unbuyable;
  for (const StoreItem& item : Rows())
    if (item.carrotCost == 99999 || item.carrotCost == 9999) unbuyable.insert(item.id);
  const std::set<std::string> listed(Store::cannotBeBoughtStoreItems.begin(), Store::cannotBeBoughtStoreItems.end());
  EXPECT_EQ(unbuyable, listed);
  EXPECT_EQ(Store::FindItem("perfectattendance")->carrotCost, 9999);
  EXPECT_EQ(Store::FindItem("holographicSkin")->carrotCost, 20000);
  for (const std::string& id : Store::specialCodeStoreItems) EXPECT_EQ(Store::FindItem(id)->carrotCost, 50) << id;
  for (const std::string& id : Store::monthSkins) EXPECT_EQ(Store::FindItem(id)->bunnyCostumeCategory, "skin") << id;
  EXPECT_EQ(Store::FindItem("nowhere"), nullptr);
}

TEST_F(StoreCatalogueTest, BuiltOrderPutsRoomItemsBetweenTheTwoRunsOfCarrotItems) {
  const auto& rows = Rows();
  ASSERT_EQ(rows.size(), 385u);
  EXPECT_EQ(rows.front().id, "wizardhat0");
  EXPECT_EQ(rows[111].id, "sandwich1");
  // Indexes 112 to 261 are 150 rows, as many as there are room items, so none can stand in either
  // carrot run.
  for (std::size_t i = 112; i < 262; ++i) EXPECT_TRUE(IsRoomItem(rows[i])) << i;
  EXPECT_EQ(rows[262].id, "redskin");
  EXPECT_EQ(rows.back().id, "vase1");
}

TEST_F(StoreCatalogueTest, SortingByLevelIsStableAndKeepsLookupsAlike) {
  // A copy, not a reference: the sort below reorders the very list that Rows() returns.
  const std::vector<StoreItem> built = Rows();
  Store::SortInventoryByLevel();
  const auto& sorted = Rows();
  ASSERT_EQ(sorted.size(), built.size());
  EXPECT_TRUE(std::ranges::is_sorted(sorted, {}, &StoreItem::levelReq));
  // Carrot items keep their catalogue order at the front.
  std::vector<std::string> carrotsBuilt;
  for (const StoreItem& item : built)
    if (item.levelReq == 0) carrotsBuilt.push_back(item.id);
  for (std::size_t i = 0; i < carrotsBuilt.size(); ++i) EXPECT_EQ(sorted[i].id, carrotsBuilt[i]);
  // The one tie inside a room.
  const auto position = [&](std::string_view id) { return std::ranges::find(sorted, id, &StoreItem::id) - sorted.begin(); };
  // Both have the same levelReq, so a sort that is not stable could swap them.
  EXPECT_LT(position("nighttime1"), position("stringlights0"));
  // FindItem has to find a row by its id after the row has moved, so the values are compared and
  // not the places.
  for (const StoreItem& item : built) EXPECT_EQ(*Store::FindItem(item.id), item);

  Store::ResetStatics();  // a new run starts from the catalogue order
  EXPECT_EQ(Rows(), built);
}

}  // namespace
}  // namespace tidewell
