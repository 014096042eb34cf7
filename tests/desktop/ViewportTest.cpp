// Show-all placement of the design area in windows of every shape.
#include <gtest/gtest.h>

#include "stages/desktop/Viewport.h"

namespace {

// A window size in pixels with the scale expected for it, and the width of the left bar and height
// of the top bar in pixels.
struct ViewportCase {
  const char* name;
  eng::Size design;
  int width, height;
  float scale, left, top;
};

class ViewportTest : public testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportTest, FitsWholeKeepsProportionsAndCentres) {
  const ViewportCase& c = GetParam();
  const desktop::Viewport v(c.design, c.width, c.height);
  EXPECT_FLOAT_EQ(v.scale(), c.scale);
  EXPECT_NEAR(v.left(), c.left, 1e-3);
  EXPECT_NEAR(v.top(), c.top, 1e-3);
  // The design area's corners: bottom-left design is the bottom-left of the area, y flipped.
  const eng::Vec2 bottomLeft = v.toPixel({0, 0});
  EXPECT_NEAR(bottomLeft.x, c.left, 1e-3);
  // Pixel y grows downwards, so design y 0 lies at the lower edge of the area. For the window of
  // 320 by 1000 that is 260 + 480 = 740, which leaves another 260 below.
  EXPECT_NEAR(bottomLeft.y, c.top + c.design.height * c.scale, 1e-3);
  const eng::Vec2 topRight = v.toPixel({c.design.width, c.design.height});
  EXPECT_NEAR(topRight.x, c.left + c.design.width * c.scale, 1e-3);
  EXPECT_NEAR(topRight.y, c.top, 1e-3);
  // And back.
  const eng::Vec2 p = v.toDesign(v.toPixel({37.5f, 401.25f}));
  EXPECT_NEAR(p.x, 37.5f, 1e-3);
  EXPECT_NEAR(p.y, 401.25f, 1e-3);
  // Bars are outside the area, the area's centre inside.
  EXPECT_TRUE(v.containsPixel(v.toPixel({c.design.width / 2, c.design.height / 2})));
  // A bar is probed only where it is at least one pixel wide, since otherwise the point would fall
  // outside the window itself.
  if (c.left >= 1) {
    EXPECT_FALSE(v.containsPixel({c.left - 1, c.height / 2.0f}));
  }
  if (c.top >= 1) {
    EXPECT_FALSE(v.containsPixel({c.width / 2.0f, c.top - 1}));
  }
}

// The smaller of the two ratios sets the scale, and the space left over is split evenly. In
// "fraction" the ratios are 480 / 320 = 1.5 and 700 / 480 = 1.4583, so the area is 466.67 wide and
// (480 - 466.67) / 2 = 6.67 remains on the left.
INSTANTIATE_TEST_SUITE_P(Windows, ViewportTest,
                         testing::Values(ViewportCase{"exact", {320, 480}, 320, 480, 1, 0, 0},
                                         ViewportCase{"double", {320, 480}, 640, 960, 2, 0, 0},
                                         ViewportCase{"wide_bars_left_right", {320, 480}, 1000, 480, 1, 340, 0},
                                         ViewportCase{"tall_bars_top_bottom", {320, 480}, 320, 1000, 1, 0, 260},
                                         ViewportCase{"tall_design_in_square", {320, 568}, 1136, 1136, 2, 248, 0},
                                         ViewportCase{"fraction", {320, 480}, 480, 700, 1.4583334f, 6.666656f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a scale of 0 there is nothing to divide by, so toDesign() has to answer with the origin and
// not with infinity or NaN.
TEST(Viewport, EmptyWindowMapsNothing) {
  const desktop::Viewport v({320, 480}, 0, 0);
  EXPECT_EQ(v.scale(), 0);
  EXPECT_FALSE(v.containsPixel({0, 0}));
  const eng::Vec2 p = v.toDesign({10, 10});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

}  // namespace
