// Where a child lands in its parent: from the parent's anchor point to the
// child's pivot, turned and scaled with the parent.
#include <gtest/gtest.h>

#include "platform/desktop/scene_layout.h"
#include "platform/rect_transform.h"

namespace tidewell::platform::desktop {
namespace {

TEST(SceneLayoutTest, AnchorAndPivotPlaceAChildFromItsParentsEdges) {
  struct Case {
    const char* what;
    Vec2 anchor, pivot, position;
    Vec2 centre;
  };
  // A parent 1000 x 600 at (100, 50); the child is 300 x 200.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
      {"top edge to top edge", {0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 250}},
      {"a row below the top", {0.5f, 1}, {0.5f, 1}, {-332, -315}, {-232, -65}},
      {"bottom left corner", {0, 0}, {0, 0}, {10, 20}, {-240, -130}},
      {"centre on the top edge", {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {100, 350}},
  };
  const Placement parent{{100, 50}, {1000, 600}};
  for (const Case& c : cases) {
    RectTransform rect;
    rect.size = {300, 200};
    rect.anchor = c.anchor;
    rect.pivot = c.pivot;
    rect.localPosition = c.position;
    const Placement child = PlaceChild(parent, &rect);
    EXPECT_NEAR(child.centre.x, c.centre.x, 1e-3) << c.what;
    EXPECT_NEAR(child.centre.y, c.centre.y, 1e-3) << c.what;
  }
}

TEST(SceneLayoutTest, AnAnchoredChildTurnsAndScalesWithItsParent) {
  Placement parent{{0, 0}, {400, 200}};
  parent.rotation = 90;
  parent.scale = {2, 2};
  RectTransform rect;
  rect.size = {100, 50};
  rect.anchor = {0.5f, 1};
  rect.pivot = {0.5f, 1};
  // Unturned the child's centre would sit 75 above the parent's centre; scaled
  // by 2 that is 150, and the quarter turn moves it to the left.
  const Placement child = PlaceChild(parent, &rect);
  EXPECT_NEAR(child.centre.x, -150, 1e-3);
  EXPECT_NEAR(child.centre.y, 0, 1e-3);
  EXPECT_FLOAT_EQ(child.rotation, 90);
}

}  // namespace
}  // namespace tidewell::platform::desktop
