// Where a measured text's ink and picture lie in its box: the one rule both text layouts
// (pango, the browser's canvas) place their measurements by.
#include <gtest/gtest.h>

#include "engine/label/TextPlacement.h"

using namespace eng;

namespace {

TextStyle styled(TextAlignment alignment, float wrapWidth = 0) {
  TextStyle style;
  style.text = "any";
  style.alignment = alignment;
  style.wrapWidth = wrapWidth;
  return style;
}

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.minX(), expected.minX());
  EXPECT_FLOAT_EQ(actual.minY(), expected.minY());
  EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
  EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
}

// A text 40 x 20 whose ink starts 1 point in, 4 down, and hangs 3 points below the line box
// (a "g"): ink rect y down {1, 4, 38, 19}.
const MeasuredText kHanging{{40, 20}, {1, 4, 38, 19}};

TEST(TextPlacementTest, InkAndPictureInTheBox) {
  struct Case {
    const char* what;
    TextStyle style;
    MeasuredText measured;
    Size box;
    float shift;
    Rect ink;      // y up from the box's bottom-left
    Rect picture;  // whole points, 2 clear of the ink
  };
  const Case cases[] = {
      {"box of the text's own size", styled(TextAlignment::Center), kHanging, {}, 0, {1, -3, 38, 19}, {-1, -5, 42, 25}},
      {"centred in a wider, taller box: the text at the top",
       styled(TextAlignment::Center),
       kHanging,
       {60, 30},
       10,
       {11, 7, 38, 19},
       {0, 0, 60, 30}},
      {"left in a wider box", styled(TextAlignment::Left), kHanging, {60, 20}, 0, {1, -3, 38, 19}, {-1, -5, 61, 25}},
      {"right in a wider box", styled(TextAlignment::Right), kHanging, {60, 20}, 20, {21, -3, 38, 19}, {0, -5, 61, 25}},
      {"wrapped: the lines are aligned already",
       styled(TextAlignment::Right, 40),
       kHanging,
       {60, 20},
       0,
       {1, -3, 38, 19},
       {-1, -5, 61, 25}},
      {"a smaller box does not shrink the text",
       styled(TextAlignment::Center),
       kHanging,
       {10, 5},
       0,
       {1, -3, 38, 19},
       {-1, -5, 42, 25}},
      {"ink at fractions: the picture to whole points",
       styled(TextAlignment::Left),
       {{10.5f, 12}, {0.25f, 1.5f, 9.5f, 9}},
       {},
       0,
       {0.25f, 1.5f, 9.5f, 9},
       {-2, -1, 14, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextPlacement placement(c.style, c.measured, c.box);
    EXPECT_FLOAT_EQ(placement.alignShift(), c.shift);
    expectRect(placement.inkRect(), c.ink);
    expectRect(placement.pictureRect(), c.picture);
    // The picture's top-left corner, y down from the box's top-left.
    EXPECT_FLOAT_EQ(placement.pictureOrigin().x, c.picture.minX());
    EXPECT_FLOAT_EQ(placement.pictureOrigin().y, placement.box().height - c.picture.maxY());
  }
}

TEST(TextPlacementTest, ATextWithoutInkIsPicturedAsItsBox) {
  const TextPlacement spaces(styled(TextAlignment::Center), {{12, 20}, {}}, {30, 25});
  EXPECT_FLOAT_EQ(spaces.inkRect().size.width, 0);
  expectRect(spaces.pictureRect(), {0, 0, 30, 25});
  EXPECT_FLOAT_EQ(spaces.pictureOrigin().y, 0);
}

}  // namespace
