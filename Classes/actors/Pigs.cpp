/*
 * Creates pig sprites and switches their animations. create checks the six frames of a picture,
 * then registers its five animations under names built from picture number and kind.
 * changePigImage finds them again by those names, so it depends on that registration. The action
 * tag passed by the caller is what lets one animation replace another. pigMove takes no part in
 * this and just flips and shifts the sprite.
 */
#include "actors/Pigs.h"

#include <cstdio>

#include "engine/action/Animate.h"
#include "engine/action/CompositeActions.h"
#include "engine/base/Random48.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace {
constexpr int kFramesPerPicture = 6;

// An animation's two frame numbers, its seconds per frame and whether it repeats. Sleep and stop
// name one frame twice, because registerAnimations adds two frames for each entry.
struct PigAnimation {
  const char* kind;
  int firstFrame;
  int secondFrame;
  float delay;
  bool forever;
};

constexpr PigAnimation kMove{"move", 4, 5, 0.5f, true};
constexpr PigAnimation kSleep{"sleep", 6, 6, 0.5f, false};
constexpr PigAnimation kStop{"stop", 1, 1, 0.5f, false};
constexpr PigAnimation kEat{"eat", 2, 3, 0.2f, true};
constexpr PigAnimation kRun{"run", 4, 5, 0.2f, true};
constexpr PigAnimation kAll[] = {kMove, kSleep, kStop, kEat, kRun};

struct PigChange {
  // When false, the new action runs beside one that already carries the tag.
  bool stopsFirst;
  const PigAnimation* animation;
};

PigChange changeFor(int change) {
  switch (change) {
    case 1: return {true, &kSleep};
    case 2: return {true, &kMove};
    case 3: return {true, &kStop};
    case 4: return {true, &kMove};
    case 5: return {true, &kEat};
    case 6: return {true, &kMove};
    case 7: return {false, &kRun};
    case 8: return {true, &kSleep};
    case 9: return {true, &kRun};
    default: return {false, &kMove};
  }
}
}  // namespace

std::string Pigs::frameName(int pictureNo, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_%d.png", pictureNo, frame);
  return name;
}

std::string Pigs::animationName(int pictureNo, const char* kind) {
  char name[48];
  std::snprintf(name, sizeof name, "pig_%03d_%s", pictureNo, kind);
  return name;
}

bool Pigs::hasAllFrames(int pictureNo) const {
  for (int frame = 1; frame <= kFramesPerPicture; ++frame)
    if (!eng::SpriteFrameCache::shared().hasSpriteFrame(frameName(pictureNo, frame))) return false;
  return true;
}

bool Pigs::registerAnimations(int pictureNo) {
  for (const PigAnimation& entry : kAll) {
    auto animation = eng::Animation::create(entry.delay, 1);
    if (!animation->addSpriteFrameWithName(frameName(pictureNo, entry.firstFrame)) ||
        !animation->addSpriteFrameWithName(frameName(pictureNo, entry.secondFrame)))
      return false;
    eng::AnimationCache::shared().addAnimation(animation, animationName(pictureNo, entry.kind));
  }
  return true;
}

std::shared_ptr<Pigs> Pigs::create(int pictureNo) {
  auto pig = std::make_shared<Pigs>();
  if (!pig->initWithSpriteFrameName(kFirstFrame) || !pig->hasAllFrames(pictureNo)) return nullptr;
  if (!registerAnimations(pictureNo)) return nullptr;
  pig->pictureNo_ = pictureNo;
  eng::Random48::reseedFromClock();
  return pig;
}

// The animation is looked up under the pictureNo passed in, which need not be the one the pig was
// created with.
void Pigs::changePigImage(int change, int actionTag, int pictureNo) {
  const PigChange chosen = changeFor(change);
  if (chosen.stopsFirst) stopActionByTag(actionTag);
  auto animate = eng::Animate::createWithName(animationName(pictureNo, chosen.animation->kind));
  if (!animate) return;  // never registered: the picture was not created
  std::shared_ptr<eng::Action> action = animate;
  if (chosen.animation->forever) action = eng::RepeatForever::create(animate);
  // The tag goes on the outermost action, the one that really runs, so that the next change can
  // stop it.
  action->setTag(actionTag);
  runAction(action);
}

void Pigs::pigMove() {
  eng::Random48& random = eng::Random48::shared();
  int dx = random.pick(10);
  int dy = random.pick(10);
  if (random.pick(10) <= 4) dx = -dx;
  if (random.pick(10) <= 4) dy = -dy;
  setFlippedX(dx > 0);
  // In C++ the remainder keeps its sign, so dx = -7 moves by -3 and no step exceeds 3 points per
  // axis.
  setPosition(getPositionX() + static_cast<float>(dx % 4), getPositionY() + static_cast<float>(dy % 4));
}
