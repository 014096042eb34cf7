/*
 * Checks the two stroke rules of ZukanSwipe at their limits: when a finished stroke turns the
 * page, and when a moving finger stops being a tap.
 */
#include <gtest/gtest.h>

#include <optional>

#include "zukan/ZukanSwipe.h"

namespace {

struct TurnCase {
  float endX;
  std::optional<bool> forward;
};

class PageTurnTest : public testing::TestWithParam<TurnCase> {};

// From x 200: the sideways distance is cut to whole points before it is compared.
TEST_P(PageTurnTest, MoreThanAHundredPointsSidewaysTurns) {
  EXPECT_EQ(ZukanSwipe::pageTurn({200, 240}, {GetParam().endX, 300}), GetParam().forward);
}

// From x 200, an end at 98.9 is 101.1 points away, cut to 101, and turns; 99.5 is 100.5, cut to
// 100, and does not. An empty optional means no turn.
INSTANTIATE_TEST_SUITE_P(Strokes, PageTurnTest,
                         testing::Values(TurnCase{98.9f, true}, TurnCase{99.5f, std::nullopt},
                                         TurnCase{100, std::nullopt}, TurnCase{301, false},
                                         TurnCase{300.5f, std::nullopt}, TurnCase{200, std::nullopt}));

struct TapCase {
  eng::Vec2 now;
  bool left;
};

class TapSlackTest : public testing::TestWithParam<TapCase> {};

TEST_P(TapSlackTest, MoreThanTenPointsEitherWayIsASwipe) {
  EXPECT_EQ(ZukanSwipe::leftTap({100, 100}, GetParam().now), GetParam().left);
}

// Exactly ten points is still a tap, but 10.5 is not, so this distance is not cut to whole points.
INSTANTIATE_TEST_SUITE_P(Moves, TapSlackTest,
                         testing::Values(TapCase{{110, 110}, false}, TapCase{{90, 90}, false},
                                         TapCase{{110.5f, 100}, true}, TapCase{{100, 89}, true},
                                         TapCase{{85, 100}, true}));

}  // namespace
