// Dressing the rooms and the pet from the owned items, on the real screens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/main.h"
#include "pet/costume_slots.h"
#include "pet/store_catalogue.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/sqlite_preferences.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using nlohmann::json;
using platform::GameObject;

json Costume(std::string_view id, std::string_view slot, bool visible = true) {
  return {{"isBunnyCostume", true}, {"id", id}, {"category", "carrots"}, {"bunnyCostumeCategory", slot},
          {"visible", visible}};
}
json Placed(std::string_view id, int room, float x, float y, bool visible = true) {
  return {{"isDraggable", true}, {"id", id},          {"category", "carrots"},    {"visible", visible},
          {"draggableX", x},     {"draggableY", y},   {"draggableRoom", room}};
}
// An empty group makes the entry a single, any other makes it a member of that group. The flag
// follows this argument and not the catalogue, which lets a test claim the wrong kind for a real
// id.
json RoomItem(std::string_view id, std::string_view room, std::string_view group, bool visible = true) {
  return {{group.empty() ? "isSingleUnlockable" : "isMultipleUnlockable", true},
          {"id", id},
          {"category", room},
          {"multipleUnlockableGroup", group},
          {"visible", visible}};
}

class StoreDressingTest : public AppFixture {
 protected:
  void LaunchOwning(json owned, json more = json::object()) {
    json state = {{"announcement", 45}, {"askedBunnyName", true}, {"finishedTutorial", true},
                  {"ownedItems", std::move(owned)}};
    // `more` is merged last, so its top-level keys win over the defaults above.
    state.update(more);
    Launch(state.dump());
  }
  bool Shown(std::string_view path) { return Object(path).ActiveSelf(); }
  // Comparing the result with a one-name list proves both that this look is on and that no other
  // child of the layer is.
  std::vector<std::string> ShownChildren(std::string_view path) {
    std::vector<std::string> names;
    for (const auto& child : Object(path).Children())
      if (child->ActiveSelf()) names.push_back(child->Name());
    return names;
  }
};

TEST_F(StoreDressingTest, TheBarePetHasItsDefaultLooks) {
  LaunchOwning(json::array());
  for (std::string_view layer : COSTUME_LAYER_RESET_ORDER) {
    // Each layer in the reset order needs an entry in COSTUME_SLOTS, because the result is
    // dereferenced directly.
    const auto slot = std::ranges::find(COSTUME_SLOTS, layer, &CostumeSlot::layer);
    // A slot without a bare look expects an empty layer, any other exactly one active child, named
    // by bareLook.
    const std::vector<std::string> bare =
        slot->bareLook.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(slot->bareLook)};
    if (layer == "Eyes") continue;  // the eyes blink, whatever the costume
    EXPECT_EQ(ShownChildren("Canvas/Bunny/" + std::string(layer)), bare) << layer;
  }
  EXPECT_TRUE(Shown("Canvas/Bunny/Eyes/normal"));
  EXPECT_EQ(Object("Canvas/Bunny").Get<platform::RectTransform>().rotation, 0);
  for (std::string_view room : {"Bedroom", "Garden", "Kitchen", "LivingRoom"})
    EXPECT_TRUE(Object("Canvas/Rooms/" + std::string(room) + "/Draggables").Children().empty());
}

TEST_F(StoreDressingTest, EachSlotWearsInItsLayer) {
  // One costume for each slot in the catalogue except "pose", which turns the pet and is covered
  // in the next test.
  LaunchOwning(json::array({Costume("wizardhat0", "hat"), Costume("redskin", "skin"), Costume("eyes2", "eyes"),
                            Costume("mouth3", "mouths"), Costume("snail0", "lefthand"), Costume("aura1", "auras"),
                            Costume("angelwings", "capes"), Costume("scarf1", "necklaces"),
                            Costume("eyebrow1", "eyebrows"), Costume("glasses0", "glasses"),
                            Costume("whiskers0", "cheeks"), Costume("mustache1", "mustaches"),
                            Costume("sparkles0", "effects"), Costume("pjs0", "outfits")}));
  // Layer names differ from slot names: "hat" shows under Hats and "lefthand" under LeftHand. One
  // name per layer also proves that a bare look, where there is one, was switched off.
  const std::pair<std::string_view, std::string_view> WORN[] = {
      {"Hats", "wizardhat0"},  {"Skins", "redskin"},       {"Eyes", "eyes2"},         {"Mouths", "mouth3"},
      {"LeftHand", "snail0"},  {"Auras", "aura1"},         {"Capes", "angelwings"},   {"Necklaces", "scarf1"},
      {"Eyebrows", "eyebrow1"}, {"Glasses", "glasses0"},   {"Cheeks", "whiskers0"},   {"Mustaches", "mustache1"},
      {"Effects", "sparkles0"}, {"Outfits", "pjs0"}};
  for (const auto& [layer, id] : WORN)
    EXPECT_EQ(ShownChildren("Canvas/Bunny/" + std::string(layer)), std::vector<std::string>{std::string(id)}) << layer;
  EXPECT_FALSE(Logged("Owned item"));
}

TEST_F(StoreDressingTest, RareSkinsSparkleTheSleepingPoseTurnsThePetAndSlotsCompareExactly) {
  // Slots compare exactly: "Hat" puts nothing on.
  LaunchOwning(json::array({Costume("januarySkin", "skin"), Costume("pose0", "pose"), Costume("wizardhat0", "Hat")}));
  // No effect item is owned: januarySkin itself switches on sparkles1 in the Effects layer, so
  // taking the skin off must clear that layer too.
  EXPECT_EQ(ShownChildren("Canvas/Bunny/Effects"), std::vector<std::string>{"sparkles1"});
  EXPECT_TRUE(ShownChildren("Canvas/Bunny/Hats").empty());
  EXPECT_FALSE(Logged("Owned item"));
  EXPECT_EQ(Object("Canvas/Bunny").Get<platform::RectTransform>().rotation, 90);
  // Taking the skin and the pose off removes both at the next rebuild.
  Main::state->ownedItems[0].visible = false;
  Main::state->ownedItems[1].visible = false;
  // The flags above change the state in memory. The screen follows at this rebuild, which has to
  // take old looks off as well as put new ones on.
  Store::DisplayOwnedItems();
  EXPECT_TRUE(ShownChildren("Canvas/Bunny/Effects").empty());
  EXPECT_EQ(ShownChildren("Canvas/Bunny/Skins"), std::vector<std::string>{"default"});
  EXPECT_EQ(Object("Canvas/Bunny").Get<platform::RectTransform>().rotation, 0);
}

TEST_F(StoreDressingTest, TheSickMouthFollowsHealthAndVacation) {
  struct Case {
    int health;
    bool vacation;
    bool sick;
  };
  // The pet is sick at a health of 30 and no longer at 31; on vacation even 0 does not show it.
  // The sick mouth replaces the worn mouth3 and does not join it.
  for (const Case c : {Case{30, false, true}, Case{31, false, false}, Case{0, true, false}}) {
    LaunchOwning(json::array({Costume("mouth3", "mouths")}), {{"health", c.health}, {"vacationMode", c.vacation}});
    EXPECT_EQ(ShownChildren("Canvas/Bunny/Mouths"), std::vector<std::string>{c.sick ? "sick" : "mouth3"})
        << c.health << (c.vacation ? " on vacation" : "");
  }
}

TEST_F(StoreDressingTest, GroupsAreExclusiveWithinTheirOwnRoom) {
  // "rugGroup" exists in the bedroom, the kitchen and the living room.
  LaunchOwning(json::array({RoomItem("rug2", "bedroom", "rugGroup"), RoomItem("rug3", "kitchen", "rugGroup", false),
                            RoomItem("teddybear0", "bedroom", "")}));
  // The group name alone does not say which object is meant; the item's category picks the room.
  // So rug2 takes the place of the default in the bedroom, while the hidden rug3 leaves the
  // kitchen's default on.
  EXPECT_EQ(ShownChildren("Canvas/Rooms/Bedroom/Background/rugGroup"), std::vector<std::string>{"rug2"});
  EXPECT_EQ(ShownChildren("Canvas/Rooms/Kitchen/Background/rugGroup"), std::vector<std::string>{"default"});
  EXPECT_EQ(ShownChildren("Canvas/Rooms/LivingRoom/Background/rugGroup"), std::vector<std::string>{"default"});
  EXPECT_TRUE(Shown("Canvas/Rooms/Bedroom/Background/teddybear0"));

  Store::MultipleUnlockableDefaultItemShowHideOptions(Main::state->ownedItems[0], "show");
  EXPECT_TRUE(Shown("Canvas/Rooms/Bedroom/Background/rugGroup/default"));
  // Entry 2, teddybear0, has no group, so "hide" finds no default to act on and the one shown by
  // the previous call stays on.
  Store::MultipleUnlockableDefaultItemShowHideOptions(Main::state->ownedItems[2], "hide");  // a single: ignored
  EXPECT_TRUE(Shown("Canvas/Rooms/Bedroom/Background/rugGroup/default"));
}

TEST_F(StoreDressingTest, TwoRebuildsLeaveExactlyOneCopyPerPlacedItem) {
  LaunchOwning(json::array({Placed("petrock", Main::GARDEN, 120, -300), Placed("cat3", Main::KITCHEN, -50, 40),
                            Placed("dog1", 7, 10, 20), Placed("hamster0", Main::BEDROOM, 0, 0, false)}));
  // The launch has already dressed the rooms, so these are further rebuilds. Each has to remove
  // the copies of the one before, or the garden would hold several petrocks.
  Store::DisplayOwnedItems();
  Store::DisplayOwnedItems();
  auto names = [&](std::string_view room) {
    std::vector<std::string> placed;
    for (const auto& child : Object("Canvas/Rooms/" + std::string(room) + "/Draggables").Children())
      placed.push_back(child->Name());
    return placed;
  };
  EXPECT_EQ(names("Garden"), std::vector<std::string>{"petrock"});
  EXPECT_EQ(names("Kitchen"), std::vector<std::string>{"cat3"});
  // Room 7 falls back to the bedroom. hamster0 belongs there too but is hidden, and a hidden item
  // gets no copy at all: `names` would list an inactive one as well.
  EXPECT_EQ(names("Bedroom"), std::vector<std::string>{"dog1"});  // a room the store never stores
  EXPECT_TRUE(names("LivingRoom").empty());
  GameObject& rock = Object("Canvas/Rooms/Garden/Draggables/petrock");
  EXPECT_TRUE(rock.ActiveSelf());
  EXPECT_EQ(rock.Get<platform::RectTransform>().localPosition, (platform::Vec2{120, -300}));
  // One random pose per animal.
  EXPECT_EQ(ShownChildren("Canvas/Rooms/Kitchen/Draggables/cat3").size(), 1u);
  EXPECT_TRUE(ShownChildren("Canvas/Rooms/Kitchen/Draggables/cat3")[0].starts_with("pose"));
  EXPECT_FALSE(Shown("Canvas/Rooms/DraggablesBucket/petrock"));  // the template stays hidden
}

TEST_F(StoreDressingTest, OnlyEntriesTheCatalogueDoesNotBackAreDeleted) {
  LaunchOwning(json::array({Costume("nosuchhat", "hat"), RoomItem("bench1", "garden", ""),
                            Costume("wizardhat0", "hat"), Placed("petrock", 1, 0, 0)}));
  // "bench1" is a garden group's item, not a single one.
  ASSERT_EQ(Main::state->ownedItems.size(), 2u);
  EXPECT_EQ(Main::state->ownedItems[0].id, "wizardhat0");
  // The deletion reaches the save as well as the state in memory.
  EXPECT_EQ(Stored()["ownedItems"].size(), 2u);
  const std::string report = Object("Canvas/BugAnnouncement/Desc").Get<platform::Text>().text;
  EXPECT_TRUE(report.starts_with("Owned item corrupt: nosuchhat, ")) << report;
  // The report gathers a line for each deleted entry and closes with a summary, so the second name
  // has to be searched for inside the text.
  EXPECT_NE(report.find("Owned item corrupt: bench1, "), std::string::npos);
  EXPECT_TRUE(report.ends_with("\nDeleted corrupt owned items!")) << report;
  EXPECT_TRUE(Shown("Canvas/BugAnnouncement"));
  // A corrupt entry does not stop the dressing: the hat listed after both of them is still put on.
  EXPECT_TRUE(Shown("Canvas/Bunny/Hats/wizardhat0"));
}

// A hidden entry shows nothing, so nothing about it can fail: one this
// version does not know (from another version, an import or a cloud load) is
// kept as it is. Only visible entries the catalogue does not back are deleted.
TEST_F(StoreDressingTest, HiddenEntriesAreKeptWhateverTheirIdAndVisibleUnknownOnesDeleted) {
  struct Case {
    json entry;
    bool kept;
  };
  const Case cases[] = {
      {Costume("nosuchhat", "hat", false), true},
      {RoomItem("nosuchlamp", "bedroom", "", false), true},
      {RoomItem("nosuchrug", "livingroom", "rugGroup", false), true},
      {Placed("nosuchpet", 2, 10, 10, false), true},
      {RoomItem("bench1", "garden", "", false), true},  // the store sells it as a group's item
      {Costume("nosuchcape", "capes"), false},
      {RoomItem("nosuchlamp2", "bedroom", ""), false},
      {Placed("nosuchpet2", 2, 10, 10), false},
      {Costume("wizardhat0", "hat"), true},
  };
  json owned = json::array();
  std::vector<std::string> keptIds;
  for (const Case& c : cases) {
    owned.push_back(c.entry);
    if (c.kept) keptIds.push_back(c.entry["id"]);
  }
  // The cases go in together as one list, so this also shows that a deletion leaves the neighbours
  // and the order of the kept entries alone.
  LaunchOwning(owned);

  std::vector<std::string> ids;
  for (const OwnedItem& item : Main::state->ownedItems) ids.push_back(item.id);
  EXPECT_EQ(ids, keptIds);
  EXPECT_EQ(Stored()["ownedItems"].size(), keptIds.size());
  const std::string report = Object("Canvas/BugAnnouncement/Desc").Get<platform::Text>().text;
  for (const Case& c : cases) {
    const std::string id = c.entry["id"];
    // The space before and the comma after make the match exact: a search for "nosuchlamp" alone
    // would also find "nosuchlamp2". The check holds for a kept id that the report does not name
    // and for a deleted id that it does.
    EXPECT_EQ(report.find(" " + id + ", ") == std::string::npos, c.kept) << id << " in " << report;
  }
  EXPECT_TRUE(report.ends_with("\nDeleted corrupt owned items!")) << report;
}

TEST_F(StoreDressingTest, AValidPurchaseWithoutItsScreenObjectIsReportedAndKept) {
  LaunchOwning(json::array({Placed("petrock", 1, 0, 0), Placed("betafish", 1, 0, 0)}));
  // Placed copies are made from the template in DraggablesBucket. The catalogue still backs
  // petrock, so the entry counts as valid and it is just the display that fails.
  Scene().DestroyImmediate(Object("Canvas/Rooms/DraggablesBucket/petrock"));
  // Hidden first, so that finding it shown below proves that this rebuild opened it.
  Object("Canvas/BugAnnouncement").SetActive(false);
  Store::DisplayOwnedItems();
  EXPECT_EQ(Main::state->ownedItems.size(), 2u);
  const std::string report = Object("Canvas/BugAnnouncement/Desc").Get<platform::Text>().text;
  EXPECT_TRUE(report.starts_with("Owned item not shown: petrock, ")) << report;
  EXPECT_EQ(report.find("Deleted"), std::string::npos);
  EXPECT_TRUE(Shown("Canvas/BugAnnouncement"));
  // The item after the failing one is still placed.
  EXPECT_TRUE(Shown("Canvas/Rooms/Garden/Draggables/betafish"));
}

TEST_F(StoreDressingTest, SpecialItemsSwitchTheirObjects) {
  LaunchOwning(json::array({RoomItem("gardentheme1", "garden", "grassAndSkyGroup"),
                            RoomItem("remote0", "livingroom", ""), RoomItem("tv1", "livingroom", "tvGroup", false),
                            RoomItem("nighttime0", "bedroom", "leftWindowGroup", false),
                            RoomItem("stringlights0", "bedroom", "")}));
  EXPECT_TRUE(Shown("Canvas/Rooms/Garden/Background/snow"));
  EXPECT_FALSE(Shown("Canvas/Rooms/LivingRoom/Background/tv1On"));  // the tv itself is hidden
  EXPECT_FALSE(Shown("Canvas/RoomFilters/Bedroom/nighttime0"));
  // stringlights0 is visible here, yet its filter stays off while nighttime0 is hidden; it comes
  // on below once both are visible.
  EXPECT_FALSE(Shown("Canvas/RoomFilters/Bedroom/stringlights0"));

  for (OwnedItem& item : Main::state->ownedItems) item.visible = true;
  Store::DisplayOwnedItems();
  EXPECT_TRUE(Shown("Canvas/Rooms/LivingRoom/Background/tv1On"));
  EXPECT_TRUE(Shown("Canvas/RoomFilters/Bedroom/nighttime0"));
  EXPECT_TRUE(Shown("Canvas/RoomFilters/Bedroom/stringlights0"));
}

TEST_F(StoreDressingTest, AFailingSpecialBehaviourStillLeavesTheSickLookApplied) {
  LaunchOwning(json::array({RoomItem("gardentheme1", "garden", "grassAndSkyGroup")}), {{"health", 10}});
  Scene().DestroyImmediate(Object("Canvas/Rooms/Garden/Background/snow"));
  Store::DisplayOwnedItems();
  // With its object gone the special behaviour fails, and the failure is caught and logged. The
  // sick look, due at a health of 10, must not depend on that step having finished.
  EXPECT_TRUE(Logged("SpecialBehaviorUnlockedItems catched: "));
  EXPECT_EQ(ShownChildren("Canvas/Bunny/Mouths"), std::vector<std::string>{"sick"});
}

TEST_F(StoreDressingTest, ChangingRoomDrawsNewPoses) {
  LaunchOwning(json::array({Placed("dog2", Main::BEDROOM, 0, 0)}));
  GameObject& dog = Object("Canvas/Rooms/Bedroom/Draggables/dog2");
  // The poses are switched off first, so the one found afterwards must have been drawn by
  // ChangeRoom, even though the room stays the same.
  for (const auto& child : dog.Children()) child->SetActive(false);
  Object("MainScript").Get<Main>().ChangeRoom(Main::BEDROOM);
  EXPECT_EQ(ShownChildren("Canvas/Rooms/Bedroom/Draggables/dog2").size(), 1u);
}

TEST_F(StoreDressingTest, APoseChildMissingIsLoggedForThatAnimalOnly) {
  LaunchOwning(json::array({Placed("cat0", 0, 0, 0), Placed("cat1", 0, 0, 0)}));
  GameObject& cat = Object("Canvas/Rooms/Bedroom/Draggables/cat0");
  while (!cat.Children().empty()) Scene().DestroyImmediate(*cat.Children().back());
  // cat0 has no child left to show. Its failure must not end the run over the other animals: cat1
  // still ends with exactly one pose.
  Store::RandomiseCatPoses();
  EXPECT_TRUE(Logged("Random cat poses catched\n"));
  EXPECT_EQ(ShownChildren("Canvas/Rooms/Bedroom/Draggables/cat1").size(), 1u);
}

}  // namespace
}  // namespace tidewell::testing
