// The behaviour tick's sprite work and the speech bubbles.
#include <cstdio>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "farm/GameLayer.h"

namespace {
constexpr float kBubbleOffsetX = -25;
constexpr float kBubbleOffsetY = 20;
constexpr float kBubbleFollowSeconds = 0.01f;
constexpr float kPulseSeconds = 1.5f;
constexpr float kPulseHigh = 1.2f;
constexpr float kPulseLow = 0.8f;
constexpr int kSleepBubble = 6;
}  // namespace

// An index with no pig yields look 0, so the mood functions below can pass the result straight to
// changePigImage.
int GameLayer::lookOf(int index) const {
  const FarmPig* pig = herd_->pig(index);
  return pig != nullptr ? pig->nType : 0;
}

// A pig under the finger keeps still: no mood changes, no steps.
Pigs* GameLayer::freePigSprite(int index) const {
  Pigs* pig = pigSprite(index);
  return pig != nullptr && !pig->isTouched ? pig : nullptr;
}

// Copies the sprite's own state into plain flags. An index without a sprite returns the flags just
// as PigMood::Flags initialises them.
PigMood::Flags GameLayer::moodFlags(int index) const {
  PigMood::Flags flags;
  if (const Pigs* pig = pigSprite(index)) {
    flags.asleep = pig->isSleep;
    flags.standing = pig->isStop;
    flags.walkingAway = pig->isAway;
    flags.chosenForShipment = pig->isBye;
    flags.eating = pig->isEat;
  }
  return flags;
}

// Picture, isSleep and bubble change together here, and wakeUp undoes all three. A touched pig is
// skipped entirely, so none of them can change halfway.
void GameLayer::fallAsleep(int index) {
  Pigs* pig = freePigSprite(index);
  if (pig == nullptr) return;
  pig->changePigImage(1, index, lookOf(index));
  pig->isSleep = true;
  fukidasiView(index, kSleepBubble);
  // fukidasiView returns nothing, so the bubble is looked up by its tag; it is absent when its
  // picture could not be loaded.
  if (auto bubble = getChildByTag(index + kBubbleTagOffset)) {
    // One pulse lasts 3 seconds: 1.5 up to scale 1.2, then 1.5 down to 0.8, repeated for as long
    // as the bubble exists.
    bubble->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kPulseSeconds, kPulseHigh), eng::ScaleTo::create(kPulseSeconds, kPulseLow)})));
  }
}

void GameLayer::standStill(int index) {
  Pigs* pig = freePigSprite(index);
  if (pig == nullptr) return;
  pig->changePigImage(3, index, lookOf(index));
  pig->isStop = true;
  if (!tutorial_.unchiSuppressed()) droppings_.pigMakeUnchi(index);
}

void GameLayer::walkAway(int index) {
  Pigs* pig = freePigSprite(index);
  if (pig == nullptr) return;
  pig->isAway = true;
  pigAway(index);
}

void GameLayer::takeStep(int index) {
  if (Pigs* pig = freePigSprite(index)) pig->pigMove();
}

void GameLayer::wakeUp(int index) {
  Pigs* pig = freePigSprite(index);
  if (pig == nullptr) return;
  pig->changePigImage(2, index, lookOf(index));
  pig->isSleep = false;
  fukidasiDele(index);
}

void GameLayer::walkOn(int index) {
  Pigs* pig = freePigSprite(index);
  if (pig == nullptr) return;
  pig->changePigImage(4, index, lookOf(index));
  pig->isStop = false;
}

// The old bubble goes first, so a pig has at most one. It is gone even when the sprite or the new
// picture turns out to be missing.
void GameLayer::fukidasiView(int index, int number) {
  fukidasiDele(index);
  const Pigs* pig = pigSprite(index);
  if (pig == nullptr) return;
  // The longest possible int still fits: 9 letters, 11 characters of number, 4 of extension and
  // the terminator make 25 of the 32 bytes.
  char name[32];
  std::snprintf(name, sizeof name, "fukidashi%d.png", number);
  auto bubble = eng::Sprite::create(name);
  if (!bubble) return;
  bubble->setAnchorPoint({0, 0});
  bubble->setPosition(pig->getPosition() + eng::Vec2(kBubbleOffsetX, kBubbleOffsetY));
  // The tag is the pig's index plus a fixed offset; fukidasiDele and fukidashiMove find the bubble
  // by the same sum.
  addChild(bubble, kBubbleZ, index + kBubbleTagOffset);
  // One timer serves the bubbles of the whole herd, so bubblesMoving_ keeps later bubbles from
  // scheduling it again.
  if (!bubblesMoving_) {
    bubblesMoving_ = true;
    schedule([this](float) { fukidashiMove(); }, kBubbleFollowSeconds, "fukidashiMove");
  }
}

void GameLayer::fukidasiDele(int index) { removeChildByTag(index + kBubbleTagOffset); }

void GameLayer::fukidashiMove() {
  // Pig indexes start at 1 and double as sprite tags.
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    const auto bubble = getChildByTag(index + kBubbleTagOffset);
    const Pigs* pig = pigSprite(index);
    if (!bubble || pig == nullptr) continue;
    bubble->setPosition(pig->getPosition() + eng::Vec2(kBubbleOffsetX, kBubbleOffsetY));
    // A pig in the truck waits under the shipping question: its bubble would stand out of it.
    bubble->setVisible(!pig->isBye);
  }
}
