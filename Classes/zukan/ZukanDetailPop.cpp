#include "zukan/ZukanDetailPop.h"

#include <cstdio>
#include <string>

#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "shell/GameFont.h"
#include "zukan/ZukanPopupFrame.h"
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

void addComment(const ZukanPopupFrame& frame, const ZukanTexts& texts, const std::string& comment,
                const eng::Vec2& centre) {
  const std::vector<std::string> lines = texts.commentLines(comment);
  if (!texts.isJapanese()) {
    auto label = eng::Label::create(lines.front(), kGameFont, kEnglishCommentSize,
                                    eng::Size(kFrameWidth * kCommentWrap, 0), eng::TextAlignment::Left);
    label->setColor(eng::colors::kBlack);
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(centre + eng::Vec2(0, kCommentTop + kJapaneseLineStep / 2));
    frame.root->addChild(label, 1);
    return;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    auto label = ZukanPopupFrame::label(lines[i], kJapaneseCommentSize, eng::colors::kBlack);
    label->setPosition(centre + eng::Vec2(0, kCommentTop - kJapaneseLineStep * static_cast<float>(i)));
    frame.root->addChild(label, 1);
  }
}

// A label whose left edge stands at `x`; returns where its right edge ends.
float addLeftLabel(const ZukanPopupFrame& frame, const std::string& text, float x, float y) {
  if (text.empty()) return x;
  auto label = ZukanPopupFrame::label(text, kFactSize, eng::colors::kBlack);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(x, y);
  frame.root->addChild(label, 1);
  return x + label->getContentSize().width;
}

void addFoodIcons(const ZukanPopupFrame& frame, const std::vector<int>& foods, float x, float y) {
  for (const int food : foods) {
    auto icon = eng::Sprite::create(foodPicture(food));
    if (!icon) continue;  // an unknown food kind shows no icon
    icon->setScale(kFoodScale);
    const float width = icon->getContentSize().width * kFoodScale;
    icon->setPosition(x + width / 2, y);
    frame.root->addChild(icon, 1);
    x += width + kFoodGap;
  }
}

void addFacts(const ZukanPopupFrame& frame, const std::vector<ZukanTexts::Fact>& facts, const eng::Vec2& centre) {
  float y = centre.y + kFactsTop;
  for (const ZukanTexts::Fact& fact : facts) {
    float x = addLeftLabel(frame, fact.label, centre.x + kFactsLeft, y);
    if (!fact.label.empty()) x += kValueGap;
    if (fact.foods.empty())
      addLeftLabel(frame, fact.value, x, y);
    else
      addFoodIcons(frame, fact.foods, x, y);
    y -= kFactStep;
  }
}

}  // namespace

std::shared_ptr<eng::Node> ZukanDetailPop::create(const BreedRow& row, int breed, const Shipped& shipped,
                                                  const ZukanTexts& texts, const eng::Vec2& centre,
                                                  std::function<void()> onClose) {
  const ZukanPopupFrame frame = ZukanPopupFrame::create(texts.detailFrame(), centre, std::move(onClose));
  if (!frame.root) return nullptr;
  frame.addPicture(pigPicture(breed, 1), centre + kLeftPicture);
  frame.addPicture(pigPicture(breed, 4), centre + kRightPicture);

  const ZukanTexts::Title title = ZukanTexts::breedTitle(row.name);
  auto name = ZukanPopupFrame::label(title.text, title.fontSize, eng::colors::kBlack);
  name->setPosition(centre + kTitle);
  frame.root->addChild(name, 1);

  addComment(frame, texts, row.zukan_comment, centre);
  if (auto stars = ZukanStars::create(row.rare)) {
    stars->setPosition(centre + kStars);
    frame.root->addChild(stars, 1);
  }
  addFacts(frame, texts.breedFacts(row, breed, shipped.maxPrice, shipped.count), centre);
  return frame.root;
}
