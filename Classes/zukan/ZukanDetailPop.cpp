/*
 * Assembles the popup of one breed as a list of parts placed relative to the centre and hands it
 * to PopupBuilder. create adds them from top to bottom: pictures, title, comment, stars, facts.
 * The helpers append to the same list, and ZukanTexts supplies the words and tells whether the
 * Japanese layout applies. A fact row is laid out by measured widths, its value or icons starting
 * where the label ended.
 */
#include "zukan/ZukanDetailPop.h"

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "engine/label/TextLayout.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "zukan/ZukanStars.h"

namespace {

// Places relative to the popup's centre (the frame is 300 x 400).
constexpr float kFrameWidth = 300;
constexpr eng::Vec2 kLeftPicture{-70, 148};
constexpr eng::Vec2 kRightPicture{70, 148};
constexpr eng::Vec2 kTitle{0, 104};
constexpr float kCommentTop = 72;
constexpr float kJapaneseLineStep = 16;
constexpr float kJapaneseCommentSize = 12;
constexpr float kEnglishCommentSize = 14;
constexpr float kCommentWrap = 0.85f;
constexpr eng::Vec2 kStars{0, -8};
constexpr float kFactsLeft = -120;
constexpr float kFactsTop = -40;
constexpr float kFactStep = 28;
constexpr float kFactSize = 14;
constexpr float kValueGap = 6;
constexpr float kFoodScale = 0.8f;
constexpr float kFoodGap = 4;

// Breed 7 with frame 1 gives "pig007_1.png". The buffer holds the longest possible result, 30
// characters for two ints.
std::string pigPicture(int breed, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_%d.png", breed, frame);
  return name;
}

std::string foodPicture(int food) {
  char name[32];
  std::snprintf(name, sizeof name, "food_%02d.png", food);
  return name;
}

using Parts = std::vector<std::variant<PopupDescription::Text, PopupDescription::Picture, PopupDescription::Element>>;

PopupDescription::Text text(const std::string& words, float size, const eng::Vec2& offset) {
  return {.text = words, .size = size, .offset = offset};
}

void addComment(Parts& parts, const ZukanTexts& texts, const std::string& comment) {
  const std::vector<std::string> lines = texts.commentLines(comment);
  // Japanese text comes already cut into lines, one label each at y 72, 56, 40 and so on. Other
  // languages use the first entry alone and let the label wrap at 300 * 0.85 = 255. That label
  // hangs from its top edge, so it starts half a line step higher, at 80. The list must have at
  // least one entry here.
  if (!texts.isJapanese()) {
    parts.push_back(PopupDescription::Text{.text = lines.front(),
                                           .size = kEnglishCommentSize,
                                           .offset = {0, kCommentTop + kJapaneseLineStep / 2},
                                           .wrapWidth = kFrameWidth * kCommentWrap,
                                           .alignment = eng::TextAlignment::Left,
                                           .anchor = {0.5f, 1}});
    return;
  }
  for (size_t i = 0; i < lines.size(); ++i)
    parts.push_back(text(lines[i], kJapaneseCommentSize, {0, kCommentTop - kJapaneseLineStep * static_cast<float>(i)}));
}

// A label whose left edge stands at `x`; returns where its right edge ends.
float addLeftLabel(Parts& parts, const std::string& words, float x, float y) {
  if (words.empty()) return x;
  PopupDescription::Text label = text(words, kFactSize, {x, y});
  label.anchor = {0, 0.5f};
  parts.push_back(label);
  // Measured at the size the label is drawn in; if the two differed, the value would overlap its
  // label or stand too far off.
  return x + eng::TextLayout::measure({words, kGameFont, kFactSize, 0, eng::TextAlignment::Center}).width;
}

void addFoodIcons(Parts& parts, const std::vector<int>& foods, float x, float y) {
  for (const int food : foods) {
    const std::string picture = foodPicture(food);
    // Offsets are centres, hence the half width below: icons 50 wide shrink to 40 and, starting
    // from x = 0, stand at 20 and 64.
    const float width = PopupBuilder::pictureSize(picture).width * kFoodScale;
    if (width == 0) continue;  // an unknown food kind shows no icon
    parts.push_back(PopupDescription::Picture{.name = picture, .offset = {x + width / 2, y}, .scale = kFoodScale});
    x += width + kFoodGap;
  }
}

void addFacts(Parts& parts, const std::vector<ZukanTexts::Fact>& facts) {
  float y = kFactsTop;
  for (const ZukanTexts::Fact& fact : facts) {
    float x = addLeftLabel(parts, fact.label, kFactsLeft, y);
    // The gap belongs to the label: a fact without one starts right at kFactsLeft.
    if (!fact.label.empty()) x += kValueGap;
    // Icons take the place of the text, so the value of a fact with foods is not shown.
    if (fact.foods.empty())
      addLeftLabel(parts, fact.value, x, y);
    else
      addFoodIcons(parts, fact.foods, x, y);
    y -= kFactStep;
  }
}

}  // namespace

std::shared_ptr<eng::Node> ZukanDetailPop::create(const BreedRow& row, int breed, const Shipped& shipped,
                                                  const ZukanTexts& texts, const eng::Vec2& centre,
                                                  std::function<void()> onClose) {
  PopupDescription description;
  // Each language has its own frame.
  description.frame = "popupD.png";
  if (texts.isJapanese()) description.frame = "popupE.png";
  description.centre = centre;
  description.onPress = std::move(onClose);
  // A reference, so that the parts added below end up in the description that is built.
  Parts& parts = description.parts;
  parts.push_back(PopupDescription::Picture{.name = pigPicture(breed, 1), .offset = kLeftPicture, .optional = true});
  parts.push_back(PopupDescription::Picture{.name = pigPicture(breed, 4), .offset = kRightPicture, .optional = true});
  const ZukanTexts::Title title = ZukanTexts::breedTitle(row.name);
  parts.push_back(text(title.text, title.fontSize, kTitle));
  addComment(parts, texts, row.zukan_comment);
  if (auto stars = ZukanStars::create(row.rare))
    parts.push_back(PopupDescription::Element{.node = stars, .offset = kStars});
  // Price first, then count: the reverse of their order in Shipped. Both are int, so the compiler
  // would not notice a swap.
  addFacts(parts, texts.breedFacts(row, breed, shipped.maxPrice, shipped.count));
  return PopupBuilder::build(description);
}
