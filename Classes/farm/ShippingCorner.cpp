/*
 * Takes a pig from being dropped on the truck to the shipment scene. The choice is kept in isBye
 * on the pig's sprite rather than here, so each step finds the pig again by scanning the herd from
 * index 1. A yes stores the pig, plays the drive and then changes scene; a no, a refusal or a
 * failed dialog clears the flag.
 */
#include "farm/ShippingCorner.h"

#include "actors/Pigs.h"
#include "actors/Truck.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "farm/FarmModals.h"
#include "farm/GameLayer.h"
#include "farm/ShipDialog.h"
#include "store/SettingsKeys.h"

namespace {
constexpr float kTruckX = 250;
constexpr float kTruckTallY = 430;
constexpr float kTruckShortY = 386;
constexpr float kTruckWait = 2;
constexpr float kTruckDrive = 2;
constexpr float kTruckGoneX = 500;
}  // namespace

void ShippingCorner::showTruck() {
  auto truck = Truck::create();
  if (!truck) {
    eng::log("truck picture is missing");
    return;
  }
  truck->setPosition(kTruckX, farm_.isTall() ? kTruckTallY : kTruckShortY);
  farm_.addChild(truck, GameLayer::kTruckZ, GameLayer::kTruckTag);
}

void ShippingCorner::pigLetGo(int index, const eng::Rect& box) {
  const auto truck = farm_.getChildByTag(GameLayer::kTruckTag);
  // The modal check comes before the flag is set, so a drop while the question may not open leaves
  // the pig unchosen.
  if (!truck || !box.intersectsRect(truck->getBoundingBox()) || !farm_.modals().mayOpen(FarmModals::kShipping)) return;
  if (Pigs* pig = farm_.pigSprite(index)) pig->isBye = true;
  openShippingDialog();
}

void ShippingCorner::openShippingDialog() {
  const PigHerd& herd = farm_.herd();
  // Pig indexes start at 1, so 0 means none was found and the lookup below then gives nullptr.
  int chosen = 0;
  for (int index = 1; index <= herd.pigCount() && chosen == 0; ++index)
    if (const Pigs* sprite = farm_.pigSprite(index); sprite != nullptr && sprite->isBye) chosen = index;
  const FarmPig* pig = herd.pig(chosen);
  if (pig != nullptr && ShipDialog::refuses(pig->nType)) farm_.ErrPop(2);
  // The order of these tests matters: the dialog's arguments read through pig, and they are
  // evaluated only once it is known to be there and not refused. Whichever test fails, the chosen
  // pigs are put back.
  if (pig == nullptr || ShipDialog::refuses(pig->nType) ||
      !farm_.openPopup(
          FarmModals::kShipping,
          ShipDialog::create(pig->nType, pig->breed.name, farm_.japanese(), [this](bool yes) { pushBtn(yes); }),
          ShipDialog::kZOrder, ShipDialog::kTag))
    pigByeStatus(2);
}

void ShippingCorner::pushBtn(bool yes) {
  farm_.modals().close(FarmModals::kShipping);
  // Yes: the farm takes no touch while the chosen pig rides away (see onTouchBegan).
  pigByeStatus(yes ? 1 : 2);
  // The drive starts after the pig is stored, because its end replaces the scene.
  if (yes) truckMove();
}

void ShippingCorner::pigByeStatus(int answer) {
  const PigHerd& herd = farm_.herd();
  for (int index = 1; index <= herd.pigCount(); ++index) {
    Pigs* pig = farm_.pigSprite(index);
    const FarmPig* row = herd.pig(index);
    if (pig == nullptr || row == nullptr || !pig->isBye) continue;
    // Storing stops at the first chosen pig, the same one the dialog named, since both scans run
    // upwards. Putting back goes on through the whole herd.
    if (answer == 1) {
      Settings::set(SettingsKeys::pigNo_key, row->no);
      Settings::set(SettingsKeys::pigType_key, row->nType);
      eng::SettingsStore::shared().flush();
      return;
    }
    pig->isBye = false;
    pig->setScale(1);
    farm_.reorderChild(farm_.getChildByTag(index), 0);
  }
}

void ShippingCorner::truckMove() {
  auto truck = farm_.getChildByTag(GameLayer::kTruckTag);
  if (!truck) {
    // Without a truck there is nothing to animate, but the shipment must still follow the yes.
    changeScene();
    return;
  }
  if (farm_.isSoundOn()) eng::Audio::shared().playBackgroundMusic("Small_car_engine1.mp3", false);
  // Waits 2 seconds, drives 2 more at the same height, then changes scene: 4 seconds in all.
  truck->runAction(eng::Sequence::create({eng::DelayTime::create(kTruckWait),
                                          eng::MoveTo::create(kTruckDrive, {kTruckGoneX, truck->getPositionY()}),
                                          eng::CallFunc::create([this] { changeScene(); })}));
}

void ShippingCorner::changeScene() { SceneFlow::replaceWith(SceneKind::Shipment); }
