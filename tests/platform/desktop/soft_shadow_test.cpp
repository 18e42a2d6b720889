#include "platform/desktop/soft_shadow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tidewell::platform::desktop {
namespace {

// A 100 x 60 box with corners of 20 and a shadow reaching 30 beyond it, in a
// picture 20 pixels larger still to the right and below.
constexpr ShadowShape CARD{100, 60, 20, 30, 160};
constexpr int WIDE = 180;
constexpr int HIGH = 140;

class SoftShadowTest : public ::testing::Test {
 protected:
  int At(int x, int y) const { return mask[static_cast<std::size_t>(y) * WIDE + x]; }
  std::vector<std::uint8_t> mask = ShadowMask(CARD, WIDE, HIGH);
};

TEST_F(SoftShadowTest, IsTheShadowsAlphaUnderTheBoxAndNothingPastItsReach) {
  ASSERT_EQ(mask.size(), static_cast<std::size_t>(WIDE * HIGH));
  EXPECT_NEAR(At(80, 60), CARD.alpha, 3) << "under the middle of the box";
  EXPECT_NEAR(At(31, 60), CARD.alpha, 3) << "just inside the box's edge";
  EXPECT_EQ(At(175, 60), 0) << "past the reach to the right";
  EXPECT_EQ(At(80, 135), 0) << "past the reach below";
  EXPECT_GT(At(0, 60), 0) << "the faintest ring, at the reach";
  EXPECT_LT(At(0, 60), 20);
  // A rounded corner reaches less far along the diagonal than the sides do.
  EXPECT_LT(At(10, 10), At(10, 60));
}

TEST_F(SoftShadowTest, FadesWithDistanceFromTheBox) {
  int previous = At(30, 60);
  for (int x = 29; x >= 0; --x) {
    EXPECT_LE(At(x, 60), previous) << x;
    previous = At(x, 60);
  }
  EXPECT_GT(At(15, 60), 0) << "halfway out, still some shadow";
  EXPECT_LT(At(15, 60), At(29, 60));
}

TEST(SoftShadowEdgeTest, NoReachOrNoAlphaIsNoShadow) {
  for (const ShadowShape& shape : {ShadowShape{10, 10, 0, 0, 200}, ShadowShape{10, 10, 0, 5, 0}})
    for (const std::uint8_t alpha : ShadowMask(shape, 20, 20)) ASSERT_EQ(alpha, 0);
}

}  // namespace
}  // namespace tidewell::platform::desktop
