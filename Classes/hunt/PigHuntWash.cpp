// The pond's choosing and washing: dragging a piglet into the tub, the two
// questions, the brush, the foam, the reveal and the new pig row.
#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "hunt/HuntPopups.h"
#include "hunt/PigHuntLayer2.h"
#include "shell/PopupBuilder.h"
#include "shell/SceneFlow.h"
#include "store/Util.h"

namespace {

constexpr int kPopupZ = 900;
constexpr int kFoamZ = 19;
constexpr float kFoamSeconds = 3.0f;
constexpr float kRevealSeconds = 2.0f;

// The answers the two questions pass to pigByeStatus, either through pushBtn or straight from
// questionPop when a popup cannot be built.
enum Choice { kTake = 1, kKeepLooking = 2, kStartWashing = 3 };

}  // namespace

// Where boxes overlap the lowest number wins; 0 means the point is on no piglet.
int PigHuntLayer2::pigletAt(const eng::Vec2& point) const {
  for (int i = 1; i <= HuntDraw::kPiglets; ++i)
    if (Pigs* pig = piglet(i); pig && pig->getBoundingBox().containsPoint(point)) return i;
  return 0;
}

bool PigHuntLayer2::onTouchBegan(const eng::Touch& touch) {
  const eng::Vec2 point = touch.getLocation();
  if (washed_) return false;
  // washing_ is tested before choosing_, so once scrubbing has begun a touch moves the brush and
  // can no longer pick up another piglet.
  if (washing_) {
    Pigs* pig = piglet(inTub_);
    if (pig && pig->getBoundingBox().containsPoint(point)) {
      if (auto brush = getChildByTag(kBrushTag)) brush->setPosition(point);
      // The first stroke is measured from here. A touch that starts beside the piglet leaves the
      // brush's reference point where the last stroke ended.
      brush_.touchBegan(point);
    }
    return true;
  }
  if (choosing_) return false;
  // A piglet marked isCatch cannot be picked up. The hop is stopped because it would otherwise
  // keep moving the piglet while the finger sets its position.
  if (Pigs* pig = piglet(pigletAt(point)); pig && !pig->isCatch) {
    pig->isTouched = true;
    pig->stopActionByTag(kHopAction);
  }
  return true;
}

void PigHuntLayer2::onTouchMoved(const eng::Touch& touch) {
  const eng::Vec2 point = touch.getLocation();
  if (washing_) {
    if (auto brush = getChildByTag(kBrushTag)) brush->setPosition(point);
    Pigs* pig = piglet(inTub_);
    // A missing piglet counts as outside, which disarms the brush instead of counting a scrub.
    brush_.touchMoved(point, pig && pig->getBoundingBox().containsPoint(point));
    return;
  }
  for (int i = 1; i <= HuntDraw::kPiglets; ++i)
    if (Pigs* pig = piglet(i); pig && pig->isTouched) pig->setPosition(point);
}

void PigHuntLayer2::onTouchEnded(const eng::Touch&) {
  if (washed_) return;
  if (washing_) {
    brush_.touchEnded();
    return;
  }
  // The piglets are let go before the early return below; otherwise one could stay marked as
  // touched and jump to the finger on the next move.
  for (int i = 1; i <= HuntDraw::kPiglets; ++i)
    if (Pigs* pig = piglet(i)) pig->isTouched = false;
  const auto tub = getChildByTag(kTubTag);
  if (!tub || choosing_) return;
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    Pigs* pig = piglet(i);
    // Touching boxes are enough, the piglet need not be fully inside. The first match ends the
    // method, so one release asks about one piglet.
    if (!pig || !pig->getBoundingBox().intersectsRect(tub->getBoundingBox())) continue;
    pig->isCatch = true;
    pig->isSleep = pig->isStop = pig->isAway = false;
    pig->stopActionByTag(kHopAction);
    pig->changePigImage(2, kAnimationAction, kMuddyLook);
    fukidasiDele(i);
    inTub_ = i;
    // inTub_ and choosing_ have to be set before the question is asked: if its popup cannot be
    // built, pigByeStatus runs inside this call and changes them.
    choosing_ = true;
    setPopupBtn();
    return;
  }
}

// Shows one question and turns its yes or no into the given choices. A question with a single Ok
// button passes the same choice twice.
void PigHuntLayer2::questionPop(const std::string& text, PopupDescription::Buttons buttons, int yes, int no) {
  PopupDescription description = HuntPopups::message({text}, 16, 20, centre());
  description.frame = "popupB.png";
  description.buttons = buttons;
  description.buttonsOffset = {0, -35};
  description.answer = [this, yes, no](bool answer) { pushBtn(answer ? yes : no); };
  auto popup = PopupBuilder::build(description);
  if (!popup) {
    // Without its pictures the question cannot be asked: take the answer that goes on.
    pigByeStatus(buttons == PopupDescription::Buttons::YesNo ? yes : no);
    return;
  }
  showPopup(popup, kPopupZ, kQuestionPopTag);
}

void PigHuntLayer2::setPopupBtn() {
  questionPop(japanese_ ? "この子豚に決めますか？" : "Taking this piggy?", PopupDescription::Buttons::YesNo, kTake,
              kKeepLooking);
}

void PigHuntLayer2::setConfirmBtn() {
  questionPop(japanese_ ? "ゴシゴシ洗ってあげよう" : "Clean it proper", PopupDescription::Buttons::Ok, kStartWashing,
              kStartWashing);
}

void PigHuntLayer2::pushBtn(int choice) {
  playEffect("click2.mp3");
  // The old popup goes first, because kTake opens the second question under the same tag and a
  // later removal would take that one away.
  removeChildByTag(kQuestionPopTag);
  pigByeStatus(choice);
}

void PigHuntLayer2::pigByeStatus(int choice) {
  if (choice == kTake) {
    // choosing_ stays true between the two questions, so the piglets cannot be dragged in the
    // meantime.
    setConfirmBtn();
    return;
  }
  choosing_ = false;
  if (choice == kStartWashing) {
    washing_ = true;
    return;
  }
  // Keep looking: the piglet can be picked up again and the tub counts as empty.
  if (Pigs* pig = piglet(inTub_)) pig->isCatch = false;
  inTub_ = 0;
}

void PigHuntLayer2::washingPig() {
  const ScrubBrush::Scrub scrub = brush_.frame();
  if (scrub == ScrubBrush::Scrub::None) return;
  // Sound goes with every third scrub and with the last one; plain counted scrubs are silent.
  if (scrub != ScrubBrush::Scrub::Counted) playEffect("goshi2.mp3");
  if (scrub == ScrubBrush::Scrub::Clean) {
    // With washed_ set, onTouchBegan refuses further touches, and the brush reports Clean once, so
    // the foam starts a single time.
    washing_ = false;
    washed_ = true;
    bubbleStart();
  }
}

// The foam is decoration: without its picture the timer still leads on to pigCleanUp. It swells to
// 0.55 and shrinks to 0.45 in a one-second cycle.
void PigHuntLayer2::bubbleStart() {
  playEffect("buku2.mp3");
  if (auto foam = eng::Sprite::create("bubble.png")) {
    foam->setScale(0.5f);
    foam->setPosition(tubSpot());
    foam->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.5f, 0.55f), eng::ScaleTo::create(0.5f, 0.45f)})));
    addChild(foam, kFoamZ, kFoamTag);
  }
  scheduleOnce([this](float) { pigCleanUp(); }, kFoamSeconds, "cleanUp");
}

void PigHuntLayer2::pigCleanUp() {
  // Piglet numbers start at 1 and the array at 0, so piglet 3 is piglets_[2]. inTub_ must not be 0
  // here, as the index would wrap to a huge value.
  const HuntPiglet& chosen = piglets_[static_cast<size_t>(inTub_ - 1)];
  Pigs* muddy = piglet(inTub_);
  // Place and depth are read before the muddy piglet is removed, so the clean one appears exactly
  // where it stood and under the same tag.
  const eng::Vec2 at = muddy ? muddy->getPosition() : tubSpot();
  const int z = muddy ? muddy->getLocalZOrder() : 10;
  removeChildByTag(inTub_);
  if (auto clean = Pigs::create(chosen.look)) {
    clean->setPosition(at);
    clean->isCatch = true;
    addChild(clean, z, inTub_);
    clean->changePigImage(2, kAnimationAction, chosen.look);
  }
  removeChildByTag(kFoamTag);
  if (auto sparkle = getChildByTag<eng::ParticleSystem>(kSparkleTag)) {
    sparkle->setPosition(at);
    sparkle->resetSystem();
  }
  playEffect("pika.mp3");
  scheduleOnce([this](float) { pigAboutView(); }, kRevealSeconds, "result");
}

void PigHuntLayer2::pigAboutView() {
  const HuntPiglet& chosen = piglets_[static_cast<size_t>(inTub_ - 1)];
  auto popup =
      HuntPopups::arrivalPop(chosen, japanese_ ? "入荷しました！" : "Piggy received!", "", japanese_, basics_.soundOn,
                             centre(), PopupDescription::Buttons::Ok, [this](bool) { pushPigSelectBtn(); });
  if (!popup) {
    eng::log("result popup pictures are missing");
    // Without the popup the pig is stored at once, so a missing picture does not cost the player
    // the pig.
    pushPigSelectBtn();
    return;
  }
  showPopup(popup, kPopupZ, kResultPopTag);
}

void PigHuntLayer2::pushPigSelectBtn() {
  playEffect("click2.mp3");
  removeChildByTag(kResultPopTag);
  // Nothing more is touched on the way to the farm.
  setTouchEnabled(false);
  const HuntPiglet& chosen = piglets_[static_cast<size_t>(inTub_ - 1)];
  // One string serves both calls: the pig is stored under this arrival time and looked up by it.
  // Asking the clock twice could give two different strings.
  const std::string arrival = Util::nowDateStr();
  Util::regData(arrival, chosen.breed, chosen.look, 0, chosen.weight, 1);
  // A result of 0 is logged and nothing more; the farm still follows.
  if (Util::getPigNo(arrival) == 0) eng::log("washed pig was not stored");
  scheduleOnce([](float) { SceneFlow::replaceWith(SceneKind::Farm); }, 0.1f, "toFarm");
}
