/*
 * Lays out the result screen and then animates it on a timeline. viewPointPop() keeps a copy of
 * the figures and builds two layers: a frame that stays put, and the contents, which carry the
 * rows, the share buttons and the return button. startTimeline() relies on that copy and queues
 * the counting total, the sounds, the badges, the doubled price and the owner line. Steps that
 * change a node find it by tag and do nothing when it is gone. moveResultOut() and rankView1()
 * shift the contents out and back without rebuilding them.
 */
#include "shipment/ShipmentResult.h"

#include "engine/Engine.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "shipment/BreedName.h"
#include "shipment/CountingFigure.h"
#include "shipment/PigByeLayer.h"
#include "shipment/ShipmentTexts.h"
#include "shipment/ShipmentView.h"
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

constexpr float kFeedBadgeAt = 0.7f;
constexpr float kFeedJyaanAt = 1.2f;
constexpr float kEventBadgeAt = 1.2f;
constexpr float kEventRevealAt = 1.7f;
constexpr float kOwnerLineAt = 1.8f;
constexpr float kLastJyaanAt = 2.3f;
constexpr float kMenuEnableAt = 2.5f;
constexpr float kCoinEvery = 0.1f;
constexpr float kPriceGrowth = 1.2f;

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

// The anchor decides which point of the text sits at x: kRight ends it there, so figures of
// different length line up at 230.
const eng::Vec2 kLeft{0, 0.5f};
const eng::Vec2 kRight{1, 0.5f};
const eng::Vec2 kMiddle{0.5f, 0.5f};

}  // namespace

bool ShipmentResult::viewPointPop(const Shown& shown, std::function<void()> onReturn) {
  shown_ = shown;
  const float cy = view_.centreY;
  // The frame stays when the screen switch moves the contents, its return button with them.
  PopupDescription page;
  page.frame = "popupD.png";
  page.centre = eng::Vec2(160, cy);
  page.buttons = PopupDescription::Buttons::None;
  const float half = PopupBuilder::frameSize(page).height / 2;
  auto frame = PopupBuilder::build(page);
  // The same description is built a second time with no frame picture, so the contents share the
  // frame's centre but move on their own.
  page.frame.clear();
  page.buttons = PopupDescription::Buttons::Return;
  // Measured from the centre: 40 points above the frame's lower edge.
  page.buttonsOffset = {0, -half + 40};
  page.buttonsZ = 3;
  page.answer = [onReturn = std::move(onReturn)](bool) { onReturn(); };
  auto contents = PopupBuilder::build(page);
  // Both parts are tested before either is added, so a failure leaves the scene as it was.
  if (!frame || !contents) return false;
  view_.scene.addChild(frame, 5, PigByeLayer::kResultFrameTag);
  view_.scene.addChild(contents, 6, PigByeLayer::kResultTag);
  addResultRows(*contents, cy + half);
  addResultButtons(*contents, cy + half);
  return true;
}

void ShipmentResult::addResultRows(eng::Node& contents, float top) {
  const bool split = BreedName::isSplit(shown_.breedName);
  const auto black = eng::colors::kBlack;
  const auto red = eng::colors::kRed;
  text(contents, BreedName::joined(shown_.breedName), 160, top - 35, split ? 16 : 18, black, kMiddle);

  float y = top - 70;
  text(contents, ShipmentTexts::durationLabel(view_.japanese), kLabelX, y, kRowSize, black, kLeft);
  text(contents, ShipmentTexts::duration(Util::pastTimeCheck(shown_.arrival), view_.japanese), kFigureX, y, kRowSize,
       red, kRight);

  y -= 30;
  text(contents, ShipmentTexts::feedLabel(view_.japanese), kLabelX, y, kRowSize, black, kLeft);
  text(contents, ShipmentTexts::feedCount(shown_.feedCount, view_.japanese), kFigureX, y, kRowSize, red, kRight);
  // The badge waits at x 480 until slideBadge() brings it to 268.
  if (shown_.price.feedBonus) addBadge(contents, "bonus02.png", kOffRight, y, PigByeLayer::kFeedBadgeTag);

  y -= 30;
  text(contents, ShipmentTexts::weightLabel(view_.japanese), kLabelX, y, kRowSize, black, kLeft);
  text(contents, ShipmentTexts::kilograms(shown_.weightKg), kFigureX, y, kRowSize, red, kRight);
  addRankLine(contents, shown_.figures.weightRank, y - 18, PigByeLayer::kWeightRankTag);

  y -= 50;
  text(contents, ShipmentTexts::priceLabel(view_.japanese), kLabelX, y, kRowSize, black, kLeft);
  // This is the price before the double; when the event applies, effectPointLabel() finds the
  // label by its tag and swaps in the final price.
  text(contents, ShipmentTexts::points(shown_.price.beforeDouble), kFigureX, y, kRowSize, red, kRight,
       PigByeLayer::kPriceTag);
  addRankLine(contents, shown_.figures.priceRank, y - 18, PigByeLayer::kPriceRankTag);
  if (shown_.price.eventDouble) addBadge(contents, "bonus03.png", kOffRight, y, PigByeLayer::kEventBadgeTag);

  y -= 42;
  if (auto line = eng::Sprite::create("line.png")) {
    line->setPosition(160, y);
    contents.addChild(line, 1);
  }
  y -= 25;
  text(contents, ShipmentTexts::totalLabel(view_.japanese), kLabelX, y, kRowSize, black, kLeft);
  y -= 25;
  // Starts at 0 and is rewritten by countUp() through its tag.
  text(contents, ShipmentTexts::points(0), kFigureX + 40, y, kRowSize + 4, red, kRight, PigByeLayer::kCounterTag);
  y -= 25;
  // Waits outside on the right until it slides in.
  text(contents, ShipmentTexts::ownerRank(shown_.figures.ownerRank, shown_.figures.rankedOwners, view_.japanese),
       160 + kOffRight, y, kRankSize + 1, red, kMiddle, PigByeLayer::kOwnerRankTag);
  y -= 20;
  if (auto line = eng::Sprite::create("line.png")) {
    line->setPosition(160, y);
    contents.addChild(line, 1);
  }
}

void ShipmentResult::addRankLine(eng::Node& contents, int rank, float y, int tag) {
  if (rank == 0) return;  // not among the ranked
  text(contents, ShipmentTexts::nationalRank(rank, view_.japanese), kFigureX, y, kRankSize, eng::colors::kRed, kRight,
       tag);
}

void ShipmentResult::addBadge(eng::Node& contents, const char* picture, float x, float y, int tag) {
  if (auto badge = eng::Sprite::create(picture)) {
    badge->setPosition(x, y);
    contents.addChild(badge, 2, tag);
  }
}

void ShipmentResult::addResultButtons(eng::Node& contents, float top) {
  std::vector<std::shared_ptr<eng::MenuItemImage>> shares;
  for (const auto& [picture, pressed, service] :
       {std::tuple{"sns02_1.png", "sns02_2.png", "twitter"}, std::tuple{"sns01_1.png", "sns01_2.png", "facebook"},
        std::tuple{"sns03_1.png", "sns03_2.png", "line"}}) {
    // The callback keeps this pointer after the loop; it stays valid because the names are string
    // literals.
    const char* name = service;
    if (auto item =
            eng::MenuItemImage::create(picture, pressed, [this, name](eng::MenuItemImage*) { pushSocialBtn(name); }))
      shares.push_back(item);
  }
  // A button that could not be created is missing from the list, and the others are lined up
  // without it.
  auto menu = eng::Menu::create(shares);
  menu->alignItemsHorizontallyWithPadding(kShareGap);
  menu->setPosition(160, top + 22);
  contents.addChild(menu, 3);
}

// --- Timeline -------------------------------------------------------------------

void ShipmentResult::startTimeline(std::function<void()> onSettled) {
  onSettled_ = std::move(onSettled);
  counterValues_ = CountingFigure::values(shown_.figures.totalPoints);
  // Index 0 counts as shown already; countUp() moves on from it.
  counterShown_ = 0;
  view_.scene.schedule([this](float) { countUp(); }, CountingFigure::kStepTime, "countUp");
  cointMusic();
  view_.scene.schedule([this](float) { cointMusic(); }, kCoinEvery, "cointMusic");
  // The coin sound repeats every 0.1 seconds until it is unscheduled, here once the count's own
  // duration has passed.
  view_.scene.scheduleOnce([this](float) { stopCoinMusic(); }, CountingFigure::duration(shown_.figures.totalPoints),
                           "stopCoinMusic");
  if (shown_.price.feedBonus) {
    view_.scene.scheduleOnce([this](float) { slideBadge(PigByeLayer::kFeedBadgeTag); }, kFeedBadgeAt, "feedBadge");
    // The jyaan sounds have separate keys because several can be waiting at once.
    view_.scene.scheduleOnce([this](float) { jyaanMusic(); }, kFeedJyaanAt, "jyaanMusic");
  }
  if (shown_.price.eventDouble) {
    view_.scene.scheduleOnce([this](float) { slideBadge(PigByeLayer::kEventBadgeTag); }, kEventBadgeAt, "eventBadge");
    // The sound and the doubled price share one moment, 1.7 seconds, as the badge comes to rest.
    view_.scene.scheduleOnce([this](float) { jyaanMusic(); }, kEventRevealAt, "jyaanMusic2");
    view_.scene.scheduleOnce([this](float) { effectPointLabel(); }, kEventRevealAt, "effectPointLabel");
  }
  view_.scene.scheduleOnce([this](float) { slideOwnerRank(); }, kOwnerLineAt, "ownerRank");
  view_.scene.scheduleOnce([this](float) { jyaanMusic(); }, kLastJyaanAt, "jyaanMusic3");
  view_.scene.scheduleOnce(
      [this](float) {
        if (onSettled_) onSettled_();
      },
      kMenuEnableAt, "menuEnable");
}

void ShipmentResult::cointMusic() { view_.playEffect("coin.mp3"); }
void ShipmentResult::stopCoinMusic() { view_.scene.unschedule("cointMusic"); }
void ShipmentResult::jyaanMusic() { view_.playEffect("jyaan.mp3"); }

void ShipmentResult::countUp() {
  // Written as an addition because size() is unsigned: with an empty list, size() - 1 would wrap
  // round. Of three values, the first two calls show index 1 and 2, and the second call ends the
  // schedule.
  if (counterShown_ + 1 >= counterValues_.size()) return view_.scene.unschedule("countUp");
  ++counterShown_;
  const auto contents = this->contents();
  if (auto counter = contents ? contents->getChildByTag<eng::Label>(PigByeLayer::kCounterTag) : nullptr)
    counter->setString(ShipmentTexts::points(counterValues_[counterShown_]));
  if (counterShown_ + 1 >= counterValues_.size()) view_.scene.unschedule("countUp");
}

// Only x changes; the badge keeps the height of its row.
void ShipmentResult::slideBadge(int tag) {
  const auto contents = this->contents();
  if (auto badge = contents ? contents->getChildByTag(tag) : nullptr)
    badge->runAction(eng::MoveTo::create(kSlideTime, {kBadgeX, badge->getPositionY()}));
}

void ShipmentResult::effectPointLabel() {
  const auto contents = this->contents();
  auto label = contents ? contents->getChildByTag<eng::Label>(PigByeLayer::kPriceTag) : nullptr;
  if (!label) return;
  label->setString(ShipmentTexts::points(shown_.price.price));
  // The new text starts invisible, fades in over 0.5 seconds and then jumps to 1.2 times its size.
  label->setOpacity(0);
  // A weak pointer, so that the action run by the label does not keep the label alive.
  std::weak_ptr<eng::Label> weak = label;
  label->runAction(eng::Sequence::create({eng::FadeIn::create(kSlideTime), eng::CallFunc::create([weak] {
                                            if (auto l = weak.lock()) l->setScale(kPriceGrowth);
                                          })}));
}

void ShipmentResult::slideOwnerRank() {
  const auto contents = this->contents();
  if (auto line = contents ? contents->getChildByTag(PigByeLayer::kOwnerRankTag) : nullptr)
    line->runAction(eng::MoveTo::create(kSlideTime, {160, line->getPositionY()}));
}

void ShipmentResult::pushSocialBtn(const char* service) {
  eng::Application::shared().messageBox(service,
                                        ShipmentTexts::shareText(shown_.breedName, shown_.weightKg, view_.japanese));
}

void ShipmentResult::rankView1() {
  // Undoes moveResultOut(); the rows are children of the contents and come back with them.
  if (auto contents = this->contents()) contents->setPositionX(0);
}

// The screen switch moves the contents out of sight; the frame stays.
void ShipmentResult::moveResultOut() {
  if (auto contents = this->contents()) contents->setPositionX(-kOutOfSight);
}

std::shared_ptr<eng::Node> ShipmentResult::contents() const {
  // Looked up afresh each time, since the node may no longer be on the scene; the result can be
  // null and the callers test it.
  return view_.scene.getChildByTag(PigByeLayer::kResultTag);
}
