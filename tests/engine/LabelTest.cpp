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
  EXPECT_GT(two->getContentSize().height, one->getContentSize().height * 1.8f);
  EXPECT_LT(two->getContentSize().width, one->getContentSize().width);
  auto japanese = Label::create("ゲームを終了します", "Helvetica", 16);
  EXPECT_GT(japanese->getContentSize().width, 9 * 12);  // nine full-width glyphs, not boxes of nothing
  // Any font name is the same packaged family.
  EXPECT_EQ(Label::create("Do you finish a game?", "Arial", 16)->getContentSize(), one->getContentSize());
}

TEST_F(LabelTest, AWrapWidthBreaksLongTextIntoLines) {
  const std::string text = "A kind pig eats well, sleeps well and grows big on the farm every day";
  auto wrapped = Label::create(text, "Helvetica", 12, Size(120, 0), TextAlignment::Left);
  auto single = Label::create(text, "Helvetica", 12);
  EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 120);
  EXPECT_GT(wrapped->getContentSize().height, single->getContentSize().height * 2.5f);
  wrapped->setString("short");
  EXPECT_NEAR(wrapped->getContentSize().height, single->getContentSize().height, 1);
}

TEST_F(LabelTest, RenderingCoversTheMeasuredSizeInTheColour) {
  auto label = Label::create("3000pt", "Helvetica", 16);
  const RgbaImage image = TextLayout::render(TextLayout::styleOf(*label), {255, 0, 0}, 2.0f);
  EXPECT_EQ(image.width, static_cast<int>(std::ceil(label->getContentSize().width * 2)));
  EXPECT_EQ(image.height, static_cast<int>(std::ceil(label->getContentSize().height * 2)));
  int inked = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    if (image.pixels[i + 3] == 255) {
      ++inked;
      EXPECT_EQ(image.pixels[i], 255);
      EXPECT_EQ(image.pixels[i + 1], 0);
    }
  }
  EXPECT_GT(inked, 50);
}

}  // namespace
