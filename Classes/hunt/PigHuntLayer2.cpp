/*
 * Builds the pond scene and keeps its muddy piglets wandering. Two clocks drive it: pigUpdate
 * draws random changes of state and starts moves every half second, while update runs each frame
 * to settle positions, depth, scale and sleep bubbles. They work together through the flags on
 * each piglet, such as isSleep, isStop, isCatch and isTouched. The piglets are drawn before
 * buildPiglets gives them sprites, and buildPiglets also sets the size and field that update
 * relies on.
 */
#include "hunt/PigHuntLayer2.h"

#include <cstdio>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "hunt/HuntBackground.h"
#include "hunt/HuntField.h"
#include "hunt/HuntPopups.h"

namespace {

constexpr int kPigletZ = 10;
constexpr int kBrushZ = 20;
constexpr int kPopupZ = 900;
constexpr float kTubDrop = 130;
constexpr float kTick = 0.5f;

// kMuddyLook is 728, so the name comes out as pig728_1.png.
std::string muddyFrame() {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_1.png", PigHuntLayer2::kMuddyLook);
  return name;
}

}  // namespace

std::shared_ptr<PigHuntLayer2> PigHuntLayer2::create() {
  auto scene = std::make_shared<PigHuntLayer2>();
  return scene->init() ? scene : nullptr;
}

// The back key is not answered here.
bool PigHuntLayer2::init() {
  beginHunt({"pika.mp3", "goshi2.mp3", "buku2.mp3"});
  piglets_ = HuntDraw::pondPiglets(eng::Random48::shared(), setup_);
  // The steps run left to right and stop at the first failure, so create returns null before any
  // timer is scheduled.
  if (!SceneBasics::addBackground(*this, huntBackground(setup_.area)) || !buildPond() || !buildPiglets()) return false;
  firstPop();
  schedule([this](float) { pigUpdate(); }, kTick, "pigUpdate");
  scheduleUpdate();
  if (auto sparkle = eng::ParticleSystem::create("kira.plist")) {
    // Attached but stopped, so it can be found by its tag later. If it cannot be created, the
    // scene still starts.
    sparkle->stopSystem();
    addChild(sparkle, kBrushZ + 1, kSparkleTag);
  }
  return true;
}

// The resting place of a caught piglet, 20 above the tub's own position.
eng::Vec2 PigHuntLayer2::tubSpot() const {
  const auto tub = getChildByTag(kTubTag);
  return tub ? tub->getPosition() + eng::Vec2(0, 20) : centre();
}

bool PigHuntLayer2::buildPond() {
  auto tub = eng::Sprite::create("washttub.png");
  auto bucket = eng::Sprite::create("bucket.png");
  auto brush = eng::Sprite::create("tawashi.png");
  // Checked together before anything is added, so a missing picture never leaves half a pond in
  // the scene.
  if (!tub || !bucket || !brush) return false;
  tub->setPosition(centre().x, centre().y - kTubDrop);
  addChild(tub, kPigletZ - 5, kTubTag);
  bucket->setPosition(centre().x + 107, centre().y - 150);
  addChild(bucket, kPigletZ - 5, kBucketTag);
  brush->setPosition(centre().x + 123, centre().y - 174);
  addChild(brush, kBrushZ, kBrushTag);
  return true;
}

bool PigHuntLayer2::buildPiglets() {
  auto muddy = eng::Sprite::create(muddyFrame());
  if (!muddy || !Pigs::registerAnimations(kMuddyLook)) return false;
  muddy_ = muddy->getContentSize();
  field_ = PondField::bounds(muddy_, basics_.tall);
  // Hidden until the first frame has held them inside the field.
  return addPiglets(kPigletZ, [](Pigs& pig, const HuntPiglet&) {
    pig.setVisible(false);
    pig.changePigImage(2, kAnimationAction, kMuddyLook);
  });
}

// The setting is saved before the popup is built, so the hint is tried once, even if the popup
// cannot be made.
void PigHuntLayer2::firstPop() {
  if (Settings::get(SettingsKeys::isHunt2)) return;
  Settings::set(SettingsKeys::isHunt2, true);
  eng::SettingsStore::shared().flush();
  const std::vector<std::string> lines =
      japanese_ ? std::vector<std::string>{"泥んこの子豚から一匹だけ、子豚を", "持ち帰ることができるぞ。",
                                           "豚の種類はプールに入れて洗ってか", "らのお楽しみだ！"}
                : std::vector<std::string>{"You can take one of the", "piggies covered in mud.",
                                           "You will not know the", "breed until it is washed!"};
  auto popup = TutorialPopup::create(lines, HuntPopups::advisorLook(12, 16), centre(), [this] { firstPopCloseBtn(); });
  if (!popup) return;
  showPopup(popup, kPopupZ, kFirstPopTag);
}

void PigHuntLayer2::firstPopCloseBtn() { removeChildByTag(kFirstPopTag); }

// isTouched is not part of this test; pigUpdate checks it separately before moving a piglet.
bool PigHuntLayer2::isFree(const Pigs& pig) const {
  return !pig.isSleep && !pig.isStop && !pig.isAway && !pig.isEat && !pig.isCatch;
}

// Changes start before the moves, so a piglet that has just fallen asleep or stopped does not set
// off in the same tick. They end after the moves, so one that wakes waits for the next tick.
void PigHuntLayer2::pigUpdate() {
  pigChangeStart();
  for (int i = 1; i <= HuntDraw::kPiglets; ++i)
    if (Pigs* pig = piglet(i); pig && isFree(*pig) && !pig->isTouched) pig->pigMove();
  pigChangeStop();
}

void PigHuntLayer2::pigChangeStart() {
  auto& random = eng::Random48::shared();
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    Pigs* pig = piglet(i);
    if (!pig) continue;
    // One busy piglet holds back the changes of those after it.
    if (!isFree(*pig)) return;
    // Of the 50 values, 0 means sleep, 1 to 5 stop and 6 or 7 run away; the other 42 change
    // nothing.
    const int a = random.pick(50);
    if (a == 0) {
      pig->isSleep = true;
      pig->changePigImage(1, kAnimationAction, kMuddyLook);
      fukidasiView(i);
    } else if (a <= 5) {
      pig->isStop = true;
      pig->changePigImage(3, kAnimationAction, kMuddyLook);
    } else if (a <= 7) {
      pigAway(i);
    }
  }
}

void PigHuntLayer2::pigChangeStop() {
  auto& random = eng::Random48::shared();
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    Pigs* pig = piglet(i);
    if (!pig) continue;
    // Sleep ends on 1 value in 100, about 50 seconds on average at two ticks a second. A stop ends
    // on 4 in 100, about 12.5 seconds.
    const int r = random.pick(100);
    if (r == 0 && pig->isSleep) {
      pig->isSleep = false;
      pig->changePigImage(2, kAnimationAction, kMuddyLook);
      fukidasiDele(i);
    } else if (r >= 1 && r <= 4 && pig->isStop) {
      pig->isStop = false;
      pig->changePigImage(2, kAnimationAction, kMuddyLook);
    }
  }
}

const std::array<float, 10>& PigHuntLayer2::hopRows() const { return HuntField::kPondRows; }

void PigHuntLayer2::fukidasiView(int i) {
  Pigs* pig = piglet(i);
  auto bubble = sleepBubble();
  if (!pig || !bubble) return;
  addChild(bubble, kBrushZ - 1, kBubbleTag + i);
  // Places the new bubble at once; it has been given no position until here.
  fukidashiMove();
}

void PigHuntLayer2::fukidashiMove() {
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    Pigs* pig = piglet(i);
    auto bubble = getChildByTag(kBubbleTag + i);
    if (pig && bubble) bubble->setPosition(bubbleSpot(*pig));
  }
}

// Piglet i stays where it is and its neighbours are shifted along x. The caller must know that
// piglet i exists, as pig is used without a test.
void PigHuntLayer2::pigNotBump(int i) {
  Pigs* pig = piglet(i);
  for (int other = 1; other <= HuntDraw::kPiglets; ++other) {
    Pigs* neighbour = piglet(other);
    if (other == i || !neighbour || neighbour->isCatch || neighbour->isTouched) continue;
    if (neighbour->getBoundingBox().intersectsRect(pig->getBoundingBox()))
      neighbour->setPositionX(PondField::pushAside(neighbour->getPositionX(), pig->getPositionX(), muddy_.width));
  }
}

void PigHuntLayer2::pigLayerAdjust(Pigs& pig) {
  const PondLayer layer = PondLayer::at(pig.getPositionY());
  // Reordered only when the depth really changes, since this runs for wandering piglets in every
  // frame.
  if (pig.getLocalZOrder() != kPigletZ + layer.z) reorderChild(getChildByTag(pig.getTag()), kPigletZ + layer.z);
  pig.setScale(layer.scale);
}

void PigHuntLayer2::update(float) {
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    Pigs* pig = piglet(i);
    if (!pig) continue;
    pig->setVisible(true);
    if (pig->isTouched) continue;
    if (pig->isCatch) {
      // Pinned to the tub in every frame at full size, which also undoes the scale the pond layer
      // gave it.
      pig->setPosition(tubSpot());
      pig->setScale(1.0f);
      continue;
    }
    // The order counts: push neighbours aside, hold this piglet inside the field, then take depth
    // and scale from its final y.
    pigNotBump(i);
    pig->setPosition(PondField::hold(pig->getPosition(), field_));
    pigLayerAdjust(*pig);
  }
  // Runs after the loop so that the bubbles follow the corrected positions.
  fukidashiMove();
  if (washing_ && brush_.scrubbing()) washingPig();
}
