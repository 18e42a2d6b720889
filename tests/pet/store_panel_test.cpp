// The store panel and its actions on the real screens: tabs, marks, the
// silent rebuild, buying, showing and hiding.
#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/main.h"
#include "core/state_store.h"
#include "pet/store_catalogue.h"
#include "platform/audio_source.h"
#include "platform/behaviour.h"
#include "platform/canvas_position.h"
#include "platform/controls.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/profile_files.h"
#include "platform/profile_preferences.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using nlohmann::json;
using platform::GameObject;

// A saved ownedItems entry for something the pet wears. The slot matters because showing one
// costume hides the others in the same slot.
json Costume(std::string_view id, std::string_view slot, bool visible = false) {
  return {{"isBunnyCostume", true},
          {"id", id},
          {"category", "carrots"},
          {"bunnyCostumeCategory", slot},
          {"visible", visible}};
}
// A saved entry for an item that is placed in a room; it has no slot, and its room and position
// are left to their defaults.
json Placeable(std::string_view id, bool visible = false) {
  return {{"isDraggable", true}, {"id", id}, {"category", "carrots"}, {"visible", visible}};
}

class StorePanelTest : public AppFixture {
 protected:
  // Merges the test's keys over a base state; update replaces equal keys, so a test can override
  // the base as well as add to it. The scene and Main::state are used after this call.
  void LaunchWith(json more) {
    json state = {{"announcement", 45}, {"askedBunnyName", true}, {"finishedTutorial", true}};
    state.update(more);
    Launch(state.dump());
  }
  GameObject& Object(std::string_view path) { return Scene().Find(path); }
  GameObject& Item(std::string_view id) { return Object("Canvas/Store/scrollable/content/" + std::string(id)); }
  void Tap(std::string_view path) { Object(path).Get<platform::Button>().Click(); }
  // Activates the panel directly instead of going through the menu, then runs a frame so the store
  // can react before anything is checked.
  void OpenStore() {
    Object("Canvas/Store").SetActive(true);
    Frame();
  }
  // Presses an item's button as the user does.
  void Press(std::string_view id) { Item(id).Get<platform::Button>().Click(); }
  // Inactive children are skipped, because the content also holds rows that the current tab does
  // not show.
  std::vector<std::string> ShownItems() {
    std::vector<std::string> ids;
    for (const auto& child : Object("Canvas/Store/scrollable/content").Children())
      if (child->ActiveSelf()) ids.push_back(child->Name());
    return ids;
  }
  // Points into the live state, or is null when the item is not owned. Adding or removing owned
  // items can invalidate the pointer, so look the item up again after each action.
  const OwnedItem* Owned(std::string_view id) {
    const auto& items = Main::state->ownedItems;
    const auto found = std::ranges::find(items, id, &OwnedItem::id);
    return found == items.end() ? nullptr : &*found;
  }
  // Reads the profile from its files rather than from Main::state, so it shows what was really
  // saved. With nothing saved yet it gives an empty object.
  json Stored() {
    const platform::ProfilePreferences preferences(platform::ProfileFiles(profile), StateStore::PLAYERPREF_STATE);
    return json::parse(preferences.GetString(StateStore::PLAYERPREF_STATE).value_or("{}"));
  }
  // Matches part of any entry logged so far, so a hit does not prove that the latest action wrote
  // it.
  bool Logged(std::string_view text) {
    const auto& entries = app->GetServices().log.Entries();
    return std::ranges::any_of(entries, [text](const std::string& e) { return e.find(text) != std::string::npos; });
  }
  std::string Text(std::string_view path) { return Object(path).Get<platform::Text>().text; }
};

TEST_F(StorePanelTest, OpeningShowsTheCurrentRoomWithLevelLocks) {
  // Room 0 selects the bedroom tab, and level 5 lies between the two unlock levels checked below:
  // 4 is open, 8 is locked.
  LaunchWith({{"level", 5}, {"currentRoom", 0}});
  OpenStore();
  EXPECT_EQ(ShownItems().size(), 61u);
  EXPECT_EQ(Text("Canvas/Store/scrollable/content/bed0/levelreq"), "Lvl 1");
  EXPECT_TRUE(Item("nightstand0").Get<platform::Button>().interactable);  // level 4
  EXPECT_FALSE(Item("bench0").Get<platform::Button>().interactable);      // level 8
  // Room items are unlocked by level and have no price, so the carrot icon stays hidden.
  EXPECT_FALSE(Item("bed0").Find("carrot").ActiveSelf());
  EXPECT_EQ(Object("Canvas/Store/BedroomCtg").Get<platform::Image>().color, Main::HexToRgb("D2D2D2"));
  EXPECT_TRUE(Object("Canvas/Store/Divider").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Store/CarrotsSubCtgs").ActiveSelf());
  EXPECT_EQ(Text("Canvas/Store/Level/text"), "Lvl 5");
}

TEST_F(StorePanelTest, RoomItemsCanBePressedFromTheirLevelOn) {
  struct Case {
    int level;
    std::size_t pressable;  // of the 150 room items
  };
  // At level 25, 26 of the room items are open; at 305 all 150 are. Each case launches the app
  // again, so no state carries over.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{25, 26}, Case{100, 102}, Case{305, 150}}) {
    LaunchWith({{"level", c.level}});
    OpenStore();
    std::size_t pressable = 0;
    for (const StoreItem& row : Store::storeInventory())
      if ((row.isSingleUnlockable || row.isMultipleUnlockable) && Item(row.id).Get<platform::Button>().interactable)
        ++pressable;
    EXPECT_EQ(pressable, c.pressable) << c.level;
    // Carrot items never wait for a level.
    EXPECT_TRUE(Item("beret0").Get<platform::Button>().interactable) << c.level;
  }
}

TEST_F(StorePanelTest, OwnedMarksFollowOwnershipOnEveryRebuild) {
  LaunchWith({{"carrots", 100}, {"ownedItems", json::array({Costume("beret0", "hat", true)})}});
  OpenStore();
  Tap("Canvas/Store/CarrotCtg");
  // The reference is used again after the rebuild, which updates the existing row object instead
  // of replacing it.
  GameObject& beret = Item("beret0");
  EXPECT_TRUE(beret.Find("owned").ActiveSelf());
  EXPECT_FALSE(beret.Find("carrot").ActiveSelf());
  EXPECT_EQ(beret.Find("owned").Get<platform::Text>().color, Main::HexToRgb("065700"));
  // The tinted background marks an item being worn; an owned but hidden one keeps the white
  // background.
  EXPECT_EQ(beret.Get<platform::Image>().color, Main::HexToRgb("FFEBD1"));
  // For an item that is not owned, the level label carries the price, grouped by thousands.
  EXPECT_EQ(Text("Canvas/Store/scrollable/content/beret1/levelreq"), "1,000");
  // Taken away elsewhere (a cleared item, a loaded save): the next rebuild clears the mark.
  Main::state->ownedItems.clear();
  Store::ForceRefreshStore();
  EXPECT_FALSE(beret.Find("owned").ActiveSelf());
  EXPECT_TRUE(beret.Find("carrot").ActiveSelf());
  EXPECT_TRUE(beret.Find("levelreq").ActiveSelf());
  EXPECT_EQ(beret.Get<platform::Image>().color, Main::HexToRgb("FFFFFF"));
}

TEST_F(StorePanelTest, ForceRefreshLeavesThePanelClosedOnTheTabShownBeforeAndTheClickBack) {
  LaunchWith(json::object());
  OpenStore();
  // A filter within the carrots tab, chosen to show that a refresh falls back to the whole tab.
  Tap("Canvas/Store/CarrotsSubCtgs/carrotItemsPets");
  // Discards the sound of the tap, so the later check sees just what the refresh plays.
  audio.TakeRecentPlays();
  Store::ForceRefreshStore();
  EXPECT_FALSE(Object("Canvas/Store").ActiveSelf());
  EXPECT_EQ(Store::lastCategoryShown, "carrots");  // the filter itself is not restored
  EXPECT_TRUE(audio.TakeRecentPlays().empty());    // silent
  // The click sound must work again afterwards, or later taps would stay silent.
  EXPECT_TRUE(Object("SFX/Click").Get<platform::AudioSource>().enabled);
  // With no tab remembered, the refresh falls back to the bedroom.
  Store::lastCategoryShown.clear();
  Store::ForceRefreshStore();
  EXPECT_EQ(Store::lastCategoryShown, "bedroom");
  // Reopened after the carrots tab, the view is kept without a redraw.
  Store::lastCategoryShown = "carrots";
  Tap("Canvas/Menu/Hamburger");
  Tap("Canvas/Menu/Hamburger/Container/Store");
  EXPECT_TRUE(Object("Canvas/Store").ActiveSelf());
  EXPECT_EQ(Store::lastCategoryShown, "carrots");
}

TEST_F(StorePanelTest, ASameCategoryKeepsItsScrollANewOneStartsAtTheTop) {
  LaunchWith(json::object());
  OpenStore();
  Tap("Canvas/Store/CarrotCtg");
  auto& view = Object("Canvas/Store/scrollable").Get<platform::ScrollView>();
  // Scroll positions run from 1 at the top to 0 at the bottom, so 0.4 is a place that neither a
  // reset nor a jump to the end would give.
  view.SetVerticalNormalizedPosition(0.4f);
  Tap("Canvas/Store/CarrotCtg");
  EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 0.4f);
  Tap("Canvas/Store/GardenCtg");
  EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1);
}

TEST_F(StorePanelTest, BuyingPaysOnlyForWhatCanBeSold) {
  struct Case {
    std::string_view id;
    int carrots;
    json redeemed;
    bool bought;
  };
  // The cases are: exactly enough carrots, one too few, already owned, promo item without its
  // code, and the same promo item with its code redeemed.
  for (const Case& c : {Case{"beret1", 1000, json::array(), true}, Case{"beret1", 999, json::array(), false},
                        Case{"beret0", 5000, json::array(), false}, Case{"petrock", 5000, json::array(), false},
                        Case{"petrock", 50, json::array({"lanternfig"}), true}}) {
    LaunchWith({{"carrots", c.carrots},
                {"redeemedCodes", c.redeemed},
                {"ownedItems", json::array({Costume("beret0", "hat")})}});
    OpenStore();
    // The previews and the purchase both act on this id, so it has to be set first.
    Object("Canvas/Store").Get<Store>().itemIdTouched = std::string(c.id);
    // petrock is the one placeable item among the cases; the others are costumes and use the other
    // popup.
    const bool placeable = std::string_view(c.id) == "petrock";
    const std::string popup = placeable ? "DraggableTransaction" : "BunnyCostumeTransaction";
    if (placeable) {
      Object("Canvas/Store").Get<Store>().DraggableItemPreview();
    } else {
      Object("Canvas/Store").Get<Store>().BunnyCostumePreview();
    }
    EXPECT_EQ(Object("Canvas/Store/" + popup + "/BuyButton").Get<platform::Button>().interactable, c.bought) << c.id;
    // Called directly even when the button is disabled, to show that the purchase itself refuses
    // and does not depend on the button.
    Object("Canvas/Store").Get<Store>().BuyCarrotStoreItem();
    const int cost = Store::FindItem(c.id)->carrotCost;
    EXPECT_EQ(Main::state->carrots, c.bought ? c.carrots - cost : c.carrots) << c.id << " " << c.carrots;
    // beret0 starts with one copy and must keep exactly one: a refused purchase adds no duplicate.
    const auto copies = std::ranges::count(Main::state->ownedItems, std::string(c.id), &OwnedItem::id);
    EXPECT_EQ(copies, std::string_view(c.id) == "beret0" ? 1 : (c.bought ? 1 : 0)) << c.id;
    if (!c.bought) continue;
    // The new balance must have reached the profile as well as the memory: for beret1, 1000 - 1000
    // = 0.
    EXPECT_EQ(Stored()["carrots"], c.carrots - cost);
    // A bought item starts hidden in room 0, and the show or hide popup opens so that the user can
    // decide.
    EXPECT_FALSE(Owned(c.id)->visible);
    EXPECT_EQ(Owned(c.id)->draggableRoom, 0);
    EXPECT_TRUE(Logged("[Saving bought carrot item: " + std::string(c.id) + "]"));
    EXPECT_TRUE(
        Object("Canvas/Store/" + std::string(placeable ? "DraggableShowHide" : "BunnyCostumeShowHide")).ActiveSelf());
    EXPECT_TRUE(Logged(fmt::format("cc_{}_{}", cost, c.id)));
  }
}

TEST_F(StorePanelTest, TheAnalyticsEventCarriesThePlainPrice) {
  LaunchWith({{"carrots", 30000}});
  OpenStore();
  Tap("Canvas/Store/CarrotCtg");
  // An item that is not owned opens the buy popup; pressing an owned one opens the show or hide
  // popup instead.
  Press("bulbhat0");
  EXPECT_TRUE(Object("Canvas/Store/BunnyCostumeTransaction").ActiveSelf());
  Tap("Canvas/Store/BunnyCostumeTransaction/BuyButton");
  const auto& events = app->Analytics().Events();
  // back() on an empty list is undefined, so the test stops here if no event was sent.
  ASSERT_FALSE(events.empty());
  // The event carries 20000 without a separator, while the labels group the rest: 30000 - 20000
  // shows as 10,000, in the store and in the menu alike.
  EXPECT_NE(events.back().find("cc_20000_bulbhat0"), std::string::npos) << events.back();
  EXPECT_EQ(Text("Canvas/Store/Carrots/text"), "10,000");
  EXPECT_EQ(Text("Canvas/Menu/Carrots/text"), "10,000");
}

TEST_F(StorePanelTest, OneCostumePerSlotIsWorn) {
  // Two hats share a slot and the skin has its own, so one tap can show both the replacement and
  // what it must leave alone.
  LaunchWith({{"ownedItems", json::array({Costume("beret0", "hat", true), Costume("wizardhat0", "hat"),
                                          Costume("redskin", "skin", true)})}});
  OpenStore();
  Tap("Canvas/Store/CarrotCtg");
  Press("wizardhat0");
  EXPECT_TRUE(Object("Canvas/Store/BunnyCostumeShowHide").ActiveSelf());
  Tap("Canvas/Store/BunnyCostumeShowHide/Show");
  EXPECT_FALSE(Owned("beret0")->visible);
  EXPECT_TRUE(Owned("wizardhat0")->visible);
  EXPECT_TRUE(Owned("redskin")->visible);  // another slot is left alone
  // The pet in the scene has to follow the state at once, without a restart.
  EXPECT_TRUE(Object("Canvas/Bunny/Hats/wizardhat0").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Bunny/Hats/beret0").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Store/BunnyCostumeShowHide").ActiveSelf());
  EXPECT_TRUE(Logged("[Saving bunny costume item visibility: show]"));
  EXPECT_EQ(Item("wizardhat0").Get<platform::Image>().color, Main::HexToRgb("FFEBD1"));
  EXPECT_EQ(Item("beret0").Get<platform::Image>().color, Main::HexToRgb("FFFFFF"));
  Press("wizardhat0");
  Tap("Canvas/Store/BunnyCostumeShowHide/Hide");
  // Hiding puts nothing else on: the slot simply stays empty.
  EXPECT_FALSE(Owned("wizardhat0")->visible);
  EXPECT_FALSE(Object("Canvas/Bunny/Hats/wizardhat0").ActiveSelf());
}

TEST_F(StorePanelTest, APlacedItemGoesToTheChosenRoomAtItsOrigin) {
  LaunchWith({{"level", 30}, {"ownedItems", json::array({Placeable("petrock")})}});
  // A position other than 0 makes the reset visible; otherwise the check for 0 below would pass
  // without one.
  Main::state->ownedItems[0].draggableX = 40;
  OpenStore();
  Store& store = Object("Canvas/Store").Get<Store>();
  store.itemIdTouched = "petrock";
  // For a placeable item, show first asks for a room; the room button then does the placing.
  store.CarrotStoreItemShowHideOptions("show");
  EXPECT_TRUE(Object("Canvas/Store/DraggableRoomSelection").ActiveSelf());
  // At level 30 the garden can be chosen, but the kitchen is still locked.
  EXPECT_TRUE(Object("Canvas/Store/DraggableRoomSelection/Garden").Get<platform::Button>().interactable);
  EXPECT_FALSE(Object("Canvas/Store/DraggableRoomSelection/Kitchen").Get<platform::Button>().interactable);
  Tap("Canvas/Store/DraggableRoomSelection/Garden");
  EXPECT_FALSE(Object("Canvas/Store/DraggableRoomSelection").ActiveSelf());
  EXPECT_EQ(Owned("petrock")->draggableRoom, Main::GARDEN);
  EXPECT_EQ(Owned("petrock")->draggableX, 0);
  EXPECT_TRUE(Logged("[Saving draggable room selection: 1]"));
  GameObject& placed = Object("Canvas/Rooms/Garden/Draggables/petrock");
  EXPECT_EQ(placed.Get<platform::RectTransform>().localPosition, (platform::Vec2{0, 0}));
}

TEST_F(StorePanelTest, ShowingHidingAndPlacingAMissingOwnedItemChangeNothing) {
  LaunchWith({{"ownedItems", json::array({Placeable("petrock")})}});
  OpenStore();
  Store& store = Object("Canvas/Store").Get<Store>();
  // Taken from the saved profile, so the comparison at the end also catches a save that leaves the
  // state in memory looking the same.
  const std::string before = Stored().dump();
  store.itemIdTouched = "wizardhat0";
  store.CarrotStoreItemShowHideOptions("show");
  // wizardhat0 is not owned, so even an existing room number must neither place it nor create an
  // entry.
  store.ShowDraggableRoomSelection(2);
  store.itemIdTouched = "petrock";
  // Now the item is owned but the room does not exist, which tests the other precondition alone.
  store.ShowDraggableRoomSelection(7);
  EXPECT_TRUE(Logged("No owned item wizardhat0 to show: nothing changed"));
  EXPECT_TRUE(Logged("No room 7 to place petrock in"));
  EXPECT_EQ(Owned("petrock")->draggableRoom, 0);
  EXPECT_EQ(Main::state->ownedItems.size(), 1u);
  EXPECT_EQ(Stored().dump(), before);
}

TEST_F(StorePanelTest, RoomItemsOfAGroupTakeTurnsAndTheirDefaultComesBack) {
  // High enough for the three rugs, yet below the level of bedtheme17, which is tried last.
  LaunchWith({{"level", 120}});
  OpenStore();
  Store& store = Object("Canvas/Store").Get<Store>();
  auto showOrHide = [&](std::string_view id, std::string action) {
    store.itemIdTouched = std::string(id);
    // The popup is opened by hand, so that its closing can be checked after the action.
    Object("Canvas/Store/UnlockableShowHide").SetActive(true);
    store.UnlockableShowHideOptions(std::move(action));
  };
  showOrHide("rug10", "show");
  // Reaching the level is enough to own a room item; its entry in ownedItems is created when it is
  // first shown.
  EXPECT_TRUE(Logged("Owned item isn't in state yet, will create new entry now"));
  // Belongs to the same bedroom group as rug10, so showing it hides rug10.
  showOrHide("rug2", "show");
  showOrHide("rug3", "show");  // the kitchen's rugs are another group
  EXPECT_FALSE(Owned("rug10")->visible);
  EXPECT_TRUE(Owned("rug2")->visible);
  EXPECT_TRUE(Owned("rug3")->visible);
  EXPECT_TRUE(Object("Canvas/Rooms/Bedroom/Background/rugGroup/rug2").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Rooms/Bedroom/Background/rugGroup/default").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Store/UnlockableShowHide").ActiveSelf());
  // With no rug of the group left visible, the room's default one returns.
  showOrHide("rug2", "hide");
  EXPECT_TRUE(Object("Canvas/Rooms/Bedroom/Background/rugGroup/default").ActiveSelf());
  // Showing and then hiding must update one entry, not add a second.
  EXPECT_EQ(std::ranges::count(Main::state->ownedItems, std::string("rug2"), &OwnedItem::id), 1);
  EXPECT_TRUE(Logged("[Saving Unlockable Item: rug2, showOrHide: hide]"));
  // Above the level, nothing is shown.
  showOrHide("bedtheme17", "show");
  // Either outcome is accepted: no entry at all, or one that stays hidden.
  EXPECT_TRUE(Owned("bedtheme17") == nullptr || !Owned("bedtheme17")->visible);
}

TEST_F(StorePanelTest, TheSleepingPosePreviewLiesDownWithSleepingEyes) {
  LaunchWith(json::object());
  OpenStore();
  Store& store = Object("Canvas/Store").Get<Store>();
  store.itemIdTouched = "pose0";
  store.BunnyCostumePreview();
  GameObject& preview = Object("Canvas/Store/BunnyCostumeTransaction/BunnyPreview");
  // The pose turns the whole preview by 90 degrees and also swaps the normal eyes for sleeping
  // ones.
  EXPECT_EQ(preview.Get<platform::RectTransform>().rotation, 90);
  EXPECT_EQ(preview.Get<platform::RectTransform>().localPosition, (platform::Vec2{-247.4f, -40}));
  EXPECT_TRUE(preview.Find("Eyes/sleep").ActiveSelf());
  EXPECT_FALSE(preview.Find("Eyes/normal").ActiveSelf());
  // The preview is a copy of the pet without its speech bubble; TryFind gives null for a missing
  // child.
  EXPECT_EQ(preview.TryFind("SpeechBubble"), nullptr);
  // A new preview replaces the old one.
  store.itemIdTouched = "eyes2";
  store.BunnyCostumePreview();
  // Counts by name, because a leftover from the first preview would have the same name and a
  // lookup by path could hide it.
  EXPECT_EQ(std::ranges::count_if(Object("Canvas/Store/BunnyCostumeTransaction").Children(),
                                  [](const auto& child) { return child->Name() == "BunnyPreview"; }),
            1);
  EXPECT_TRUE(Object("Canvas/Store/BunnyCostumeTransaction/BunnyPreview/Eyes/eyes2").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Bunny/Eyes/eyes2").ActiveSelf());  // the pet itself is untouched
}

// The buy popups' previews are pictures: a press on them drags nothing and saves nothing.
TEST_F(StorePanelTest, PreviewsCatchNoPointer) {
  LaunchWith(json::object());
  OpenStore();
  Store& store = Object("Canvas/Store").Get<Store>();
  store.itemIdTouched = "petrock";
  // Each popup gets its own preview, and the id is set before each call because the preview reads
  // it.
  store.DraggableItemPreview();
  store.itemIdTouched = "beret1";
  store.BunnyCostumePreview();
  for (const char* path :
       {"Canvas/Store/DraggableTransaction/DraggablePreview", "Canvas/Store/BunnyCostumeTransaction/BunnyPreview"}) {
    GameObject& preview = Object(path);
    std::vector<std::string> receivers;
    Scene().VisitAll([&](GameObject& object) {
      // Climbing from each object through its parents finds those at or below the preview, so a
      // receiver deep inside the copy is caught too.
      for (GameObject* at = &object; at; at = at->Parent())
        if (at == &preview)
          for (const platform::Behaviour* behaviour : object.Behaviours())
            if (behaviour->ReceivesPointerEvents()) receivers.push_back(object.Path());
      return true;
    });
    // Comparing lists instead of sizes makes a failure print the paths of the receivers.
    EXPECT_EQ(receivers, std::vector<std::string>{}) << path;
    // Presses on the preview itself, then drags towards the origin. Had anything caught the press,
    // the position checked below would have changed.
    Scene().PointerDown(preview, {platform::CanvasPosition(preview), {}});
    EXPECT_EQ(Scene().Pressed(), nullptr) << path;
    Scene().Drag({{0, 0}, {}});
    Scene().PointerUp(&preview, {{0, 0}, {}});
    Frame();
    EXPECT_EQ(preview.Get<platform::RectTransform>().localPosition, (platform::Vec2{-247.4f, -40})) << path;
  }
  // A copied behaviour could save under the pet's or the item's name, so both kinds of save must
  // stay at zero.
  EXPECT_EQ(Saves("Saving Bunny Position"), 0);
  EXPECT_EQ(Saves("Saving draggable position of: petrock"), 0);
  EXPECT_NE(Object("Canvas/Bunny").TryFind("SpeechBubble"), nullptr) << "the pet itself keeps its bubble";
}

}  // namespace
}  // namespace tidewell::testing
