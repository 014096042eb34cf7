/*
 * Checks two start-up rules of the shell as plain functions, without running a scene. The first
 * takes the leading number of the OS version and picks the asset folder, content scale and design
 * height; the second decides from the seconds spent away whether the game restarts.
 */
#include <gtest/gtest.h>

#include "shell/DisplaySet.h"
#include "shell/GameApp.h"

namespace {

struct DisplayCase {
  const char* osVersion;
  const char* folder;
  float scale;
  float height;
};

class DisplaySetTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplaySetTest, LeadingNumberPicksTheSet) {
  const DisplayCase& c = GetParam();
  const DisplaySet set = DisplaySet::forOsVersion(c.osVersion);
  EXPECT_EQ(set.folder, c.folder);
  EXPECT_EQ(set.contentScale, c.scale);
  EXPECT_EQ(set.designWidth, 320);
  EXPECT_EQ(set.designHeight, c.height);
}

// The whole leading number counts, not its first digit: "10.0" reads as 10 and gets "hd", where a
// lone 1 would give "sd". The change from "sd" to "hd" lies between 2 and 3.
INSTANTIATE_TEST_SUITE_P(Versions, DisplaySetTest,
                         testing::Values(DisplayCase{"2.3.6", "sd", 1, 480}, DisplayCase{"2", "sd", 1, 480},
                                         DisplayCase{"4.1", "hd", 2, 568}, DisplayCase{"3", "hd", 2, 568},
                                         DisplayCase{"10.0", "hd", 2, 568},
                                         // empty counts as "3"
                                         DisplayCase{"", "hd", 2, 568},
                                         // not starting with a digit reads as 0
                                         DisplayCase{"Android 4.1", "sd", 1, 480}, DisplayCase{" 4.1", "sd", 1, 480},
                                         DisplayCase{"-4", "sd", 1, 480},
                                         // a number too long for an int must not wrap to a small one
                                         DisplayCase{"99999999999999999999", "hd", 2, 568}));

struct AwayCase {
  // Negative when the clock was set back in the meantime.
  double seconds;
  bool restarts;
};

class ForegroundRuleTest : public testing::TestWithParam<AwayCase> {};

TEST_P(ForegroundRuleTest, HalfAnHourEitherWayRestarts) {
  EXPECT_EQ(GameApp::needsRestart(GetParam().seconds), GetParam().restarts);
}

// The limit is 30 * 60 = 1800 seconds and belongs to the restarting side, in both directions.
// 1799.9 must not be rounded up to it.
INSTANTIATE_TEST_SUITE_P(Away, ForegroundRuleTest,
                         testing::Values(AwayCase{0, false}, AwayCase{1799, false}, AwayCase{1799.9, false},
                                         AwayCase{1800, true}, AwayCase{86400, true}, AwayCase{-1799, false},
                                         AwayCase{-1800, true}));

}  // namespace
