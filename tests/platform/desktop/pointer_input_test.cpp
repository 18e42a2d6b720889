// Pointer input as the window delivers it: window points through the
// letterboxed, scaled canvas to the object under the pointer.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/desktop/canvas_view.h"
#include "platform/desktop/hit_test.h"
#include "platform/desktop/pointer_router.h"
#include "platform/rect_transform.h"
#include "support/scene_fixture.h"

namespace tidewell::platform::desktop {
namespace {

using testing::SceneFixture;

// Writes every pointer gesture it receives, with the pointer's canvas position.
class PointerJournal final : public Cloneable<PointerJournal, Behaviour> {
 public:
  // Static because the scene creates these behaviours from their type name, which leaves a test no
  // way to hand one a journal. It must point to a live vector whenever an event arrives, as Note
  // does not check it.
  static std::vector<std::string>* journal;
  // The same name is registered by the fixture and listed under "behaviours" in SCREEN; the three
  // have to agree.
  std::string_view TypeName() const override { return "PointerJournal"; }
  // Makes receivers of objects that have no control of their own, such as Wheel and Row.
  bool ReceivesPointerEvents() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnDrag(const PointerEvent& event) override {
    // The casts cut off fractions, so the drags in these tests move by whole canvas units.
    Note("drag " + std::to_string(static_cast<int>(event.delta.x)) + "," + std::to_string(static_cast<int>(event.delta.y)));
  }
  void OnEndDrag(const PointerEvent&) override { Note("end drag"); }

 private:
  void Note(const std::string& what) const { journal->push_back(Object().Name() + ":" + what); }
};
std::vector<std::string>* PointerJournal::journal = nullptr;

// A button in the top right quarter; over its lower half lies a plain panel,
// and over its left end an inactive receiver.
constexpr std::string_view SCREEN = R"({ "roots": [ { "name": "Canvas", "rect": { "w": 1080, "h": 1920 },
  "image": { "color": "FFF4E6" }, "children": [
    { "name": "Button", "rect": { "x": 270, "y": 480, "w": 400, "h": 200 }, "image": { "color": "FFB38A" },
      "button": { "onClick": ["Probe.Clicked"] }, "behaviours": ["PointerJournal", "Probe"],
      "children": [ { "name": "Label", "rect": { "w": 300, "h": 80 }, "text": { "text": "Go" } } ] },
    { "name": "Cover", "rect": { "x": 270, "y": 430, "w": 400, "h": 100 }, "image": { "color": "FFFFFF" } },
    { "name": "Sleeper", "active": false, "rect": { "x": 120, "y": 530, "w": 100, "h": 100 },
      "image": { "color": "000000" }, "behaviours": ["PointerJournal"] },
    { "name": "Frame", "rect": { "x": 0, "y": -400, "w": 300, "h": 300 } },
    { "name": "Wheel", "rect": { "x": -300, "y": -400, "w": 200, "h": 100, "rotation": 90, "scaleX": 2 },
      "image": { "color": "00FF00" }, "behaviours": ["PointerJournal"] },
    { "name": "List", "rect": { "x": 300, "y": -400, "w": 300, "h": 200 }, "image": { "color": "EEEEEE" },
      "scrollView": { "content": "Content" }, "children": [
        { "name": "Content", "rect": { "w": 300, "h": 600 }, "children": [
          { "name": "Row", "rect": { "y": 250, "w": 300, "h": 80 }, "image": { "color": "DDDDDD" },
            "behaviours": ["PointerJournal"] } ] } ] },
    { "name": "Field", "rect": { "x": -270, "y": 0, "w": 400, "h": 100 }, "image": { "color": "FFFFFF" },
      "inputField": { "characterLimit": 5, "onEndEdit": ["Probe.Named"] }, "behaviours": ["Probe"],
      "children": [ { "name": "Text", "rect": { "w": 380, "h": 100 }, "text": { "text": "" } } ] }
  ] } ] })";

class PointerInputTest : public SceneFixture {
 protected:
  PointerInputTest() {
    // The journal and the registration both come before Load, which creates the behaviours named
    // in SCREEN. Probe writes to the same journal, so the tests also see the order between its
    // entries and these.
    PointerJournal::journal = &journal;
    registry.RegisterBehaviour<PointerJournal>("PointerJournal");
    Load(SCREEN);
    TakeJournal();  // the start-up hooks
  }
  // Cleared so that the static pointer does not outlast the journal of the test that set it.
  ~PointerInputTest() override { PointerJournal::journal = nullptr; }

  std::string HitName(Vec2 point) {
    GameObject* hit = HitTest(Scene(), point);
    return hit ? hit->Name() : "nothing";
  }

  // Remembers the press between Down, Move and Up. Each test gets a fresh fixture and so starts
  // with nothing pressed.
  PointerRouter router;
};

TEST(CanvasViewTest, FitsTheCanvasIntoAnyWindowAndMapsPointsBothWays) {
  struct Case {
    int width, height;
    CanvasView expected;
  };
  // The smaller of width / 1080 and height / 1920 is the scale, and the space left over is split
  // evenly. For 1000 x 960 that is 0.5, a canvas 540 wide, and (1000 - 540) / 2 = 230 on each
  // side.
  const Case cases[] = {
      {1080, 1920, {1, 0, 0}},
      {540, 960, {0.5f, 0, 0}},
      {1000, 960, {0.5f, 230, 0}},   // bars left and right
      {540, 1160, {0.5f, 0, 100}},   // bars above and below
      {2160, 3840, {2, 0, 0}},       // a high-DPI drawable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const CanvasView view = FitCanvas(c.width, c.height);
    EXPECT_FLOAT_EQ(view.scale, c.expected.scale);
    EXPECT_FLOAT_EQ(view.offsetX, c.expected.offsetX);
    EXPECT_FLOAT_EQ(view.offsetY, c.expected.offsetY);
    // The canvas corners land on the canvas area's corners, y up.
    const Vec2 topLeft = WindowToCanvas(view, {view.offsetX, view.offsetY});
    EXPECT_FLOAT_EQ(topLeft.x, -540);
    EXPECT_FLOAT_EQ(topLeft.y, 960);
    // There and back again. The point differs in size and sign between x and y, so swapped axes or
    // a lost flip would show.
    const Vec2 back = CanvasToWindow(view, {270, -480});
    const Vec2 there = WindowToCanvas(view, back);
    EXPECT_NEAR(there.x, 270, 1e-3);
    EXPECT_NEAR(there.y, -480, 1e-3);
  }
}

TEST(CanvasViewTest, PointerPositionsInWindowPointsCountHighDpiPixels) {
  // A 540 x 960 point window drawn with 2 pixels per point.
  const CanvasView view = FitCanvas(1080, 1920);
  // 270 and 480 points times 2 are pixel (540, 960), the middle of the 1080 x 1920 drawable.
  const Vec2 centre = PointerToCanvas(view, {270, 480}, {2, 2});
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  // The window's top right corner, which becomes pixel (1080, 0).
  const Vec2 corner = PointerToCanvas(view, {540, 0}, {2, 2});
  EXPECT_FLOAT_EQ(corner.x, 540);
  EXPECT_FLOAT_EQ(corner.y, 960);
}

TEST_F(PointerInputTest, AClickAtAButtonsCentreInALetterboxedScaledWindowReachesItsHandler) {
  // A wide window: the canvas is scaled by 0.5 and centred between bars.
  const CanvasView view = FitCanvas(1400, 960);
  // The bars are (1400 - 540) / 2 = 430 wide, so this is the window point 430 + 810 / 2 = 835
  // across and (960 - 530) / 2 = 215 down.
  const Vec2 window = CanvasToWindow(view, {270, 530});  // the uncovered upper half of the button
  const Vec2 point = PointerToCanvas(view, window, {1, 1});
  router.Down(Scene(), point);
  router.Up(Scene(), point);
  // The button's own handler runs before the journal hears of the click, and both come after the
  // release.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Button:down", "Button:up", "Button:clicked from Button",
                                                      "Button:click"}));
}

TEST_F(PointerInputTest, HitTestingFindsTheTopmostReceiverOfWhatCatchesThePointer) {
  struct Case {
    const char* what;
    Vec2 point;
    const char* expected;
  };
  // The cover takes y 380 to 480 of the button's 380 to 580. The wheel, 200 wide and stretched to
  // 400, stands upright: x -350 to -250 and y -600 to -200, so (-450, -400) would only hit it
  // unrotated. (300, -150) is the middle of Row as it is placed, but the list's viewport ends at
  // -300.
  const Case cases[] = {
      {"a button's label belongs to the button", {270, 500}, "Button"},
      {"a plain panel on top shields the button", {270, 420}, "nothing"},
      {"an inactive receiver is never hit", {120, 530}, "Button"},
      {"an object that draws nothing lets the pointer through", {0, -400}, "nothing"},
      {"a rotated, stretched object is hit where it is drawn", {-300, -250}, "Wheel"},
      {"... and not where it would be unrotated", {-450, -400}, "nothing"},
      {"content outside a scroll view's viewport is not hit", {300, -150}, "nothing"},
      {"the background catches but receives nothing", {-500, 900}, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitName(c.point), c.expected) << c.what;
}

TEST_F(PointerInputTest, AnObjectDrawnOnTopIsHitOverTheSiblingsAfterIt) {
  // The cover comes after the button among the siblings, so it normally lies on top.
  EXPECT_EQ(HitName({270, 420}), "nothing") << "the cover lies over the button";
  Find("Canvas/Button").Get<RectTransform>().drawnOnTop = true;  // as a dragged row is
  EXPECT_EQ(HitName({270, 420}), "Button");
  EXPECT_EQ(HitName({270, 560}), "Button") << "where nothing covered it";
}

TEST_F(PointerInputTest, ScrolledContentIsHitWhereItIsShown) {
  // Position 1 is the top of the list. Row sits 250 above the middle of a content 600 high, so 50
  // below its top edge.
  Find("Canvas/List").Get<ScrollView>().SetVerticalNormalizedPosition(1);
  // The content's top is at the viewport's top: the row at 50 below it.
  EXPECT_EQ(HitName({300, -350}), "Row");
}

TEST_F(PointerInputTest, ReleasingOutsideStillReachesThePressedObjectWithoutAClick) {
  router.Down(Scene(), {270, 530});
  // The release lands on the plain background but is still delivered to the button, because the
  // router keeps to the object that was pressed. Without this the button would stay pressed.
  router.Up(Scene(), {-500, -900});
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Button:down", "Button:up"}));
  EXPECT_FALSE(Find("Canvas/Button").Get<Button>().IsPressed());
}

TEST_F(PointerInputTest, MovementBeyondTheThresholdDragsInsteadOfClicking) {
  router.Down(Scene(), {270, 530});
  // About 5 units from the press, which is within the threshold and leaves no entry.
  router.Move(Scene(), {275, 532});  // a trembling hand is still a click
  // The first drag is measured from the press, not from the last small move: 30,10 and not 25,8.
  // Later drags give only the step since the previous move.
  router.Move(Scene(), {300, 540});
  router.Move(Scene(), {310, 520});
  router.Up(Scene(), {310, 520});
  // There is no click, and the end of the drag follows the release.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Button:down", "Button:drag 30,10", "Button:drag 10,-20",
                                                      "Button:up", "Button:end drag"}));
}

TEST_F(PointerInputTest, DraggingARowScrollsItsListAndClicksNothing) {
  auto& list = Find("Canvas/List").Get<ScrollView>();
  list.SetVerticalNormalizedPosition(1);
  ASSERT_EQ(HitName({300, -350}), "Row");
  router.Down(Scene(), {300, -350});
  router.Move(Scene(), {300, -250});  // 100 towards the top: the list moves on towards its bottom
  router.Up(Scene(), {300, -250});
  // The content is 600 high in a viewport of 200, which leaves 400 to scroll, so a drag of 100
  // moves the position from 1 to 0.75.
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 1 - 100.0f / 400, 1e-4);
  // The row hears the whole drag even though the list scrolls with it.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Row:down", "Row:drag 0,100", "Row:up", "Row:end drag"}));
  // A drag that starts outside any list scrolls nothing.
  router.Down(Scene(), {270, 530});
  router.Move(Scene(), {270, 630});
  router.Up(Scene(), {270, 630});
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 1 - 100.0f / 400, 1e-4);
}

TEST_F(PointerInputTest, WheelScrollsTheScrollViewUnderThePointer) {
  auto& list = Find("Canvas/List").Get<ScrollView>();
  list.SetVerticalNormalizedPosition(1);
  router.Wheel(Scene(), {300, -400}, -1);  // one notch towards the bottom
  // The step is in canvas units and is divided by the same 400 of scrollable height.
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 1 - PointerRouter::WHEEL_STEP / 400, 1e-4);
  router.Wheel(Scene(), {-300, 800}, -1);  // elsewhere: nothing scrolls
  EXPECT_NEAR(list.VerticalNormalizedPosition(), 1 - PointerRouter::WHEEL_STEP / 400, 1e-4);
}

TEST_F(PointerInputTest, ClickingAFieldEditsItUntilAClickElsewhere) {
  auto& field = Find("Canvas/Field").Get<InputField>();
  // Text typed while no field is edited is dropped, not kept for the next field.
  router.TypeText(Scene(), "x");  // no field is edited yet
  EXPECT_EQ(field.Text(), "");

  router.Down(Scene(), {-270, 0});
  router.Up(Scene(), {-270, 0});
  ASSERT_EQ(router.EditedField(Scene()), &field);
  router.TypeText(Scene(), "Clo");
  // The limit cuts "Cloverly" to "Clove", and the backspace then leaves "Clov".
  router.TypeText(Scene(), "verly");  // the field keeps to its limit of 5
  router.Backspace(Scene());
  EXPECT_EQ(field.Text(), "Clov");
  TakeJournal();

  // The press alone ends the edit, with no release needed.
  router.Down(Scene(), {270, 530});
  EXPECT_EQ(router.EditedField(Scene()), nullptr);
  EXPECT_FALSE(field.IsFocused());
  // The field reports its final text before the button hears of the press, so a handler of the
  // button can already count on the new name.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Field:named Clov", "Button:down"}));
}

TEST_F(PointerInputTest, ClickingTheEditedFieldAgainKeepsTheEdit) {
  auto& field = Find("Canvas/Field").Get<InputField>();
  // The second round presses the field while it is being edited, which must not end the edit.
  for (int i = 0; i < 2; ++i) {
    router.Down(Scene(), {-270, 0});
    router.Up(Scene(), {-270, 0});
  }
  EXPECT_TRUE(field.IsFocused());
  router.EndEdit(Scene());
  EXPECT_FALSE(field.IsFocused());
  // A single entry, with empty text: it comes from EndEdit, and the second click added none.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Field:named "}));
}

}  // namespace
}  // namespace tidewell::platform::desktop
