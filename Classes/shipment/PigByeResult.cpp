// The result screen of PigByeLayer: the pig's figures, the server's ranks, the counting
// total, the share buttons and its timeline.
#include "engine/Engine.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "shipment/BreedName.h"
#include "shipment/CountingFigure.h"
#include "shipment/PigByeLayer.h"
#include "shipment/ShipmentTexts.h"
#include "store/Util.h"

namespace {

constexpr float kLabelX = 40;
constexpr float kFigureX = 230;  // figures end here
constexpr float kBadgeX = 268;
constexpr float kOffRight = 480;  // where badges and the owner line wait
constexpr float kSlideTime = 0.5f;
constexpr float kRowSize = 14;
constexpr float kRankSize = 12;
constexpr float kShareGap = 20;
constexpr float kOutOfSight = 1000;

// Seconds after startTimeline. Each reveal is set for the moment its slide ends: 0.7 + kSlideTime
// 0.5 = 1.2 for the feed badge, 1.2 + 0.5 = 1.7 for the event badge, 1.8 + 0.5 = 2.3 for the owner
// line. Changing kSlideTime means moving these too.
constexpr float kFeedBadgeAt = 0.7f;
constexpr float kFeedJyaanAt = 1.2f;
constexpr float kEventBadgeAt = 1.2f;
constexpr float kEventRevealAt = 1.7f;
constexpr float kOwnerLineAt = 1.8f;
constexpr float kLastJyaanAt = 2.3f;
constexpr float kMenuEnableAt = 2.5f;
constexpr float kCoinEvery = 0.1f;
constexpr float kPriceGrowth = 1.2f;

// The anchor decides which part of the text sits at x, so with kRight a longer figure grows to the
// left and the column stays aligned. Returns null, with nothing added, when the label cannot be
// made. Labels that the timeline changes later need a tag, as they are found again only through
// it.
std::shared_ptr<eng::Label> text(eng::Node& parent, const std::string& s, float x, float y, float size,
                                 const eng::Color3B& colour, eng::Vec2 anchor, int tag = -1) {
  auto label = eng::Label::create(s, kGameFont, size);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(x, y);
  label->setColor(colour);
  parent.addChild(label, 1, tag);
  return label;
}

const eng::Vec2 kLeft{0, 0.5f};
const eng::Vec2 kRight{1, 0.5f};
const eng::Vec2 kMiddle{0.5f, 0.5f};

}  // namespace

// Builds the popup twice from one description: first the bare frame, then the contents with no
// frame but with the return button. The rows must be added before startTimeline, whose steps look
// them up by tag under the contents. If either half cannot be built, the scene is left at once
// instead of showing a partial screen.
void PigByeLayer::viewPointPop() {
  const float cy = centreY();
  // The frame stays when the screen switch moves the contents, its return button with them.
  PopupDescription page;
  page.frame = "popupD.png";
  page.centre = eng::Vec2(160, cy);
  page.buttons = PopupDescription::Buttons::None;
  // Measured while the description still names the frame picture, which is cleared below for the
  // second build. Half the height gives the top edge as cy + half and puts the return button 40
  // points above the bottom edge.
  const float half = PopupBuilder::frameSize(page).height / 2;
  auto frame = PopupBuilder::build(page);
  page.frame.clear();
  page.buttons = PopupDescription::Buttons::Return;
  page.buttonsOffset = {0, -half + 40};
  page.buttonsZ = 3;
  page.answer = [this](bool) { pushBtn(); };
  auto contents = PopupBuilder::build(page);
  if (!frame || !contents) return changeScene();
  addChild(frame, 5, kResultFrameTag);
  addChild(contents, 6, kResultTag);
  addResultRows(*contents, cy + half);
  addResultButtons(*contents, cy + half);
  screen_ = Screen::Result;
  addScreenArrows();
  startTimeline();
}

// Lays the rows out downwards from the frame's top edge, with y as the running position: duration
// at top - 70, feed at top - 100, weight at top - 130, price at top - 180. Each step is relative
// to the row before, so changing one moves all rows below it.
void PigByeLayer::addResultRows(eng::Node& contents, float top) {
  const bool split = BreedName::isSplit(breed_.name);
  const auto black = eng::colors::kBlack;
  const auto red = eng::colors::kRed;
  text(contents, BreedName::joined(breed_.name), 160, top - 35, split ? 16 : 18, black, kMiddle);

  float y = top - 70;
  text(contents, ShipmentTexts::durationLabel(japanese_), kLabelX, y, kRowSize, black, kLeft);
  text(contents, ShipmentTexts::duration(Util::pastTimeCheck(pig_.arrival), japanese_), kFigureX, y, kRowSize, red,
       kRight);

  y -= 30;
  text(contents, ShipmentTexts::feedLabel(japanese_), kLabelX, y, kRowSize, black, kLeft);
  text(contents, ShipmentTexts::feedCount(feedCount_, japanese_), kFigureX, y, kRowSize, red, kRight);
  // The badge is added only under the flag that startTimeline also tests before scheduling its
  // slide. It waits at x 480 until slideBadge brings it to 268.
  if (price_.feedBonus) addBadge(contents, "bonus02.png", kOffRight, y, kFeedBadgeTag);

  y -= 30;
  text(contents, ShipmentTexts::weightLabel(japanese_), kLabelX, y, kRowSize, black, kLeft);
  text(contents, ShipmentTexts::kilograms(weightKg_), kFigureX, y, kRowSize, red, kRight);
  addRankLine(contents, figures_.weightRank, y - 18, kWeightRankTag);

  y -= 50;
  text(contents, ShipmentTexts::priceLabel(japanese_), kLabelX, y, kRowSize, black, kLeft);
  // Shows the price before doubling; with an event bonus, effectPointLabel later replaces this
  // text with price_.price through kPriceTag.
  text(contents, ShipmentTexts::points(price_.beforeDouble), kFigureX, y, kRowSize, red, kRight, kPriceTag);
  addRankLine(contents, figures_.priceRank, y - 18, kPriceRankTag);
  if (price_.eventDouble) addBadge(contents, "bonus03.png", kOffRight, y, kEventBadgeTag);

  y -= 42;
  if (auto line = eng::Sprite::create("line.png")) {
    line->setPosition(160, y);
    contents.addChild(line, 1);
  }
  y -= 25;
  text(contents, ShipmentTexts::totalLabel(japanese_), kLabelX, y, kRowSize, black, kLeft);
  y -= 25;
  // Starts at zero and is rewritten by countUp. Its right edge is at 270, further out than the
  // figures above, to suit the larger type.
  text(contents, ShipmentTexts::points(0), kFigureX + 40, y, kRowSize + 4, red, kRight, kCounterTag);
  y -= 25;
  // Waits outside on the right until it slides in.
  text(contents, ShipmentTexts::ownerRank(figures_.ownerRank, figures_.rankedOwners, japanese_), 160 + kOffRight, y,
       kRankSize + 1, red, kMiddle, kOwnerRankTag);
  y -= 20;
  if (auto line = eng::Sprite::create("line.png")) {
    line->setPosition(160, y);
    contents.addChild(line, 1);
  }
}

void PigByeLayer::addRankLine(eng::Node& contents, int rank, float y, int tag) {
  // The caller has already fixed the row positions, so a missing rank leaves a gap and nothing
  // moves up.
  if (rank == 0) return;  // not among the ranked
  text(contents, ShipmentTexts::nationalRank(rank, japanese_), kFigureX, y, kRankSize, eng::colors::kRed, kRight, tag);
}

void PigByeLayer::addBadge(eng::Node& contents, const char* picture, float x, float y, int tag) {
  if (auto badge = eng::Sprite::create(picture)) {
    badge->setPosition(x, y);
    contents.addChild(badge, 2, tag);
  }
}

void PigByeLayer::addResultButtons(eng::Node& contents, float top) {
  std::vector<std::shared_ptr<eng::MenuItemImage>> shares;
  // A button whose pictures fail to load is left out, and the menu spaces the remaining ones
  // evenly. The menu belongs to the contents, so it leaves the screen with them.
  for (const auto& [picture, pressed, service] :
       {std::tuple{"sns02_1.png", "sns02_2.png", "twitter"}, std::tuple{"sns01_1.png", "sns01_2.png", "facebook"},
        std::tuple{"sns03_1.png", "sns03_2.png", "line"}}) {
    // The lambda captures this plain copy because a structured binding cannot be captured in
    // C++17. It points to a string literal, so it stays valid after the loop ends.
    const char* name = service;
    if (auto item =
            eng::MenuItemImage::create(picture, pressed, [this, name](eng::MenuItemImage*) { pushSocialBtn(name); }))
      shares.push_back(item);
  }
  auto menu = eng::Menu::create(shares);
  menu->alignItemsHorizontallyWithPadding(kShareGap);
  menu->setPosition(160, top + 22);
  contents.addChild(menu, 3);
}

// --- Timeline -------------------------------------------------------------------

void PigByeLayer::startTimeline() {
  // The counter values, and the time at which the coin sound stops, both come from
  // figures_.totalPoints, which keeps sound and figures together. The names given to schedule are
  // the keys for unschedule, so "countUp" and "cointMusic" must be spelled the same in both
  // places.
  counterValues_ = CountingFigure::values(figures_.totalPoints);
  counterShown_ = 0;
  schedule([this](float) { countUp(); }, CountingFigure::kStepTime, "countUp");
  // One coin sounds immediately, in addition to those of the repeating timer.
  cointMusic();
  schedule([this](float) { cointMusic(); }, kCoinEvery, "cointMusic");
  scheduleOnce([this](float) { stopCoinMusic(); }, CountingFigure::duration(figures_.totalPoints), "stopCoinMusic");
  if (price_.feedBonus) {
    scheduleOnce([this](float) { slideBadge(kFeedBadgeTag); }, kFeedBadgeAt, "feedBadge");
    scheduleOnce([this](float) { jyaanMusic(); }, kFeedJyaanAt, "jyaanMusic");
  }
  if (price_.eventDouble) {
    scheduleOnce([this](float) { slideBadge(kEventBadgeTag); }, kEventBadgeAt, "eventBadge");
    scheduleOnce([this](float) { jyaanMusic2(); }, kEventRevealAt, "jyaanMusic2");
    scheduleOnce([this](float) { effectPointLabel(); }, kEventRevealAt, "effectPointLabel");
  }
  scheduleOnce([this](float) { slideOwnerRank(); }, kOwnerLineAt, "ownerRank");
  scheduleOnce([this](float) { jyaanMusic3(); }, kLastJyaanAt, "jyaanMusic3");
  // Comes last, 0.2 seconds after the owner line has arrived at 2.3.
  scheduleOnce([this](float) { menuEnable(); }, kMenuEnableAt, "menuEnable");
}

void PigByeLayer::cointMusic() { playEffect("coin.mp3"); }
void PigByeLayer::stopCoinMusic() { unschedule("cointMusic"); }
void PigByeLayer::jyaanMusic() { playEffect("jyaan.mp3"); }
void PigByeLayer::jyaanMusic2() { playEffect("jyaan.mp3"); }
void PigByeLayer::jyaanMusic3() { playEffect("jyaan.mp3"); }

void PigByeLayer::countUp() {
  // Adding one to the index, instead of subtracting one from the unsigned size, keeps an empty
  // list from wrapping round. Lists of no or one value end here without touching the label.
  if (counterShown_ + 1 >= counterValues_.size()) return unschedule("countUp");
  ++counterShown_;
  // The index advances even when the contents or the label are gone, so the timer still comes to
  // its end. With three values the first tick shows value 1, and the second shows value 2 and
  // stops the timer.
  const auto contents = getChildByTag(kResultTag);
  if (auto counter = contents ? contents->getChildByTag<eng::Label>(kCounterTag) : nullptr)
    counter->setString(ShipmentTexts::points(counterValues_[counterShown_]));
  if (counterShown_ + 1 >= counterValues_.size()) unschedule("countUp");
}

// Only x changes; the badge keeps the height of its row. A badge whose picture failed to load is
// simply not found.
void PigByeLayer::slideBadge(int tag) {
  const auto contents = getChildByTag(kResultTag);
  if (auto badge = contents ? contents->getChildByTag(tag) : nullptr)
    badge->runAction(eng::MoveTo::create(kSlideTime, {kBadgeX, badge->getPositionY()}));
}

// Swaps in the final price while the label is made invisible, so the new figure fades in and is
// then enlarged to 1.2 times its size.
void PigByeLayer::effectPointLabel() {
  const auto contents = getChildByTag(kResultTag);
  auto label = contents ? contents->getChildByTag<eng::Label>(kPriceTag) : nullptr;
  if (!label) return;
  label->setString(ShipmentTexts::points(price_.price));
  label->setOpacity(0);
  // The label holds the action and the action holds the callback, so a shared pointer here would
  // make the label keep itself alive.
  std::weak_ptr<eng::Label> weak = label;
  label->runAction(eng::Sequence::create({eng::FadeIn::create(kSlideTime), eng::CallFunc::create([weak] {
                                            if (auto l = weak.lock()) l->setScale(kPriceGrowth);
                                          })}));
}

// Brings the line from x 640 to the middle of the popup at 160.
void PigByeLayer::slideOwnerRank() {
  const auto contents = getChildByTag(kResultTag);
  if (auto line = contents ? contents->getChildByTag(kOwnerRankTag) : nullptr)
    line->runAction(eng::MoveTo::create(kSlideTime, {160, line->getPositionY()}));
}

void PigByeLayer::menuEnable() {
  swipesEnabled_ = true;
  for (const auto& arrows : screenArrows()) arrows->setEnabled(true);
}

void PigByeLayer::pushSocialBtn(const char* service) {
  eng::Application::shared().messageBox(service, ShipmentTexts::shareText(breed_.name, weightKg_, japanese_));
}

// Undoes moveResultOut. Both move the parent node only, so children keep their own positions and
// slides under way inside the contents are not disturbed.
void PigByeLayer::rankView1() {
  if (auto contents = getChildByTag(kResultTag)) contents->setPositionX(0);
}

// The screen switch moves the contents out of sight; the frame stays.
void PigByeLayer::moveResultOut() {
  if (auto contents = getChildByTag(kResultTag)) contents->setPositionX(-kOutOfSight);
}
