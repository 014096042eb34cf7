#include "zukan/ZukanBonusPop.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "zukan/ZukanPopupFrame.h"

namespace {

constexpr const char* kFrame = "popupA.png";
constexpr float kHeadlineSize = 16;
constexpr float kBodySize = 14;

// Page bonus, relative to the centre (the frame is 280 x 330).
constexpr eng::Vec2 kRibbon{0, 140};
constexpr eng::Vec2 kPageText{0, 70};
constexpr eng::Vec2 kTicket{0, -10};
constexpr eng::Vec2 kTicketText{0, -80};

// Full completion.
constexpr eng::Vec2 kStamp{0, 195};
constexpr float kFirstLine = 50;
constexpr float kLineStep = 22;
constexpr float kClosingGap = 30;

// The stamp fades in, hops and settles; the message rises from below and bounces.
constexpr float kStampDelay = 0.5f, kStampFade = 1.5f, kStampPause = 0.45f;
constexpr float kHop = 10, kHopTime = 0.05f, kSettleTime = 0.5f;
constexpr float kRiseDelay = 2, kRiseStep = 0.5f, kRiseDistance = 1000, kBounce = 10;
constexpr float kFanfareAt = 2.5f;

std::shared_ptr<eng::Action> stampLanding() {
  return eng::Sequence::create({eng::DelayTime::create(kStampDelay), eng::FadeIn::create(kStampFade),
                                eng::DelayTime::create(kStampPause), eng::MoveBy::create(kHopTime, {0, kHop}),
                                eng::MoveBy::create(kSettleTime, {0, -2 * kHop}),
                                eng::MoveBy::create(kSettleTime, {0, kHop})});
}

// Starts a node far below its place and brings it up with a small bounce.
void riseIntoPlace(eng::Node& node) {
  const eng::Vec2 place = node.getPosition();
  node.setPosition(place - eng::Vec2(0, kRiseDistance));
  node.runAction(eng::Sequence::create(
      {eng::DelayTime::create(kRiseDelay), eng::MoveTo::create(kRiseStep, place + eng::Vec2(0, kBounce)),
       eng::MoveTo::create(kRiseStep, place - eng::Vec2(0, kBounce)), eng::MoveTo::create(kRiseStep, place)}));
}

std::shared_ptr<eng::Label> addText(const ZukanPopupFrame& frame, const std::string& text, float size,
                                    const eng::Color3B& colour, const eng::Vec2& position) {
  auto label = ZukanPopupFrame::label(text, size, colour);
  label->setPosition(position);
  frame.root->addChild(label, 1);
  return label;
}

}  // namespace

std::shared_ptr<eng::Node> ZukanBonusPop::createPageBonus(int page, const ZukanTexts& texts, const eng::Vec2& centre,
                                                          std::function<void()> onClose) {
  const ZukanPopupFrame frame = ZukanPopupFrame::create(kFrame, centre, std::move(onClose));
  if (!frame.root) return nullptr;
  if (!frame.addPicture("bonusribbon03.png", centre + kRibbon) || !frame.addPicture("ticket2.png", centre + kTicket))
    return nullptr;
  addText(frame, texts.pageBonusText(page), kHeadlineSize, kHeadlineColour, centre + kPageText);
  addText(frame, texts.ticketText(), kBodySize, eng::colors::kBlack, centre + kTicketText);
  return frame.root;
}

std::shared_ptr<eng::Node> ZukanBonusPop::createFullCompletion(const ZukanTexts& texts, const eng::Vec2& centre,
                                                               std::function<void()> onClose,
                                                               std::function<void()> onFanfare) {
  const ZukanPopupFrame frame = ZukanPopupFrame::create(kFrame, centre, std::move(onClose));
  if (!frame.root) return nullptr;
  auto stamp = eng::Sprite::create("zukancomplete.png");
  if (!stamp) return nullptr;
  stamp->setPosition(centre + kStamp);
  stamp->setOpacity(0);
  frame.root->addChild(stamp, 2);
  stamp->runAction(stampLanding());

  riseIntoPlace(*frame.button);
  float y = centre.y + kFirstLine;
  for (const std::string& line : texts.fullCompletionLines()) {
    riseIntoPlace(*addText(frame, line, kHeadlineSize, kHeadlineColour, {centre.x, y}));
    y -= kLineStep;
  }
  riseIntoPlace(*addText(frame, texts.fullCompletionClosing(), kBodySize, eng::colors::kBlack,
                         {centre.x, y - kClosingGap + kLineStep}));
  frame.root->scheduleOnce([onFanfare = std::move(onFanfare)](float) { onFanfare(); }, kFanfareAt, "jyaan");
  return frame.root;
}
