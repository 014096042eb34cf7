// The challenge hunt's dart: the shot, the catch popup, taking or letting go, the
// end of the hunt and its tutorial steps.
#include <cstdio>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "hunt/HuntPopups.h"
#include "hunt/PigHuntLayer.h"
#include "shell/PopupBuilder.h"
#include "shell/SceneFlow.h"
#include "store/Util.h"

namespace {

constexpr int kForest = 1;
constexpr int kBubbleZ = 15;
constexpr int kDartZ = 18;
constexpr int kPopupZ = 900;
constexpr float kResolveSeconds = 3.0f;
constexpr float kFollowSeconds = 0.01f;
constexpr int kLastTutorialStep = 9;

// The sprite is made only to learn the picture's size and is not added to the scene. A picture of
// 40 by 60 at (100, 200) gives a box from (80, 170). A missing picture gives an empty box.
eng::Rect boxAt(const std::string& picture, const eng::Vec2& at) {
  auto sprite = eng::Sprite::create(picture);
  if (!sprite) return {};
  const eng::Size size = sprite->getContentSize();
  return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

}  // namespace

// Both boxes are centred on the tree and take their size from separate pictures, so the scale of
// the tree node has no effect on them.
void PigHuntLayer::addTreeBoxes(const eng::Node& tree, std::vector<eng::Rect>& boxes) {
  boxes.push_back(boxAt("hunt01_treeA.png", tree.getPosition()));
  boxes.push_back(boxAt("hunt01_treeB.png", tree.getPosition()));
}

std::vector<eng::Rect> PigHuntLayer::obstacleBoxes() const {
  std::vector<eng::Rect> boxes;
  if (setup_.area == kForest) {
    // The forest has two trees on consecutive tags; other areas use the first of those tags for a
    // single fence.
    for (int tree = kObstacleTag; tree <= kObstacleTag + 1; ++tree)
      if (auto node = getChildByTag(tree)) addTreeBoxes(*node, boxes);
  } else if (auto fence = getChildByTag(kObstacleTag)) {
    boxes.push_back(fence->getBoundingBox());
  }
  return boxes;
}

// Counts only piglets let go by releasePiglet. Those that merely ran from a shot are not included.
int PigHuntLayer::releasedPiglets() const {
  int released = 0;
  for (int i = 1; i <= HuntDraw::kPiglets; ++i)
    if (Pigs* pig = piglet(i); pig && pig->isBye) ++released;
  return released;
}

// The piglet wakes up and runs off for good; bubbles and the dart stop following.
void PigHuntLayer::releasePiglet(int i) {
  unschedule("follow");
  if (Pigs* pig = piglet(i)) {
    pig->isCatch = false;
    // From now on resolveShot gives this piglet an empty box and no longer makes it run.
    pig->isBye = true;
    pig->changePigImage(9, 1, pig->getPictureNo());
    pigRunAway(i);
  }
}

void PigHuntLayer::pushShootBtn() {
  if (locked_) return;
  playEffect("gun-fire01.mp3");
  // Set before anything else can happen, so a second press does nothing until nextChallenge
  // unlocks the button.
  locked_ = true;
  auto scope = getChildByTag(kScopeTag);
  if (!scope) return;
  if (auto dart = eng::Sprite::create("darts.png")) {
    dart->setAnchorPoint({0, 0});
    dart->setPosition(scope->getPosition());
    addChild(dart, kDartZ, kDartTag);
  }
  // The result is settled at the moment of the press and kept in hit_; only the reaction to it
  // waits three seconds.
  resolveShot();
  scheduleOnce(
      [this](float) {
        if (hit_ != 0)
          pigAboutView(hit_);
        else
          nextChallenge();
      },
      kResolveSeconds, "resolve");
}

// Needs the scope to exist, which pushShootBtn has checked before calling.
void PigHuntLayer::resolveShot() {
  const eng::Vec2 aim = getChildByTag(kScopeTag)->getPosition();
  std::vector<eng::Rect> boxes;
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    Pigs* pig = piglet(i);
    // A missing or released piglet still adds an empty box. Skipping it would shift the later
    // boxes and credit the hit to the wrong piglet.
    boxes.push_back(pig && !pig->isBye ? pig->getBoundingBox() : eng::Rect());
  }
  const ShotResult shot = ShotRules::resolve(aim, shotBlocked_ ? std::vector<eng::Rect>{} : obstacleBoxes(), boxes);
  // A shot fired while shotBlocked_ is set counts as a miss, whatever the boxes say.
  const bool spent = shotBlocked_ || shot.blocked;
  hit_ = spent ? 0 : shot.hit;
  shotBlocked_ = true;
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    Pigs* pig = piglet(i);
    if (!pig) continue;
    // The loop starts at 1, so with hit_ at 0 no piglet matches and all that are still in play run
    // away.
    if (i == hit_) {
      pig->stopActionByTag(2);
      pig->changePigImage(1, 1, pig->getPictureNo());
      pig->isCatch = true;
      fukidasiView(i);
    } else if (!pig->isBye) {
      pigRunAway(i);
    }
  }
  // A hit reports nothing yet; catchShown follows once the popup is up. A miss calls its hook
  // straight away.
  if (hit_ != 0)
    schedule([this](float) { fukidashiMove(); }, kFollowSeconds, "follow");
  else
    shotMissed();
}

void PigHuntLayer::fukidasiView(int i) {
  Pigs* pig = piglet(i);
  auto bubble = sleepBubble();
  if (!pig || !bubble) return;
  bubble->setPosition(bubbleSpot(*pig));
  addChild(bubble, kBubbleZ, kBubbleTag + i);
}

void PigHuntLayer::fukidashiMove() {
  Pigs* pig = piglet(hit_);
  auto bubble = getChildByTag(kBubbleTag + hit_);
  if (pig && bubble) bubble->setPosition(bubbleSpot(*pig));
  // One timer thus moves both the bubble and the dart.
  dartsMove();
}

void PigHuntLayer::dartsMove() {
  Pigs* pig = piglet(hit_);
  auto dart = getChildByTag(kDartTag);
  if (pig && dart) dart->setPosition(pig->getPosition());
}

// When the clock has no shot left, this returns with locked_ still set, so nothing can be fired
// behind the closing popup.
void PigHuntLayer::nextChallenge() {
  const bool more = clock_.nextShot();
  if (!more) {
    setAccelerometerEnabled(false);
    noShotsLeft();
    return;
  }
  playEffect("gun-ready01.mp3");
  showShotsLeft();
  removeChildByTag(kDartTag);
  locked_ = shotBlocked_ = false;
  hit_ = 0;
  // Running off cut the piglets' hops short; free them so they hop back into the field.
  pigStatus();
}

void PigHuntLayer::noCatchPop() {
  PopupDescription description =
      HuntPopups::message({japanese_ ? "収穫は０です…" : "You got nothing…"}, 18, 20, centre());
  description.frame = "popupB.png";
  description.buttons = PopupDescription::Buttons::Close;
  description.buttonsOffset = {0, -40};
  description.answer = [this](bool) { closePigBtn(); };
  auto popup = PopupBuilder::build(description);
  // Without a popup there is no button to lead on, so the scene changes directly.
  if (!popup) {
    SceneFlow::replaceWith(SceneKind::Farm);
    return;
  }
  showPopup(popup, kPopupZ, kEndPopupTag);
}

void PigHuntLayer::pigAboutView(int i) {
  // Piglets are numbered from 1 but stored from 0, so piglet 3 is at index 2 and i must never be
  // 0.
  const HuntPiglet& caught = piglets_[static_cast<size_t>(i - 1)];
  auto popup = HuntPopups::arrivalPop(caught, "", catchQuestion(), japanese_, basics_.soundOn, centre(),
                                      PopupDescription::Buttons::YesNo, [this](bool yes) { pushPigSelectBtn(yes); });
  if (!popup) {
    eng::log("catch popup pictures are missing");
    // Goes through the virtual method: this class takes the pig, while the practice hunt plays on.
    pushPigSelectBtn(true);
    return;
  }
  showPopup(popup, kPopupZ, kPopupTag);
  catchShown();
}

std::string PigHuntLayer::catchQuestion() const { return japanese_ ? "入荷しますか？" : "Take it to the farm?"; }

void PigHuntLayer::pushPigSelectBtn(bool take) {
  if (!take) {
    removeChildByTag(kPopupTag);
    for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
      if (Pigs* pig = piglet(i); pig && pig->isCatch) releasePiglet(i);
      fukidasiDele(i);
    }
    nextChallenge();
    return;
  }
  setAccelerometerEnabled(false);
  const HuntPiglet& caught = piglets_[static_cast<size_t>(hit_ - 1)];
  // Read once and used for both calls below: the pig is stored under this string and then looked
  // up by it. A second reading could differ and miss the entry.
  const std::string arrival = Util::nowDateStr();
  Util::regData(arrival, caught.breed, caught.look, 0, caught.weight, 1);
  const int pigNo = Util::getPigNo(arrival);
  eng::log("%s - %d - %d - %d", arrival.c_str(), caught.breed, caught.look, caught.weight);
  if (pigNo == 0) eng::log("caught pig was not stored");
  auto popup = getChildByTag(kPopupTag);
  if (!popup) {
    closePigBtn();
    return;
  }
  // The open popup is reused: its question becomes a notice and its yes and no give way to a
  // single close button.
  if (auto question = popup->getChildByTag<eng::Label>(HuntPopups::kQuestionTag))
    question->setString(japanese_ ? "入荷しました" : "Piggy received");
  // If the buttons cannot be replaced, the hunt closes at once so the player is not left in front
  // of a dead popup.
  if (!HuntPopups::replaceArrivalButtons(*popup, centre(), PopupDescription::Buttons::Close,
                                         [this](bool) { closePigBtn(); }))
    closePigBtn();
}

// At step 9 the last tutorial page comes first, and closing that page leads to the farm. Both
// popups are removed because either may have led here.
void PigHuntLayer::closePigBtn() {
  if (Settings::get(SettingsKeys::tutorial_step) == kLastTutorialStep) {
    removeChildByTag(kPopupTag);
    removeChildByTag(kEndPopupTag);
    tutorialView(kLastTutorialStep);
    return;
  }
  SceneFlow::replaceWith(SceneKind::Farm);
}

void PigHuntLayer::tutorialView(int step) {
  const int language = japanese_ ? Util::kLanguageJapanese : 0;
  auto popup = TutorialPopup::create(TutorialPopup::textParts(step, language), HuntPopups::advisorLook(14, 18),
                                     centre(), [this, step] { tutorialCloseBtn(step); });
  // A page that cannot be built counts as closed, so the tutorial still moves on.
  if (!popup) {
    tutorialCloseBtn(step);
    return;
  }
  showPopup(popup, kPopupZ + 10, kTutorialTag);
}

// Closing step 8 stores 9 and frees the controls; closing step 9 stores 10 and leaves for the
// farm, so closePigBtn no longer shows the page.
void PigHuntLayer::tutorialCloseBtn(int step) {
  removeChildByTag(kTutorialTag);
  Settings::set(SettingsKeys::tutorial_step, step + 1);
  eng::SettingsStore::shared().flush();
  if (step == kLastTutorialStep) {
    SceneFlow::replaceWith(SceneKind::Farm);
    return;
  }
  locked_ = shotBlocked_ = paused_ = false;
}
