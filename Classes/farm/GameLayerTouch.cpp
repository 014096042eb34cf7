// Touch routing and the truck's departure.
#include <cmath>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "farm/FarmModals.h"
#include "farm/GameLayer.h"
#include "store/SettingsKeys.h"

namespace {
constexpr float kTapDelay = 0.1f;
constexpr int kTapSlack = 10;
constexpr float kTruckWait = 2;
constexpr float kTruckDrive = 2;
constexpr float kTruckGoneX = 500;
constexpr float kVaccineHomeX = 20;
constexpr float kVaccineTallY = 504;
constexpr float kVaccineShortY = 416;

bool under(const eng::Node& node, eng::Vec2 at) { return node.getBoundingBox().containsPoint(at); }
}  // namespace

void GameLayer::runDelayedTap(const char* key, std::function<void()> action) {
  state_.tapPending = true;
  scheduleOnce([action = std::move(action)](float) { action(); }, kTapDelay, key);
}

void GameLayer::cancelDelayedTaps() {
  for (const char* key : {kGrazingTapKey, kStatusTapKey, kFoodTapKey}) unschedule(key);
}

bool GameLayer::onTouchBegan(const eng::Touch& touch) {
  // A pig on its way to the truck: the farm is leaving, it takes no touch.
  if (anyPigChosen()) return false;
  const eng::Vec2 at = touch.getLocation();
  state_.touchStart = at;
  if (state_.tapPending) deleteStatusPop();
  if (!state_.farmPaused) touchVaccineBegan(at);
  touchPigsBegan(at);
  food_->touchFoodBegan(at);
  droppings_.touchUnchiBegan(at);
  if (!food_->eating() && !food_->anyClaimed() && touchesGrazingSign(at))
    runDelayedTap(kGrazingTapKey, [this, at] { grazingSignTapped(at); });
  postBoxTapped(at);
  return true;
}

void GameLayer::touchVaccineBegan(eng::Vec2 at) {
  auto icon = std::dynamic_pointer_cast<eng::Sprite>(getChildByTag(kVaccineIconTag));
  if (!icon) return;
  if (under(*icon, at)) {
    icon->setSpriteFrame("itemicon03.png");
    removeTutorialPointer(FarmTutorial::PointerEvent::VaccineTouched);
  }
  vaccineReturn_ = true;
}

void GameLayer::touchPigsBegan(eng::Vec2 at) {
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    Pigs* pig = pigSprite(index);
    if (pig == nullptr || !under(*pig, at)) continue;
    pig->isTouched = true;
    stopPigAway(index);
    if (state_.tapPending || state_.farmPaused) continue;
    runDelayedTap(kStatusTapKey, [this, index] {
      if (pigSprite(index) != nullptr) setStatusPop(index);
    });
  }
}

void GameLayer::onTouchMoved(const eng::Touch& touch) {
  const eng::Vec2 at = touch.getLocation();
  if (state_.tapPending) {
    const int dx = std::abs(static_cast<int>(at.x) - static_cast<int>(state_.touchStart.x));
    const int dy = std::abs(static_cast<int>(at.y) - static_cast<int>(state_.touchStart.y));
    if (dx > kTapSlack || dy > kTapSlack) cancelDelayedTaps();
  }
  if (!state_.farmPaused) {
    if (auto icon = getChildByTag(kVaccineIconTag); icon && under(*icon, at)) icon->setPosition(at);
  }
  touchPigsMoved(at);
  food_->touchFoodMoved(at);
}

void GameLayer::touchPigsMoved(eng::Vec2 at) {
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    Pigs* pig = pigSprite(index);
    if (pig == nullptr || !pig->isTouched || pig->isEat || !under(*pig, at)) continue;
    if (!state_.farmPaused) pig->setPosition(at);
    state_.pigDragged = true;
    if (items_.grazingField) grazingTransfer(index);
  }
}

void GameLayer::onTouchEnded(const eng::Touch& touch) {
  const eng::Vec2 at = touch.getLocation();
  touchPigsEnded();
  if (vaccineReturn_) returnVaccineIcon();
  food_->touchFoodEnded(at);
  droppings_.touchUnchiEnded(at);
  state_.pigDragged = false;
}

void GameLayer::onTouchCancelled(const eng::Touch& touch) { onTouchEnded(touch); }

void GameLayer::touchPigsEnded() {
  const auto truck = getChildByTag(kTruckTag);
  const auto icon = getChildByTag(kVaccineIconTag);
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    Pigs* pig = pigSprite(index);
    if (pig == nullptr) continue;
    const eng::Rect box = pig->getBoundingBox();
    if (truck && box.intersectsRect(truck->getBoundingBox()) && modals().mayOpen(FarmModals::kShipping)) {
      pig->isBye = true;
      openShippingDialog(index);
    }
    if (icon && box.intersectsRect(icon->getBoundingBox()) && modals().mayOpen(FarmModals::kVaccinating))
      openVaccinatingDialog(index);
  }
  for (int index = 1; index <= herd_->pigCount(); ++index)
    if (Pigs* pig = pigSprite(index)) pig->isTouched = false;
}

void GameLayer::returnVaccineIcon() {
  vaccineReturn_ = false;
  auto icon = std::dynamic_pointer_cast<eng::Sprite>(getChildByTag(kVaccineIconTag));
  if (!icon) return;
  icon->setPosition(kVaccineHomeX, isTall() ? kVaccineTallY : kVaccineShortY);
  icon->setSpriteFrame("itemicon01_1.png");
}

void GameLayer::pigByeStatus(int answer) {
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    Pigs* pig = pigSprite(index);
    const FarmPig* row = herd_->pig(index);
    if (pig == nullptr || row == nullptr || !pig->isBye) continue;
    if (answer == 1) {
      Settings::set(SettingsKeys::pigNo_key, row->no);
      Settings::set(SettingsKeys::pigType_key, row->nType);
      eng::SettingsStore::shared().flush();
      return;
    }
    pig->isBye = false;
    pig->setScale(1);
    reorderChild(getChildByTag(index), 0);
  }
}

void GameLayer::truckMove() {
  auto truck = getChildByTag(kTruckTag);
  if (!truck) {
    changeScene();
    return;
  }
  if (isSoundOn()) eng::Audio::shared().playBackgroundMusic("Small_car_engine1.mp3", false);
  truck->runAction(eng::Sequence::create({eng::DelayTime::create(kTruckWait),
                                          eng::MoveTo::create(kTruckDrive, {kTruckGoneX, truck->getPositionY()}),
                                          eng::CallFunc::create([this] { changeScene(); })}));
}

void GameLayer::showVaccineIcon() {
  if (!items_.hasVaccine) return;
  auto icon = eng::Sprite::create("itemicon01_1.png");
  if (!icon) return;
  icon->setPosition(kVaccineHomeX, isTall() ? kVaccineTallY : kVaccineShortY);
  addChild(icon, kGuideZ - 1, kVaccineIconTag);
}
