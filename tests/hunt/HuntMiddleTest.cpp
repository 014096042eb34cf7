/*
 * Opens real hunt scenes and compares the position of one tagged piece with an offset from the
 * middle of the screen. Each case starts its own stage, so no piece moved by one case can affect
 * another.
 */
#include <gtest/gtest.h>

#include <string>

#include "HuntStage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "hunt/PigHuntLayer.h"
#include "hunt/PigHuntLayer2.h"

namespace {

// The hunts lay out their sight, tub and trees from the middle of the screen: on the
// tall screen that is (160, 284), half its 568 points.
struct MiddleCase {
  const char* name;
  SceneKind hunt;
  int area;
  int tag;
  eng::Vec2 fromMiddle;
};

class HuntMiddleTest : public testing::TestWithParam<MiddleCase> {};

// On a screen of 320 by 568 points the fence belongs at (80, 154), the tub at (160, 154) and the
// bucket at (267, 134).
INSTANTIATE_TEST_SUITE_P(
    Pieces, HuntMiddleTest,
    testing::Values(MiddleCase{"Sight", SceneKind::Hunt, 2, PigHuntLayer::kScopeTag, {0, 0}},
                    MiddleCase{"Fence", SceneKind::Hunt, 2, PigHuntLayer::kObstacleTag, {-80, -130}},
                    MiddleCase{"Tub", SceneKind::Hunt2, 3, PigHuntLayer2::kTubTag, {0, -130}},
                    MiddleCase{"Bucket", SceneKind::Hunt2, 3, PigHuntLayer2::kBucketTag, {107, -150}}),
    [](const testing::TestParamInfo<MiddleCase>& info) { return info.param.name; });

TEST_P(HuntMiddleTest, StandsWhereTheMiddleOfTheScreenPutsIt) {
  const MiddleCase& c = GetParam();
  HuntStage hunt(c.hunt, {{"area_key", c.area}, {"use_chiket", 1}, {"isSound", false}});
  const eng::Size screen = eng::Director::shared().getDesignResolutionSize();
  // Stops on a screen of another height, where the offsets would not be tested on the tall layout.
  ASSERT_FLOAT_EQ(screen.height, 568);
  const eng::Node* piece = hunt.node(c.tag);
  ASSERT_NE(piece, nullptr);
  EXPECT_FLOAT_EQ(piece->getPosition().x, screen.width / 2 + c.fromMiddle.x);
  EXPECT_FLOAT_EQ(piece->getPosition().y, screen.height / 2 + c.fromMiddle.y);
}

}  // namespace
