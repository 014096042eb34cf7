#include <gtest/gtest.h>

#include "farm/FarmArea.h"

namespace {

// A 60 x 50 pig on the tall screen: bottom 115, top 355, left 30, right 290.
const FarmArea kArea = FarmArea::fromPigSize(60, 50, true);

TEST(FarmArea, BoundsFollowThePigAndTheScreenHeight) {
  EXPECT_FLOAT_EQ(kArea.bottom, 115);
  EXPECT_FLOAT_EQ(kArea.top, 355);
  EXPECT_FLOAT_EQ(kArea.left, 30);
  EXPECT_FLOAT_EQ(kArea.right, 290);
  EXPECT_FLOAT_EQ(FarmArea::fromPigSize(60, 50, false).top, 311);
}

struct PointCase {
  eng::Vec2 in;
  eng::Vec2 clamped;
  eng::Vec2 food;
  eng::Vec2 unchi;
};

class AreaPoints : public testing::TestWithParam<PointCase> {};

TEST_P(AreaPoints, PigsAreClampedAndStoredThingsPulledInForDisplay) {
  const PointCase& c = GetParam();
  EXPECT_EQ(kArea.clamp(c.in), c.clamped);
  EXPECT_EQ(kArea.foodShown(static_cast<int>(c.in.x), static_cast<int>(c.in.y)), c.food);
  EXPECT_EQ(kArea.unchiShown(static_cast<int>(c.in.x), static_cast<int>(c.in.y)), c.unchi);
}

INSTANTIATE_TEST_SUITE_P(Points, AreaPoints,
                         testing::Values(
                             // Inside: unchanged everywhere.
                             PointCase{{160, 200}, {160, 200}, {160, 200}, {160, 200}},
                             // Left of the area: a pig stops at the bound, stored things are shown at x 20.
                             PointCase{{10, 200}, {30, 200}, {20, 200}, {20, 200}},
                             PointCase{{310, 200}, {290, 200}, {300, 200}, {300, 200}},
                             // Low: less than 30 above the bottom lifts food to bottom + 40, droppings to + 70.
                             PointCase{{160, 144}, {160, 144}, {160, 155}, {160, 185}},
                             PointCase{{160, 145}, {160, 145}, {160, 145}, {160, 145}},
                             PointCase{{160, 50}, {160, 115}, {160, 155}, {160, 185}},
                             // High: at the top bound.
                             PointCase{{160, 400}, {160, 355}, {160, 355}, {160, 355}}));

TEST(FarmArea, LowerPigsAreDrawnInFront) {
  const std::vector<std::pair<float, int>> layers{{100, 5}, {130, 5}, {131, 4}, {170, 4}, {210, 3},
                                                  {250, 2}, {290, 1}, {291, 0}, {400, 0}};
  for (const auto& [y, layer] : layers) EXPECT_EQ(FarmArea::pigLayer(y), layer) << y;
}

TEST(FarmArea, StartPointsComeFromTheTableAndWrapPastTheEnd) {
  EXPECT_EQ(FarmArea::startPoint(1, 0, 0), eng::Vec2(300, 300));
  EXPECT_EQ(FarmArea::startPoint(1, 9, 2), eng::Vec2(220, 260));  // index 10 wraps to 0
  EXPECT_EQ(FarmArea::startPoint(5, 9, 0), eng::Vec2(200, 120));  // 14 wraps to 4
}

}  // namespace
