/*
 * Checks the rules of the washing hunt without a scene: counting scrubs, a piglet's depth and
 * scale by height, and the field that bounds piglets and pushes neighbours apart. The scrub tests
 * feed a ScrubBrush touches and then frames, because a move only sets up a stroke and the count
 * grows in frame(). Each test builds its own brush, so no count carries over, while the layer and
 * field rules are plain static calls on numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hunt/WashRules.h"

namespace {

// --- Scrubbing ----------------------------------------------------------------

struct Step {
  // Frames stands for time passing rather than for a touch. End needs no coordinates, so
  // {Step::End} leaves x and y at 0.
  enum Kind { Begin, Move, MoveOutside, End, Frames } kind;
  float x = 0;
  float y = 0;  // for Frames: x is the number of frames
};

struct ScrubCase {
  std::string name;
  std::vector<Step> steps;
  int counted;
};

class ScrubTest : public testing::TestWithParam<ScrubCase> {};

TEST_P(ScrubTest, CountsLongStrokesInsideThePiglet) {
  ScrubBrush brush;
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::Begin: brush.touchBegan({step.x, step.y}); break;
      case Step::Move: brush.touchMoved({step.x, step.y}, true); break;
      case Step::MoveOutside: brush.touchMoved({step.x, step.y}, false); break;
      case Step::End: brush.touchEnded(); break;
      case Step::Frames:
        for (int i = 0; i < static_cast<int>(step.x); ++i) brush.frame();
        break;
    }
  }
  EXPECT_EQ(brush.count(), GetParam().counted);
}

// A stroke must go more than 20 points along one axis: from (100, 100), the move to (120, 80) is
// 20 both ways, about 28 in a straight line, and counts nothing, while (121, 100) counts. In
// StrokesMeasureFromTheLastCount, 125 counts and becomes the reference, 140 is only 15 further and
// stops the count, and 150 is 25 from 125 and counts again, which gives 2.
INSTANTIATE_TEST_SUITE_P(
    Strokes, ScrubTest,
    testing::Values(
        ScrubCase{"TinyMovesNeverCount",
                  {{Step::Begin, 100, 100},
                   {Step::Move, 120, 80},
                   {Step::Frames, 3},
                   {Step::Move, 101, 119},
                   {Step::Frames, 3},
                   {Step::Move, 80, 100},
                   {Step::Frames, 3}},
                  0},
        ScrubCase{"OutsideThePigletNeverCounts",
                  {{Step::Begin, 100, 100}, {Step::MoveOutside, 200, 100}, {Step::Frames, 5}},
                  0},
        ScrubCase{"HoldingAfterAStrokeCountsEveryFrame",
                  {{Step::Begin, 100, 100}, {Step::Move, 121, 100}, {Step::Frames, 7}},
                  7},
        ScrubCase{"LiftingStops",
                  {{Step::Begin, 100, 100}, {Step::Move, 100, 130}, {Step::Frames, 2}, {Step::End}, {Step::Frames, 5}},
                  2},
        ScrubCase{"ASmallMoveAfterAStrokeStops",
                  {{Step::Begin, 100, 100},
                   {Step::Move, 130, 100},
                   {Step::Frames, 1},
                   {Step::Move, 140, 100},
                   {Step::Frames, 4}},
                  1},
        // The next stroke is measured from the last counted point, not the touch's start.
        ScrubCase{"StrokesMeasureFromTheLastCount",
                  {{Step::Begin, 100, 100},
                   {Step::Move, 125, 100},
                   {Step::Frames, 1},
                   {Step::Move, 140, 100},
                   {Step::Frames, 1},
                   {Step::Move, 150, 100},
                   {Step::Frames, 1}},
                  2},
        ScrubCase{"NeverPastThirtySix", {{Step::Begin, 100, 100}, {Step::Move, 60, 60}, {Step::Frames, 50}}, 36}),
    [](const testing::TestParamInfo<ScrubCase>& info) { return info.param.name; });

TEST(ScrubSoundTest, EveryThirdScrubSoundsAndTheThirtySixthCleans) {
  ScrubBrush brush;
  brush.touchBegan({0, 0});
  brush.touchMoved({30, 0}, true);
  std::vector<int> sounds;
  int clean = 0;
  // The four frames past the 36th show that a finished brush stays silent.
  for (int frame = 1; frame <= 40; ++frame) {
    const ScrubBrush::Scrub scrub = brush.frame();
    // Clean takes the place of CountedWithSound on the 36th scrub, so both are collected to get
    // all twelve sounds.
    if (scrub == ScrubBrush::Scrub::CountedWithSound || scrub == ScrubBrush::Scrub::Clean) sounds.push_back(frame);
    if (scrub == ScrubBrush::Scrub::Clean) clean = frame;
  }
  std::vector<int> expected;
  for (int n = 3; n <= 36; n += 3) expected.push_back(n);
  EXPECT_EQ(sounds, expected);
  EXPECT_EQ(clean, 36);
}

// --- Depth and size by height -------------------------------------------------

struct LayerCase {
  float y;
  int z;
  float scale;
};

class PondLayerTest : public testing::TestWithParam<LayerCase> {};

TEST_P(PondLayerTest, LowerPigletsAreInFront) {
  const PondLayer layer = PondLayer::at(GetParam().y);
  EXPECT_EQ(layer.z, GetParam().z);
  EXPECT_FLOAT_EQ(layer.scale, GetParam().scale);
}

// The limit of 150 belongs to the nearer layer: 150 is still 5 and 150.5 is already 4. Scale
// doesn't simply shrink with height: it is 0.8 up to 170, 0.85 from 171 to 250, 0.8 again at 290
// and 0.75 at 291.
INSTANTIATE_TEST_SUITE_P(Heights, PondLayerTest,
                         testing::Values(LayerCase{100, 5, 0.8f}, LayerCase{150, 5, 0.8f}, LayerCase{150.5f, 4, 0.8f},
                                         LayerCase{170, 4, 0.8f}, LayerCase{171, 3, 0.85f}, LayerCase{210, 3, 0.85f},
                                         LayerCase{250, 2, 0.85f}, LayerCase{290, 1, 0.8f}, LayerCase{291, 0, 0.75f}));

// --- The field ----------------------------------------------------------------

TEST(PondFieldTest, ShortScreenLowersBothHeights) {
  // For a piglet 40 wide, x runs from 20 to 300. The short screen moves the range down by 44, from
  // 209 to 165, and keeps its height of 136.
  const eng::Size muddy(40, 30);
  const eng::Rect tall = PondField::bounds(muddy, true);
  const eng::Rect shortScreen = PondField::bounds(muddy, false);
  EXPECT_EQ(tall, eng::Rect(20, 209, 280, 136));
  EXPECT_EQ(shortScreen, eng::Rect(20, 165, 280, 136));
  // A piglet sent to the bottom edge is held at the lower bound.
  EXPECT_EQ(PondField::hold({10, 0}, tall), eng::Vec2(20, 209));
}

TEST(PondFieldTest, NeighboursArePushedAwayByATenth) {
  EXPECT_FLOAT_EQ(PondField::pushAside(100, 120, 40), 96);
  EXPECT_FLOAT_EQ(PondField::pushAside(120, 100, 40), 124);
  // With equal positions neither direction leads away, so the push goes up: 100 + 40 / 10 = 104.
  EXPECT_FLOAT_EQ(PondField::pushAside(100, 100, 40), 104);
}

}  // namespace
