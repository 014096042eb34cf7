// The window's first size on screens of several sizes.
#include <gtest/gtest.h>

#include "stages/desktop/WindowFit.h"

namespace {

struct FitCase {
  const char* name;
  eng::Size usable;
  eng::Size window;
};

class WindowFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, LargestScaleThatFitsUpToTwice) {
  const FitCase& c = GetParam();
  const eng::Size design{320, 568};
  const eng::Size window = desktop::WindowFit::windowFor(c.usable, design);
  EXPECT_FLOAT_EQ(window.width, c.window.width);
  EXPECT_FLOAT_EQ(window.height, c.window.height);
  // It fits and keeps the design's proportions.
  EXPECT_LE(window.height, c.usable.height * desktop::WindowFit::kHeightShare);
  EXPECT_LE(window.width, c.usable.width * desktop::WindowFit::kWidthShare);
  EXPECT_NEAR(window.width / window.height, design.width / design.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitTest,
                         testing::Values(
                             // A laptop screen 900 pixels high: 1.38 times, not 1.
                             FitCase{"Laptop900", {1440, 870}, {441, 783}},
                             FitCase{"Screen1024", {1280, 1024}, {519, 921}},
                             // Room to spare: twice, what the "hd" pictures are drawn for.
                             FitCase{"Large1440", {2560, 1400}, {640, 1136}},
                             // Smaller than the design: shrunk to fit.
                             FitCase{"Small600", {800, 560}, {283, 504}}),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

}  // namespace
