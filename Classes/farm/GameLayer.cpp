/*
 * Builds the farm scene from stored items, settings and pigs, then keeps it alive with a per-frame
 * update and two slower timers. init() depends on its order: readItems() makes the herd that later
 * steps dereference, and createPigs() fixes area_, which the frame code uses without a check. A
 * pig's sprite carries the pig's list index as its tag, so sprites are looked up afresh by number
 * instead of being stored. Each frame moves every pig in turn: held pigs stay put, pigs chosen for
 * shipping follow the truck, and the others push neighbours, look for food and are clamped into
 * the pen.
 */
#include "farm/GameLayer.h"

#include <cstdio>
#include <tuple>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "farm/FarmModals.h"
#include "farm/FarmPoints.h"
#include "farm/LoginDate.h"
#include "shell/MenuBar.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {
constexpr float kTruckSeatX = -18;
constexpr float kTruckSeatY = 5;
constexpr float kTruckSeatScale = 0.4f;
constexpr float kAwaySeconds = 2;
// Marks the walk, so that it can be stopped without ending the pig's other actions.
constexpr int kAwayActionTag = 7001;
// Part of a pig's width that an overlapped neighbour is moved per frame: 6.4 for a width of 64.
constexpr float kBumpShare = 0.1f;
constexpr float kAgeCheckSeconds = 60;
constexpr float kBehaviourSeconds = 0.5f;
// Used for the bounds only when no pig sprite could be made at all.
constexpr float kNominalPigSize = 64;
constexpr int kFieldGround = 3;

// Fills one number into a picture name: "ground%02d.png" with 3 gives "ground03.png". Results are
// cut at 63 characters.
std::string numbered(const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}
}  // namespace

std::shared_ptr<GameLayer> GameLayer::create() {
  auto scene = std::make_shared<GameLayer>();
  return scene->init() ? scene : nullptr;
}

GameLayer::~GameLayer() = default;

bool GameLayer::init() {
  // Seeds the generator, copies the sound flag, checks the height, turns touches
  // and the back key on, and puts up the background and the menu bar.
  if (!initMainScene(SceneKind::Farm, "bg_main.png")) return false;
  // Has to come first, because herd_ is null until this call has run.
  readItems();
  state_.hourPassed = herd_->checkHour();
  secondsAway_ = Util::pastTimeCheck(Settings::get(SettingsKeys::login_time));
  readSettings();
  herd_->initStatusSet();
  if (!showGround()) return false;
  showPointsLabel();
  if (!food_->setFoodBtn()) return false;
  // Both menus are looked up by tag, so this has to follow the calls that put them up.
  FarmModals::configure(modals(), getChildByTag<eng::Menu>(kFoodButtonsTag), getChildByTag<eng::Menu>(MenuBar::kTag));
  // A pig that grew up while the farm was closed comes before the entry's steps.
  if (const auto grown = herd_->shipmentTutorialPig()) shipmentTutorial(*grown);
  tutorialEntry();
  // Droppings for the time away are made only if an hour has passed and the tutorial does not hold
  // them back.
  createPigs(state_.hourPassed && !tutorial_.unchiSuppressed());
  shipping_.showTruck();
  droppings_.initUnchiSet();
  food_->initFoodSet();
  sicknessDraws();
  showStartPopups();
  if (state_.hourPassed) itemCheck();
  startTimers();
  return true;
}

void GameLayer::readItems() {
  items_ = FarmItems::fromRows(Util::getItemAllData());
  fenceKind_ = items_.fenceKind;
  herd_ = std::make_unique<PigHerd>(items_.conditions);
  // The food corner is built on this very herd object, so the herd must exist before it.
  food_.emplace(*this, *herd_);
  droppings_.showCleaners();
  vaccine_.showVaccineIcon();
  showItemDecorations();
}

void GameLayer::readSettings() {
  LoginDate::apply(Util::nowDateStr());
  Settings::set(SettingsKeys::version_key, SettingsKeys::kMasterDataVersion);
  eng::SettingsStore::shared().flush();
  points_ = FarmPoints::read();
  showNoticeButtons();
}

bool GameLayer::showGround() {
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  const eng::Vec2 centre(visible.width / 2, visible.height / 2);
  auto ground = eng::Sprite::create(numbered("ground%02d.png", items_.groundKind));
  auto back = eng::Sprite::create(numbered("fence_%02d_1.png", fenceKind_));
  auto front = eng::Sprite::create(numbered("fence_%02d_2.png", fenceKind_));
  // All three pictures are checked before the first is added, so a failure leaves no half-built
  // pen.
  if (!ground || !back || !front) {
    eng::log("farm ground or fence pictures are missing");
    return false;
  }
  // The fences enclose the pigs in drawing order: back fence at -80, a new pig at 0, front fence
  // at 50.
  for (const auto& [sprite, z, tag] :
       {std::tuple{ground, kGroundZ, kGroundTag}, std::tuple{back, kFenceBackZ, kFenceBackTag},
        std::tuple{front, kFenceFrontZ, kFenceFrontTag}}) {
    sprite->setPosition(centre);
    addChild(sprite, z, tag);
  }
  return true;
}

// Returns null when the index has no pig or its look has no picture. The scene goes on without
// that sprite, so callers must test the result.
std::shared_ptr<Pigs> GameLayer::addPigSprite(int index, std::optional<eng::Vec2> at) {
  const FarmPig* pig = herd_->pig(index);
  if (pig == nullptr) return nullptr;
  auto sprite = Pigs::create(pig->nType);
  if (!sprite) {
    eng::log("no pictures for pig look %d", pig->nType);
    return nullptr;
  }
  // A new start point is drawn after the sprite reseeded the generator.
  sprite->setPosition(at ? *at : pigPosition(index));
  // updatePig() shows the sprite on the next frame, in the same pass that clamps it into the pen,
  // so a start point outside the pen is not drawn.
  sprite->setVisible(false);
  // The tag is what pigSprite() searches by; it must stay equal to the pig's index.
  addChild(sprite, 0, index);
  sprite->changePigImage(0, index, pig->nType);
  return sprite;
}

void GameLayer::createPigs(bool catchUp) {
  for (const FarmPig& pig : herd_->pigs()) {
    const auto sprite = addPigSprite(pig.index, std::nullopt);
    // The first sprite that could be made sets the pen's measures for all pigs; later sprites do
    // not change them.
    if (sprite && !area_) {
      const eng::Rect box = sprite->getBoundingBox();
      area_ = FarmArea::fromPigSize(box.size.width, box.size.height, isTall());
    }
    if (!area_) continue;
    if (catchUp) droppings_.pigPastMakeUnchi(pig.no, secondsAway_);
  }
  // From here on area_ is set even if no sprite could be made.
  if (!area_) area_ = FarmArea::fromPigSize(kNominalPigSize, kNominalPigSize, isTall());
}

void GameLayer::sicknessDraws() {
  if (state_.hourPassed) herd_->hourlySickness();
}

void GameLayer::startTimers() {
  schedule([this](float) { pigAgeCheck(); }, kAgeCheckSeconds, "pigAgeCheck");
  // The pause flag is read anew at each tick, so pausing takes effect without rescheduling.
  schedule([this](float) { herd_->pigUpdate(*this, state_.farmPaused); }, kBehaviourSeconds, "pigUpdate");
  scheduleUpdate();
}

bool GameLayer::anyPigChosen() const {
  for (int index = 1; index <= herd_->pigCount(); ++index)
    if (const Pigs* pig = pigSprite(index); pig != nullptr && pig->isBye) return true;
  return false;
}

// The herd is told whether a pig is chosen for shipping and answers whether the scene must follow.
// On false nothing here is touched; on true the sprites are replaced before the tutorial or item
// check runs.
void GameLayer::pigAgeCheck() {
  if (!herd_->pigAgeCheck(anyPigChosen(), [this] { itemCheck(); })) return;
  state_.hourPassed = herd_->hourPassed();
  rebuildPigSprites();
  if (const auto grown = herd_->shipmentTutorialPig()) shipmentTutorial(*grown);
  itemCheck();
}

void GameLayer::releaseHeldPigs() {
  for (int index = 1; index <= herd_->pigCount(); ++index)
    if (Pigs* pig = pigSprite(index)) pig->isTouched = false;
}

void GameLayer::forgetTouch() {
  releaseHeldPigs();
  // A pig moved in the lost touch would keep the next finger from carrying a food.
  state_.pigDragged = false;
  food_->letGo();
}

void GameLayer::rebuildPigSprites() {
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    const Pigs* old = pigSprite(index);
    // Read the position before removing the sprite: the scene owns it, and `old` must not be used
    // afterwards.
    const eng::Vec2 at = old != nullptr ? old->getPosition() : pigPosition(index);
    removeChildByTag(index);
    fukidasiDele(index);
    addPigSprite(index, at);
  }
  // Sprites of pigs that have left the list since.
  for (int index = herd_->pigCount() + 1; pigSprite(index) != nullptr; ++index) {
    // With five sprites and three pigs left, this removes 4 and 5 and ends at 6, where no sprite
    // is found.
    removeChildByTag(index);
    fukidasiDele(index);
  }
}

// Null for an index below 1, for an unused tag and for a node that is not a pig. The pointer
// belongs to the scene, so don't keep it across a rebuild or a delay.
Pigs* GameLayer::pigSprite(int index) const {
  if (index < 1) return nullptr;
  return dynamic_cast<Pigs*>(getChildByTag(index).get());
}

void GameLayer::update(float) {
  for (int index = 1; index <= herd_->pigCount(); ++index) updatePig(index);
  // The cleaning pig's tag lies outside the herd's indices, so it pushes the herd's pigs but is
  // not pushed itself.
  if (auto cleaner = getChildByTag(kCleaningPigTag); cleaner && items_.cleaningPigPresent)
    pigNotBump(kCleaningPigTag, *cleaner);
  droppings_.sendCleaners();
  if (!Settings::get(SettingsKeys::unchi_tutorial) && droppings_.anyUnchiShown())
    tutorialView(FarmTutorial::kDroppingsStep);
}

void GameLayer::updatePig(int index) {
  Pigs* pig = pigSprite(index);
  if (pig == nullptr) return;
  if (!pig->isVisible()) pig->setVisible(true);
  if (pig->isTouched) return;
  if (pig->isBye) {
    if (auto truck = getChildByTag(kTruckTag)) {
      pig->setPosition(truck->getPosition() + eng::Vec2(kTruckSeatX, kTruckSeatY));
      pig->setScale(kTruckSeatScale);
      // One below the truck, so the pig is drawn behind it. Reordering is skipped once the layer
      // is right.
      if (pig->getLocalZOrder() != kTruckZ - 1) reorderChild(getChildByTag(index), kTruckZ - 1);
    }
    return;
  }
  pigNotBump(index, *pig);
  food_->pigSearchFood(index);
  // Clamping comes after the pushing. A pig pushed out by a later one, say pig 1 by pig 2, is
  // brought back on the next frame.
  pig->setPosition(area_->clamp(pig->getPosition()));
  if (items_.groundKind != kFieldGround) pigLayerAdjust(index);
}

eng::Vec2 GameLayer::pigPosition(int index) {
  eng::Random48& random = eng::Random48::shared();
  // Two separate statements fix which draw is X and which is Y; as call arguments their order
  // would be unspecified.
  const int drawX = random.pick(10);
  const int drawY = random.pick(10);
  return FarmArea::startPoint(index, drawX, drawY);
}

// Moves the others, never `pig` itself, and only sideways.
void GameLayer::pigNotBump(int index, eng::Node& pig) {
  const eng::Rect box = pig.getBoundingBox();
  const float push = kBumpShare * area_->pigWidth;
  for (int other = 1; other <= herd_->pigCount(); ++other) {
    if (other == index) continue;
    Pigs* neighbour = pigSprite(other);
    // A held pig is not pushed out from under the finger.
    if (neighbour == nullptr || neighbour->isTouched || !neighbour->getBoundingBox().intersectsRect(box)) continue;
    // With a push of 6.4 and this pig at x 100, a neighbour at 90 goes to 83.6 and one at 110 to
    // 116.4. At equal x the neighbour goes right.
    const float away = neighbour->getPositionX() < pig.getPositionX() ? -push : push;
    neighbour->setPositionX(neighbour->getPositionX() + away);
  }
}

void GameLayer::pigAway(int index) {
  Pigs* pig = pigSprite(index);
  if (pig == nullptr) return;
  const eng::Vec2 target = pigPosition(index);
  pig->setFlippedX(target.x > pig->getPositionX());
  // The index is captured instead of the sprite, because a rebuild may replace the sprite during
  // the walk.
  auto move = eng::Sequence::create({eng::MoveTo::create(kAwaySeconds, target), eng::CallFunc::create([this, index] {
                                       if (Pigs* arrived = pigSprite(index)) arrived->isAway = false;
                                     })});
  move->setTag(kAwayActionTag);
  // Ends an earlier walk first, or two moves would pull the pig to different targets.
  pig->stopActionByTag(kAwayActionTag);
  pig->runAction(move);
}

// A held pig stops where the finger took it; it may set off again after release.
void GameLayer::stopPigAway(int index) {
  Pigs* pig = pigSprite(index);
  if (pig == nullptr || !pig->isAway) return;
  pig->stopActionByTag(kAwayActionTag);
  // Stopping the walk also drops its closing callback, so the flag has to be cleared by hand.
  pig->isAway = false;
}

void GameLayer::pigLayerAdjust(int index) {
  Pigs* pig = pigSprite(index);
  if (pig == nullptr) return;
  const int layer = FarmArea::pigLayer(pig->getPositionY());
  // Reorders only when the layer changed, as this runs every frame.
  if (pig->getLocalZOrder() != layer) reorderChild(getChildByTag(index), layer);
}

void GameLayer::afterScene(float delay, std::function<void()> action) {
  runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create(std::move(action))}));
}

void GameLayer::refreshScene() { SceneFlow::replaceWith(SceneKind::Farm); }

void GameLayer::beforeMenuLeave() {
  if (isSoundOn()) eng::Audio::shared().stopBackgroundMusic();
}

void GameLayer::sound(const char* effect) const {
  if (isSoundOn()) eng::Audio::shared().playEffect(effect);
}

bool GameLayer::japanese() const { return Util::isJapanese(eng::Application::shared().getCurrentLanguage()); }
