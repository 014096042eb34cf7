/*
 * Measures labels and draws them into pixel buffers to check that the two agree. A label reports
 * three areas: the content size that layout uses, the ink its letters cover, which may reach
 * outside that, and the picture rect that has to enclose the ink. styleOf takes the style from the
 * same label that was measured, and render draws it at a given scale, so the sizes can be compared
 * directly.
 */
#include "EngineFixture.h"
#include "engine/label/TextLayout.h"

using namespace eng;

namespace {

class LabelTest : public EngineFixture {};

TEST_F(LabelTest, SizeComesFromTheFontAndGrowsWithLines) {
  auto one = Label::create("Do you finish a game?", "Helvetica", 16);
  auto two = Label::create("Do you finish\na game?", "Helvetica", 16);
  EXPECT_GT(one->getContentSize().width, 100);
  EXPECT_LT(one->getContentSize().width, 250);
  // Two lines need only be more than 1.8 times as tall as one, which leaves room for line spacing
  // that is not an exact doubling.
  EXPECT_GT(two->getContentSize().height, one->getContentSize().height * 1.8f);
  EXPECT_LT(two->getContentSize().width, one->getContentSize().width);
  auto japanese = Label::create("ゲームを終了します", "Helvetica", 16);
  EXPECT_GT(japanese->getContentSize().width, 9 * 12);  // nine full-width glyphs, not boxes of nothing
  // Any font name is the same packaged family.
  EXPECT_EQ(Label::create("Do you finish a game?", "Arial", 16)->getContentSize(), one->getContentSize());
}

TEST_F(LabelTest, AWrapWidthBreaksLongTextIntoLines) {
  const std::string text = "A kind pig eats well, sleeps well and grows big on the farm every day";
  // The width is fixed at 120, and a height of 0 leaves the label free to grow downwards with its
  // lines.
  auto wrapped = Label::create(text, "Helvetica", 12, Size(120, 0), TextAlignment::Left);
  auto single = Label::create(text, "Helvetica", 12);
  EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 120);
  EXPECT_GT(wrapped->getContentSize().height, single->getContentSize().height * 2.5f);
  // A new string is measured again under the same wrap width, so the height falls back to a single
  // line.
  wrapped->setString("short");
  EXPECT_NEAR(wrapped->getContentSize().height, single->getContentSize().height, 1);
}

TEST_F(LabelTest, RenderingCoversThePictureRectInTheColour) {
  auto label = Label::create("3000pt", "Helvetica", 16);
  const RgbaImage image = TextLayout::render(TextLayout::styleOf(*label), {255, 0, 0}, 2.0f);
  const Rect picture = label->getPictureRect();
  // Sizes are scaled first and rounded up afterwards, so a picture 50.3 wide becomes 101 pixels at
  // scale 2, not 102.
  EXPECT_EQ(image.width, static_cast<int>(std::ceil(picture.size.width * 2)));
  EXPECT_EQ(image.height, static_cast<int>(std::ceil(picture.size.height * 2)));
  EXPECT_GE(picture.size.width, label->getContentSize().width);
  EXPECT_GE(picture.size.height, label->getContentSize().height);
  int inked = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    // Pixels are four bytes with alpha last. Only fully opaque ones are checked for colour; the
    // partly covered ones at letter edges are passed over.
    if (image.pixels[i + 3] == 255) {
      ++inked;
      EXPECT_EQ(image.pixels[i], 255);
      EXPECT_EQ(image.pixels[i + 1], 0);
    }
  }
  EXPECT_GT(inked, 50);
}

// Any alpha above zero counts as ink, however faint. In an image 100 wide, pixel (3, 2) has its
// alpha at (2 * 100 + 3) * 4 + 3 = 815.
bool rowInked(const RgbaImage& image, int y) {
  for (int x = 0; x < image.width; ++x)
    if (image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] != 0) return true;
  return false;
}

bool columnInked(const RgbaImage& image, int x) {
  for (int y = 0; y < image.height; ++y)
    if (image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] != 0) return true;
  return false;
}

// Letters hanging below the line (and glyphs reaching past their advance) are drawn whole:
// the picture's outermost rows and columns stay empty, at both display scales.
TEST_F(LabelTest, PicturesHoldTheWholeInkOfEveryLetter) {
  struct Case {
    const char* text;
    float size;
    Size dimensions;
    TextAlignment alignment;
  };
  // Empty dimensions leave the text unwrapped, {120, 0} wraps it and {80, 40} is a box fixed both
  // ways.
  const Case cases[] = {
      {"gjpy", 16, {}, TextAlignment::Center},
      {"Happy piggy, enjoy your stay", 10, {}, TextAlignment::Left},
      {"Your pig is hungry. Drag the food to put it out.", 12, {120, 0}, TextAlignment::Left},
      {"ぎゅうぎゅう詰めjpg", 14, {}, TextAlignment::Right},
      {"yg", 12, {80, 40}, TextAlignment::Right},
  };
  for (const Case& c : cases) {
    auto label = Label::create(c.text, "Helvetica", c.size, c.dimensions, c.alignment);
    const Rect ink = label->getInkRect(), picture = label->getPictureRect();
    SCOPED_TRACE(c.text);
    // Without this, an empty ink rect could pass the containment checks below.
    EXPECT_GT(ink.size.width, 0);
    EXPECT_LE(picture.minX(), ink.minX());
    EXPECT_LE(picture.minY(), ink.minY());
    EXPECT_GE(picture.maxX(), ink.maxX());
    EXPECT_GE(picture.maxY(), ink.maxY());
    for (const float scale : {1.0f, 2.0f}) {
      const RgbaImage image = TextLayout::render(TextLayout::styleOf(*label), {255, 255, 255}, scale);
      SCOPED_TRACE(scale);
      // Clear outer rows and columns show that no letter was cut off at the picture's edge; ink
      // touching the border could mean a missing part.
      EXPECT_FALSE(rowInked(image, 0));
      EXPECT_FALSE(rowInked(image, image.height - 1));
      EXPECT_FALSE(columnInked(image, 0));
      EXPECT_FALSE(columnInked(image, image.width - 1));
    }
  }
  // A descender reaches below the line box, which is what the label is laid out by.
  EXPECT_LT(Label::create("gjpy", "Helvetica", 16)->getInkRect().minY(), 0);
}

}  // namespace
