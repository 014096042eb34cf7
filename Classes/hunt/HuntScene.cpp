/*
 * Holds what both hunts do alike: reading the setup, placing the piglets, making them hop and
 * opening popups. beginHunt has to run first, because positions depend on the screen height it
 * finds, and piglets_ must be filled before addPiglets. From then on piglets are reached by their
 * child tags, and isAway marks one that is on its way.
 */
#include "hunt/HuntScene.h"

#include <cstdio>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/sprite/Sprite.h"
#include "hunt/HuntField.h"

namespace {

constexpr int kSleepBubble = 6;
constexpr float kHopSeconds = 1.0f;

}  // namespace

void HuntScene::beginHunt(std::initializer_list<const char*> sounds) {
  basics_ = SceneBasics::begin();
  setTouchEnabled(true);
  japanese_ = eng::Application::shared().getCurrentLanguage() == eng::kLanguageJapanese;
  setup_ = HuntSetup::fromStore();
  for (const char* sound : sounds) eng::Audio::shared().preloadEffect(sound);
}

bool HuntScene::addPiglets(int z, const Dress& dress) {
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    // There is no bounds check, so piglets_ must hold five entries even when some of them drew no
    // breed.
    const HuntPiglet& drawn = piglets_[static_cast<size_t>(i - 1)];
    if (drawn.breed == 0) continue;
    auto pig = Pigs::create(drawn.look);
    if (!pig) {
      eng::log("piglet picture %d is missing", drawn.look);
      return false;
    }
    pig->setPosition(pigPosition(i));
    addChild(pig, z, i);
    dress(*pig, drawn);
  }
  return true;
}

// Gives nullptr for a number left free by an empty draw, so callers test the result.
Pigs* HuntScene::piglet(int i) const { return dynamic_cast<Pigs*>(getChildByTag(i).get()); }

eng::Vec2 HuntScene::pigPosition(int i) {
  return HuntField::drawPosition(eng::Random48::shared(), i, hopRows(), basics_.tall);
}

void HuntScene::pigAway(int i) {
  Pigs* pig = piglet(i);
  if (!pig) return;
  // Set before the hop starts; otherwise the next frame would send the piglet off again.
  pig->isAway = true;
  const eng::Vec2 target = pigPosition(i);
  pig->setFlippedX(target.x > pig->getPositionX());
  auto hop =
      eng::Sequence::create({eng::MoveTo::create(kHopSeconds, target), eng::CallFunc::create([this] { pigStatus(); })});
  hop->setTag(kHopAction);
  // The old hop is stopped first, or two moves would pull the piglet to different spots.
  pig->stopActionByTag(kHopAction);
  pig->runAction(hop);
}

// The first hop to finish frees all five, so a piglet still under way may be given a new target
// before it arrives.
void HuntScene::pigStatus() {
  for (int i = 1; i <= HuntDraw::kPiglets; ++i)
    if (Pigs* pig = piglet(i)) pig->isAway = false;
}

std::shared_ptr<eng::Sprite> HuntScene::sleepBubble() {
  char name[32];
  std::snprintf(name, sizeof name, "fukidashi%d.png", kSleepBubble);
  auto bubble = eng::Sprite::create(name);
  if (!bubble) return nullptr;
  // One pulse lasts three seconds, half growing to 1.2 and half shrinking to 0.8.
  bubble->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::ScaleTo::create(1.5f, 1.2f), eng::ScaleTo::create(1.5f, 0.8f)})));
  return bubble;
}

eng::Vec2 HuntScene::bubbleSpot(const Pigs& pig) { return {pig.getPositionX() - 25, pig.getPositionY() + 20}; }

void HuntScene::fukidasiDele(int i) { removeChildByTag(kBubbleTag + i); }

bool HuntScene::showPopup(std::shared_ptr<eng::Node> popup, int z, int tag, const char* kind) {
  // Registered before opening, so that this popup may stand over a hunt popup already shown.
  modals().allow(kind, {kPopupKind});
  return modals().open(
      {.kind = kind, .node = std::move(popup), .zOrder = z, .tag = tag, .back = eng::ModalLayer::Back::ToScene});
}

void HuntScene::playEffect(const char* name) const {
  if (basics_.soundOn) eng::Audio::shared().playEffect(name);
}
