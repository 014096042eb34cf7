// Touch routing: pigs, food, droppings, the vaccine icon, grazing signs and the post box.
#include <cmath>

#include "actors/Pigs.h"
#include "engine/input/Touch.h"
#include "farm/GameLayer.h"

namespace {
constexpr float kTapDelay = 0.1f;
constexpr int kTapSlack = 10;

bool under(const eng::Node& node, eng::Vec2 at) { return node.getBoundingBox().containsPoint(at); }
}  // namespace

// The action runs 0.1 seconds later, which leaves onTouchMoved time to cancel it if the touch
// becomes a drag. The key is what cancelDelayedTaps uses to find it.
void GameLayer::runDelayedTap(const char* key, std::function<void()> action) {
  state_.tapPending = true;
  scheduleOnce([action = std::move(action)](float) { action(); }, kTapDelay, key);
}

void GameLayer::cancelDelayedTaps() {
  for (const char* key : {kGrazingTapKey, kStatusTapKey, kFoodTapKey}) unschedule(key);
}

// Returning false declines the touch. Otherwise it is offered to each handler in turn, and one
// touch may be taken up by several of them.
bool GameLayer::onTouchBegan(const eng::Touch& touch) {
  // A pig on its way to the truck: the farm is leaving, it takes no touch.
  if (anyPigChosen()) return false;
  const eng::Vec2 at = touch.getLocation();
  state_.touchStart = at;
  if (state_.tapPending) deleteStatusPop();
  if (!state_.farmPaused) vaccine_.touchVaccineBegan(at);
  touchPigsBegan(at);
  food_->touchFoodBegan(at);
  droppings_.touchUnchiBegan(at);
  if (!food_->eating() && !food_->anyClaimed() && touchesGrazingSign(at))
    runDelayedTap(kGrazingTapKey, [this, at] { grazingSignTapped(at); });
  postBoxTapped(at);
  return true;
}

void GameLayer::touchPigsBegan(eng::Vec2 at) {
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    Pigs* pig = pigSprite(index);
    if (pig == nullptr || !under(*pig, at)) continue;
    // Set even while the farm is paused. Until touchPigsEnded clears it, freePigSprite withholds
    // this pig from mood changes and steps.
    pig->isTouched = true;
    stopPigAway(index);
    // Where pigs overlap, each one under the finger is marked touched, but the first to schedule a
    // tap sets tapPending, so the lowest index gets the popup.
    if (state_.tapPending || state_.farmPaused) continue;
    // The index is captured instead of the sprite pointer, and looked up again, because the sprite
    // may be gone when the delay ends.
    runDelayedTap(kStatusTapKey, [this, index] {
      if (pigSprite(index) != nullptr) setStatusPop(index);
    });
  }
}

void GameLayer::onTouchMoved(const eng::Touch& touch) {
  const eng::Vec2 at = touch.getLocation();
  if (state_.tapPending) {
    // Movement is measured in whole units from the start of the touch: from x 100 to 110 is still
    // a tap, 111 cancels it.
    const int dx = std::abs(static_cast<int>(at.x) - static_cast<int>(state_.touchStart.x));
    const int dy = std::abs(static_cast<int>(at.y) - static_cast<int>(state_.touchStart.y));
    if (dx > kTapSlack || dy > kTapSlack) cancelDelayedTaps();
  }
  if (!state_.farmPaused) vaccine_.touchVaccineMoved(at);
  touchPigsMoved(at);
  food_->touchFoodMoved(at);
}

void GameLayer::touchPigsMoved(eng::Vec2 at) {
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    Pigs* pig = pigSprite(index);
    // The finger must still be inside the pig's box. Each move puts the pig's position at the
    // finger, so the box follows along.
    if (pig == nullptr || !pig->isTouched || pig->isEat || !under(*pig, at)) continue;
    if (!state_.farmPaused) pig->setPosition(at);
    state_.pigDragged = true;
    // This may replace the sprites or refresh the scene, so the pig pointer must not be used after
    // it; the loop fetches the next sprite afresh.
    if (items_.grazingField) grazingTransfer(index);
  }
}

void GameLayer::onTouchEnded(const eng::Touch& touch) {
  const eng::Vec2 at = touch.getLocation();
  touchPigsEnded();
  vaccine_.touchVaccineEnded();
  food_->touchFoodEnded(at);
  droppings_.touchUnchiEnded(at);
  state_.pigDragged = false;
}

// A cancelled touch ends like a normal one, otherwise the pigs would stay marked as touched and
// keep still.
void GameLayer::onTouchCancelled(const eng::Touch& touch) { onTouchEnded(touch); }

// Works in two passes: shipping and vaccine hear about each pig while the touched marks are still
// set, and only then are the marks cleared. The second pass looks the sprites up again instead of
// reusing pointers.
void GameLayer::touchPigsEnded() {
  for (int index = 1; index <= herd_->pigCount(); ++index) {
    const Pigs* pig = pigSprite(index);
    if (pig == nullptr) continue;
    const eng::Rect box = pig->getBoundingBox();
    shipping_.pigLetGo(index, box);
    vaccine_.pigLetGo(index, box);
  }
  for (int index = 1; index <= herd_->pigCount(); ++index)
    if (Pigs* pig = pigSprite(index)) pig->isTouched = false;
}
