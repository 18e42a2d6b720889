// Dragging the pet and placed items: bounds, what is stored, the preview window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/main.h"
#include "pet/bunny_draggable.h"
#include "pet/bunny_speech.h"
#include "pet/drag_rules.h"
#include "pet/draggable_drag.h"
#include "pet/store_catalogue.h"
#include "platform/canvas_position.h"
#include "platform/desktop/hit_test.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "support/app_fixture.h"

namespace tidewell::testing {
namespace {

using nlohmann::json;
using platform::GameObject;
using platform::Vec2;

// The 1080 x 1920 canvas: the pet floats 192 units above the pointer.
TEST(HeldPetPositionTest, MovesOnlyWhileThePointerAndThePetAreInside) {
  // At scale 1 the canvas spans x -540..540 and y -960..960 around its centre, and the lift is a
  // tenth of its height: 1920 / 10 = 192.
  const ScreenMeasure screen = MeasureScreen({1080, 1920}, {1, 1});
  EXPECT_FLOAT_EQ(screen.dragHeightOffset, 192);
  struct Case {
    const char* what;
    Vec2 pointer;
    std::optional<Vec2> held;
  };
  // Sideways the pointer is tested, up and down the pet's point is, and the limits are exclusive.
  // Pointer y 768 gives 768 + 192 = 960, the top edge, so there is no position; 767 gives 959 and
  // is accepted. A pointer at y -1100 is already under the screen, yet -1100 + 192 = -908 still
  // lies on it.
  const Case cases[] = {
      {"centre", {0, 0}, Vec2{0, 192}},
      {"just inside the left edge", {-539, 0}, Vec2{-539, 192}},
      {"on the left edge", {-540, 0}, std::nullopt},
      {"past the right edge", {541, 0}, std::nullopt},
      {"pet's point on the top edge", {0, 768}, std::nullopt},
      {"pet's point just below the top", {0, 767}, Vec2{0, 959}},
      {"pointer below the screen, pet still on it", {0, -1100}, Vec2{0, -908}},
      {"pet's point below the screen", {0, -1152}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto held = HeldPetPosition(c.pointer, screen);
    ASSERT_EQ(held.has_value(), c.held.has_value()) << c.what;
    if (held) {
      EXPECT_EQ(*held, *c.held) << c.what;
    }
  }
}

TEST(HeldPetPositionTest, AScaledCanvasHoldsThePetATenthOfTheScreenAbove) {
  // The size is multiplied by the scale: 1920 x 0.5 = 960 high, which gives a lift of 96. Held
  // positions are in canvas units, so the lift is divided by the scale again: 96 / 0.5 = 192, the
  // same as on the unscaled canvas.
  const ScreenMeasure screen = MeasureScreen({1080, 1920}, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(screen.width, 540);
  EXPECT_FLOAT_EQ(screen.dragHeightOffset, 96);
  EXPECT_EQ(HeldPetPosition({0, 0}, screen), (Vec2{0, 192}));
}

json Placed(std::string_view id, int room, float x, float y) {
  return {{"isDraggable", true}, {"id", id},         {"category", "carrots"},  {"visible", true},
          {"draggableX", x},     {"draggableY", y},  {"draggableRoom", room}};
}

class DragTest : public AppFixture {
 protected:
  void LaunchIn(int room, json owned = json::array(), json more = json::object()) {
    json state = {{"announcement", 45}, {"askedBunnyName", true}, {"finishedTutorial", true},
                  {"currentRoom", room}, {"ownedItems", std::move(owned)}};
    state.update(more);
    Launch(state.dump());
  }
  GameObject& Bunny() { return Object("Canvas/Bunny"); }
  Vec2 Local(GameObject& object) { return object.Get<platform::RectTransform>().localPosition; }
  // Presses on the object, moves the pointer through `path`, and lets go.
  void DragThrough(GameObject& object, const std::vector<Vec2>& path) {
    // The press starts at the object's present place and each delta is taken from the previous
    // point, so the deltas add up to the full movement.
    Vec2 last = platform::CanvasPosition(object);
    Scene().PointerDown(object, {last, {}});
    for (Vec2 point : path) {
      Scene().Drag({point, point - last});
      last = point;
      Frame();
    }
    Scene().PointerUp(&object, {last, {}});
    Frame();
  }
  // `room` has to be spelled as in the saved keys, for instance "LivingRoom" for
  // bunnyPositionLivingRoomX. The state is const, so operator[] cannot add a missing key: both
  // must be present.
  static Vec2 StoredPet(const json& state, std::string_view room) {
    return {state["bunnyPosition" + std::string(room) + "X"].get<float>(),
            state["bunnyPosition" + std::string(room) + "Y"].get<float>()};
  }
};

// A copy of the pet held elsewhere stays within its own parent, not the screen.
TEST_F(DragTest, ACopyOfThePetIsHeldWithinItsOwnParent) {
  LaunchIn(Main::BEDROOM);
  GameObject& frame = Object("Canvas/DragPreview");
  auto& frameRect = frame.Get<platform::RectTransform>();
  // Centred on {200, 300} and 400 wide and high, the frame covers x 0..400 and y 100..500 on the
  // canvas. A tenth of its height, 40, replaces the screen's 192.
  frameRect.localPosition = {200, 300};
  frameRect.scale = {1, 1};
  frameRect.size = {400, 400};  // the pet floats 40 above the pointer
  frame.SetActive(true);
  GameObject& copy = Scene().Instantiate(Bunny(), frame);
  Frame();
  struct Case {
    const char* what;
    Vec2 pointer;
    Vec2 held;
  };
  // One press runs through these in order, so a refused pointer leaves the copy at the previous
  // row's position. 420 is beyond x = 400; 470 + 40 = 510 is beyond y = 500; 400 + 40 = 440 fits
  // again.
  const Case cases[] = {
      {"inside", {300, 250}, {300, 290}},
      {"past the frame's right edge, on the screen", {420, 250}, {300, 290}},
      {"past the frame's top for the pet", {250, 470}, {300, 290}},
      {"back inside", {150, 400}, {150, 440}},
  };
  Scene().PointerDown(copy, {platform::CanvasPosition(copy), {}});
  for (const Case& c : cases) {
    Scene().Drag({c.pointer, {}});
    EXPECT_EQ(platform::CanvasPosition(copy), c.held) << c.what;
  }
  Scene().PointerUp(&copy, {cases[3].pointer, {}});
}

TEST_F(DragTest, PointerPathsLeaveThePetWhereItLastWasInside) {
  const Vec2 bedroomDefault{150, -588.5f};
  struct Case {
    const char* what;
    std::vector<Vec2> path;
    Vec2 stored;
  };
  // `stored` is the last accepted point plus the lift of 192. For "too high" the first point gives
  // 100 + 192 = 292, while 800 + 192 = 992 is over 960 and is dropped; for "too low" -1200 + 192 =
  // -1008 is under -960. A refused point does not end the drag, so "out and back in" finishes on
  // 30 + 192 = 222.
  const Case cases[] = {
      {"inside", {{100, 0}}, {100, 192}},
      {"on past the left edge", {{100, 0}, {-600, 0}}, {100, 192}},
      {"on past the right edge", {{-200, 50}, {700, 50}}, {-200, 242}},
      {"too high for the pet", {{0, 100}, {0, 800}}, {0, 292}},
      {"too low for the pet", {{0, -500}, {0, -1200}}, {0, -308}},
      {"out and back in", {{10, 10}, {-700, 10}, {20, 30}}, {20, 222}},
      {"only outside", {{-700, 0}}, bedroomDefault},
  };
  for (const Case& c : cases) {
    LaunchIn(Main::BEDROOM);
    DragThrough(Bunny(), c.path);
    EXPECT_EQ(Local(Bunny()), c.stored) << c.what;
    const json stored = Stored();
    EXPECT_EQ(StoredPet(stored, "Bedroom"), c.stored) << c.what;
    EXPECT_EQ(StoredPet(stored, "Garden"), (Vec2{157.85f, -736.64f})) << c.what;
    // The release saves once, even when no point of the path was accepted.
    EXPECT_EQ(Saves("Saving Bunny Position"), 1) << c.what;
  }
}

// In the window a press lands on what is under the pointer: the room's light
// laid over the pet and the items must let it through to them.
TEST_F(DragTest, APressInTheWindowReachesThePetAndThePlacedItems) {
  // The room numbers must be consecutive and match the order of the children under Canvas/Rooms,
  // because the number is used as the child index below.
  for (int room = Main::BEDROOM; room <= Main::LIVINGROOM; ++room) {
    LaunchIn(room, json::array({Placed("petrock", room, -300, 200)}));
    EXPECT_EQ(platform::desktop::HitTest(Scene(), platform::CanvasPosition(Bunny())), &Bunny()) << room;
    GameObject& item = *Object("Canvas/Rooms").Children()[static_cast<std::size_t>(room)]->Find("Draggables").Children()[0];
    EXPECT_EQ(platform::desktop::HitTest(Scene(), {-300, 200}), &item) << room;
  }
}

TEST_F(DragTest, ThePetIsHeldWithRaisedHandsAndATapSavesItsSpot) {
  LaunchIn(Main::BEDROOM);
  Scene().PointerDown(Bunny(), {platform::CanvasPosition(Bunny()), {}});
  EXPECT_TRUE(Object("Canvas/Bunny/hands/wiggle").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Bunny/hands/left").ActiveSelf());
  EXPECT_FALSE(Object("Canvas/Bunny/hands/right").ActiveSelf());
  // Without a Drag the release leaves the pet where it stood. The lift belongs to moves: had the
  // press applied it, y would be -588.5 + 192 = -396.5.
  Scene().PointerUp(&Bunny(), {platform::CanvasPosition(Bunny()), {}});
  EXPECT_FALSE(Object("Canvas/Bunny/hands/wiggle").ActiveSelf());
  EXPECT_TRUE(Object("Canvas/Bunny/hands/left").ActiveSelf());
  EXPECT_EQ(Saves("Saving Bunny Position"), 1);
  EXPECT_EQ(StoredPet(Stored(), "Bedroom"), (Vec2{150, -588.5f}));
}

TEST_F(DragTest, EachRoomKeepsItsOwnPetPosition) {
  LaunchIn(Main::GARDEN);
  DragThrough(Bunny(), {{-300, -200}});
  const json stored = Stored();
  EXPECT_EQ(StoredPet(stored, "Garden"), (Vec2{-300, -8}));
  for (std::string_view room : {"Bedroom", "Kitchen", "LivingRoom"})
    EXPECT_EQ(StoredPet(stored, room), (Vec2{150, -588.5f})) << room;

  Object("MainScript").Get<Main>().ChangeRoom(Main::BEDROOM);
  EXPECT_EQ(Local(Bunny()), (Vec2{150, -588.5f}));
  Object("MainScript").Get<Main>().ChangeRoom(Main::GARDEN);
  EXPECT_EQ(Local(Bunny()), (Vec2{-300, -8}));
}

TEST_F(DragTest, ARoomChangeDuringTheDragStoresWhereThePetStandsInTheNewRoom) {
  LaunchIn(Main::BEDROOM);
  Scene().PointerDown(Bunny(), {platform::CanvasPosition(Bunny()), {}});
  Scene().Drag({{100, 0}, {}});
  Object("MainScript").Get<Main>().ChangeRoom(Main::GARDEN);
  // The release saves the pet's place at that moment under the room that is current at that
  // moment. ChangeRoom has already put the pet on the garden's spot, so the dragged {100, 192}
  // ends up under neither room.
  Scene().PointerUp(&Bunny(), {{100, 0}, {}});
  const json stored = Stored();
  EXPECT_EQ(StoredPet(stored, "Bedroom"), (Vec2{150, -588.5f}));
  EXPECT_EQ(StoredPet(stored, "Garden"), (Vec2{157.85f, -736.64f}));
}

TEST_F(DragTest, SwitchedOffNothingMovesAndNothingIsSaved) {
  LaunchIn(Main::BEDROOM, json::array({Placed("petrock", Main::BEDROOM, 0, 0)}));
  GameObject& item = Object("Canvas/Rooms/Bedroom/Draggables/petrock");
  Bunny().Get<BunnyDraggable>().SetEnabled(false);
  item.Get<DraggableDrag>().SetEnabled(false);
  for (GameObject* object : {&Bunny(), &item}) {
    const Vec2 before = Local(*object);
    Scene().PointerDown(*object, {platform::CanvasPosition(*object), {}});
    Scene().Drag({{200, 200}, {}});
    Scene().PointerUp(object, {{200, 200}, {}});
    EXPECT_EQ(Local(*object), before) << object->Name();
  }
  EXPECT_EQ(Saves("Saving Bunny Position"), 0);
  EXPECT_EQ(Saves("Saving draggable position of: petrock"), 0);
}

TEST_F(DragTest, APlacedItemGoesAnywhereAndKeepsItsSpotAfterARestart) {
  LaunchIn(Main::KITCHEN, json::array({Placed("petrock", Main::BEDROOM, 5, 5), Placed("petrock", Main::KITCHEN, 0, 0)}));
  // An item is put at the pointer itself, without the pet's lift, so the last point is the spot
  // that is stored.
  DragThrough(Object("Canvas/Rooms/Kitchen/Draggables/petrock"), {{100, 100}, {520, -950}});
  EXPECT_EQ(Saves("Saving draggable position of: petrock"), 1);
  // The first owned entry with the copy's name is the one written.
  const json owned = Stored()["ownedItems"];
  EXPECT_EQ(owned[0]["draggableX"], 520);
  EXPECT_EQ(owned[0]["draggableY"], -950);
  EXPECT_EQ(owned[1]["draggableX"], 0);

  Launch();
  // The new numbers went into the bedroom entry, so after the restart it is the bedroom copy that
  // stands there.
  EXPECT_EQ(Local(Object("Canvas/Rooms/Bedroom/Draggables/petrock")), (Vec2{520, -950}));
}

TEST_F(DragTest, ThePreviewShowsTheRoomsAndThePetAroundTheHeldItem) {
  LaunchIn(Main::BEDROOM, json::array({Placed("petrock", Main::BEDROOM, 100, -200)}));
  GameObject& item = Object("Canvas/Rooms/Bedroom/Draggables/petrock");
  GameObject& preview = Object("Canvas/DragPreview");
  Scene().PointerDown(item, {platform::CanvasPosition(item), {}});
  ASSERT_TRUE(preview.ActiveSelf());
  ASSERT_GE(preview.Children().size(), 2u);
  EXPECT_EQ(preview.Children()[0]->Name(), "roomsClone");
  EXPECT_EQ(preview.Children()[1]->Name(), "bunnyClone");
  EXPECT_EQ(Local(preview), (Vec2{100, 0}));
  // The contents are shifted by the item's position with its sign turned, which brings the item to
  // the window's centre. With the item at {100, -200} the rooms go to {-100, 200}, and the pet at
  // {150, -588.5} goes to {50, -388.5}.
  EXPECT_EQ(Local(*preview.Children()[0]), (Vec2{-100, 200}));
  EXPECT_EQ(Local(*preview.Children()[1]), (Vec2{50, -388.5f}));
  // The pet's copy is a still picture: no drag, no speech, no bubble.
  GameObject& petCopy = *preview.Children()[1];
  EXPECT_EQ(petCopy.GetComponent<BunnyDraggable>(), nullptr);
  EXPECT_EQ(petCopy.GetComponent<BunnySpeech>(), nullptr);
  EXPECT_EQ(petCopy.TryFind("SpeechBubble"), nullptr);
  ASSERT_NE(Bunny().TryFind("SpeechBubble"), nullptr) << "the pet itself keeps its own";

  Scene().Drag({{300, 100}, {}});
  // The window moves along above the item, here at y 100 + 220 = 320, while its contents move the
  // opposite way: the pet's copy comes to 150 - 300 = -150 and -588.5 - 100 = -688.5.
  EXPECT_EQ(Local(preview), (Vec2{300, 320}));
  EXPECT_EQ(Local(preview.Find("roomsClone")), (Vec2{-300, -100}));
  // The item's copy inside the cloned rooms has to follow the real one. Added to the rooms' shift
  // of {-300, -100} it lands on {0, 0}, the window's centre.
  EXPECT_EQ(Local(preview.Find("roomsClone/Bedroom/Draggables/petrock")), (Vec2{300, 100}));
  EXPECT_EQ(Local(preview.Find("bunnyClone")), (Vec2{-150, -688.5f}));

  Scene().PointerUp(&item, {{300, 100}, {}});
  Frame();
  EXPECT_FALSE(preview.ActiveSelf());
  for (const auto& child : preview.Children()) {
    EXPECT_NE(child->Name(), "roomsClone");
    EXPECT_NE(child->Name(), "bunnyClone");
  }
}

TEST_F(DragTest, AnItemRemovedMidDragClosesThePreviewAndSavesNothing) {
  LaunchIn(Main::BEDROOM, json::array({Placed("petrock", Main::BEDROOM, 0, 0)}));
  GameObject& item = Object("Canvas/Rooms/Bedroom/Draggables/petrock");
  Scene().PointerDown(item, {platform::CanvasPosition(item), {}});
  Scene().Drag({{300, 300}, {}});
  Store::DisplayOwnedItems();  // the rooms are redressed under the finger
  Frame();
  // The rebuild replaces the placed copies, so `item` must not be used from here on. The preview
  // has to close although no release has come yet.
  EXPECT_FALSE(Object("Canvas/DragPreview").ActiveSelf());
  // The release names no object, as the dragged one is gone. It must not write the last point:
  // draggableX stays 0 instead of becoming 300.
  Scene().PointerUp(nullptr, {{300, 300}, {}});
  EXPECT_EQ(Saves("Saving draggable position of: petrock"), 0);
  EXPECT_EQ(Stored()["ownedItems"][0]["draggableX"], 0);
}

TEST_F(DragTest, ASecondPressWhileOneDragRunsIsIgnored) {
  LaunchIn(Main::BEDROOM, json::array({Placed("petrock", Main::BEDROOM, 0, 0)}));
  GameObject& item = Object("Canvas/Rooms/Bedroom/Draggables/petrock");
  Scene().PointerDown(item, {platform::CanvasPosition(item), {}});
  // A second finger lands on the pet: it neither wiggles nor moves nor saves.
  Scene().PointerDown(Bunny(), {platform::CanvasPosition(Bunny()), {}});
  EXPECT_FALSE(Object("Canvas/Bunny/hands/wiggle").ActiveSelf());
  // The drag still belongs to the item. Had the pet taken it, the pointer at {0, 0} would have put
  // the pet at {0, 192}.
  Scene().Drag({{0, 0}, {}});
  Scene().PointerUp(&Bunny(), {{0, 0}, {}});
  EXPECT_EQ(Local(Bunny()), (Vec2{150, -588.5f}));
  EXPECT_EQ(Saves("Saving Bunny Position"), 0);
}

}  // namespace
}  // namespace tidewell::testing
