/*
 * Builds the two completion popups as a PopupDescription handed to PopupBuilder, with the frame
 * doubling as the close button. The page bonus stands still. The full completion adds motion
 * afterwards: the frame with its lines rises from far below while the stamp, a separate child of
 * the popup, fades in and hops, and a timer calls onFanfare. Both animations end 3.5 seconds after
 * they start, so their delays have to be changed together.
 */
#include "zukan/ZukanBonusPop.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "shell/PopupBuilder.h"

namespace {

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
// The end of the first rise step, 2 + 0.5 seconds, when the message is 10 above its place.
constexpr float kFanfareAt = 2.5f;

// The three moves are relative and add up to zero (+10, -20, +10), so the stamp ends where it was
// placed. The hop starts after 0.5 + 1.5 + 0.45 = 2.45 seconds.
std::shared_ptr<eng::Action> stampLanding() {
  return eng::Sequence::create({eng::DelayTime::create(kStampDelay), eng::FadeIn::create(kStampFade),
                                eng::DelayTime::create(kStampPause), eng::MoveBy::create(kHopTime, {0, kHop}),
                                eng::MoveBy::create(kSettleTime, {0, -2 * kHop}),
                                eng::MoveBy::create(kSettleTime, {0, kHop})});
}

// Starts a node far below its place and brings it up with a small bounce.
void riseIntoPlace(eng::Node& node) {
  // Read before the node is moved; the steps go to fixed points around it, so the last one lands
  // exactly there.
  const eng::Vec2 place = node.getPosition();
  node.setPosition(place - eng::Vec2(0, kRiseDistance));
  node.runAction(eng::Sequence::create(
      {eng::DelayTime::create(kRiseDelay), eng::MoveTo::create(kRiseStep, place + eng::Vec2(0, kBounce)),
       eng::MoveTo::create(kRiseStep, place - eng::Vec2(0, kBounce)), eng::MoveTo::create(kRiseStep, place)}));
}

// framed sets it, and createFullCompletion finds the frame by it in the built popup.
constexpr int kFrameTag = 1;

// The frame is the close button.
PopupDescription framed(const eng::Vec2& centre, std::function<void()> onClose) {
  PopupDescription description;
  description.frame = "popupA.png";
  description.frameTag = kFrameTag;
  description.centre = centre;
  description.onPress = std::move(onClose);
  return description;
}

PopupDescription::Text text(const std::string& words, float size, const eng::Color3B& colour, const eng::Vec2& offset) {
  return {.text = words, .size = size, .color = colour, .offset = offset};
}

}  // namespace

std::shared_ptr<eng::Node> ZukanBonusPop::createPageBonus(int page, const ZukanTexts& texts, const eng::Vec2& centre,
                                                          std::function<void()> onClose) {
  PopupDescription description = framed(centre, std::move(onClose));
  description.parts = {PopupDescription::Picture{.name = "bonusribbon03.png", .offset = kRibbon},
                       PopupDescription::Picture{.name = "ticket2.png", .offset = kTicket},
                       text(texts.pageBonusText(page), kHeadlineSize, kHeadlineColour, kPageText),
                       text(texts.ticketText(), kBodySize, eng::colors::kBlack, kTicketText)};
  return PopupBuilder::build(description);
}

std::shared_ptr<eng::Node> ZukanBonusPop::createFullCompletion(const ZukanTexts& texts, const eng::Vec2& centre,
                                                               std::function<void()> onClose,
                                                               std::function<void()> onFanfare) {
  PopupDescription description = framed(centre, std::move(onClose));
  float y = kFirstLine;
  for (const std::string& line : texts.fullCompletionLines()) {
    description.parts.push_back(text(line, kHeadlineSize, kHeadlineColour, {0, y}));
    y -= kLineStep;
  }
  // y is already one step below the last line, so adding kLineStep back puts the closing text
  // kClosingGap under that line: three lines at 50, 28 and 6 would put it at -24.
  description.parts.push_back(
      text(texts.fullCompletionClosing(), kBodySize, eng::colors::kBlack, {0, y - kClosingGap + kLineStep}));
  auto popup = PopupBuilder::build(description);
  auto stamp = eng::Sprite::create("zukancomplete.png");
  // Checked before anything is animated, so the caller gets either a complete popup or nullptr.
  if (!popup || !stamp) return nullptr;
  // The lines ride on the frame as it rises; the stamp lands in place beside it, over it.
  riseIntoPlace(*popup->getChildByTag(kFrameTag));
  stamp->setPosition(kStamp);
  // Hidden at once, because FadeIn starts only after kStampDelay.
  stamp->setOpacity(0);
  popup->addChild(stamp, 2);
  stamp->runAction(stampLanding());
  // onFanfare must hold a function: calling an empty std::function throws.
  popup->scheduleOnce([onFanfare = std::move(onFanfare)](float) { onFanfare(); }, kFanfareAt, "jyaan");
  return popup;
}
