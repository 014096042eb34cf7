/*
 * Plays a timed farewell on the scene's scheduler. start() keeps the breed and the callbacks,
 * places the pig's picture and queues three steps: the drive with its music after 1 second, the
 * popup after 3.5 and the end of the music after 10. The steps find the picture again by its tag
 * and read the members start() has set, so start() comes first and the object has to outlive the
 * queued calls. The popup's button runs the caller's onClose, and close() is what takes the popup
 * down.
 */
#include "shipment/ShipmentFarewell.h"

#include "engine/Engine.h"
#include "shell/PopupBuilder.h"
#include "shipment/BreedName.h"
#include "shipment/FarewellLines.h"
#include "shipment/PigByeLayer.h"
#include "shipment/ShipmentView.h"

namespace {

constexpr float kTruckDelay = 1.0f;
constexpr float kByePopDelay = 3.5f;
constexpr float kMusicEnd = 10.0f;
// The drive begins at 1.0 and lasts 3.0 seconds, so it ends at 4.0; the popup at 3.5 comes up
// during its last half second.
constexpr float kDriveTime = 3.0f;
constexpr float kDriveRise = 74;
constexpr float kPigAboveCentre = 40;

}  // namespace

void ShipmentFarewell::start(int bType, const std::string& breedName, std::function<void()> onShown,
                             std::function<void()> onClose) {
  bType_ = bType;
  breedName_ = breedName;
  onShown_ = std::move(onShown);
  onClose_ = std::move(onClose);
  char frame[32];
  std::snprintf(frame, sizeof frame, "pig%03d_7.png", bType_);
  if (auto picture = eng::Sprite::createWithSpriteFrameName(frame)) {
    picture->setPosition(160, view_.centreY + kPigAboveCentre);
    view_.scene.addChild(picture, 1, PigByeLayer::kPigTag);
  } else {
    eng::log("no picture %s", frame);
  }
  view_.scene.scheduleOnce([this](float) { truckMove(); }, kTruckDelay, "truckMove");
  view_.scene.scheduleOnce([this](float) { viewByePop(); }, kByePopDelay, "viewByePop");
  view_.scene.scheduleOnce([this](float) { stopBye2Music(); }, kMusicEnd, "stopBye2Music");
}

void ShipmentFarewell::close() {
  if (view_.soundOn) eng::Audio::shared().stopBackgroundMusic();
  view_.scene.modals().close(PigByeLayer::kFarewell);
}

void ShipmentFarewell::truckMove() {
  if (view_.soundOn) eng::Audio::shared().playBackgroundMusic("dona3.mp3", false);
  if (auto picture = view_.scene.getChildByTag(PigByeLayer::kPigTag)) {
    picture->runAction(
        eng::Spawn::create({eng::MoveBy::create(kDriveTime, {0, kDriveRise}), eng::ScaleTo::create(kDriveTime, 0.0f)}));
  }
}

void ShipmentFarewell::stopBye2Music() { eng::Audio::shared().stopBackgroundMusic(); }

void ShipmentFarewell::viewByePop() {
  const int index = eng::Random48::shared().pick(FarewellLines::kCount);
  PopupDescription description;
  description.frame = "popupB.png";
  description.centre = eng::Vec2(160, view_.centreY);
  const float h = PopupBuilder::frameSize(description).height;
  const bool split = BreedName::isSplit(breedName_);
  description.parts = {
      PopupDescription::Text{
          .text = BreedName::twoLines(breedName_), .size = split ? 16.0f : 20.0f, .offset = {0, h * 0.22f}, .tag = 1},
      PopupDescription::Text{.text = FarewellLines::shown(index, bType_, view_.japanese),
                             .size = 15,
                             .color = eng::colors::kRed,
                             .offset = {0, -h * 0.05f},
                             .tag = 2}};
  description.buttons = PopupDescription::Buttons::Close;
  description.buttonsOffset = {0, -h * 0.32f};
  description.buttonsZ = 1;
  description.buttonsTag = 3;
  // onClose_ is called without a test, so start() has to be given a callable one; onShown_ may be
  // empty.
  description.answer = [this](bool) { onClose_(); };
  if (auto popup = PopupBuilder::build(description))
    view_.scene.modals().open(
        {.kind = PigByeLayer::kFarewell, .node = popup, .zOrder = 10, .tag = PigByeLayer::kByePopTag});
  // Runs even when the popup could not be built, so what the caller hangs on it still happens.
  if (onShown_) onShown_();
}
