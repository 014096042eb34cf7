// Food buttons, buying, placing and discarding food, and the eating sequence.
#include <cmath>
#include <cstdio>

#include "actors/Food.h"
#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "farm/FarmModals.h"
#include "farm/FoodShop.h"
#include "farm/GameLayer.h"
#include "shell/PopupBuilder.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {
constexpr float kButtonsAboveBottom = 55;
// A pig with a fullness of 0.7 or more leaves food alone; one at 0.69 still considers it.
constexpr double kHungry = 0.7;
constexpr float kHateSeconds = 1;
// Used both for the move and for the delay before pigEating(), so that the pig arrives just as the
// meal begins.
constexpr float kWalkToFood = 1;
constexpr float kEatSeconds = 1;
constexpr float kShowGainSeconds = 2;
constexpr float kBubbleFadeIn = 1;
constexpr float kFoodTargetShare = 0.2f;
constexpr int kRefusalBubble = 7;
constexpr int kEatMoveActionTag = 7002;
constexpr float kDescriptionShare = 0.86f;
const eng::Color3B kPriceRed{255, 0, 0};
const eng::Color3B kGrey{102, 102, 102};
const eng::Color3B kLightRed{255, 102, 102};

// Kind 2 with look 1 gives "ficon_02_1.png"; looks 1 and 2 are a button's two pictures.
std::string foodButtonName(int kind, int look) {
  char name[32];
  std::snprintf(name, sizeof name, "ficon_%02d_%d.png", kind, look);
  return name;
}

eng::Vec2 screenCentre() {
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  return {visible.width / 2, visible.height / 2};
}

PopupDescription::Text line(const std::string& text, float size, const eng::Color3B& color, eng::Vec2 offset) {
  return {.text = text, .size = size, .color = color, .offset = offset};
}
}  // namespace

// The scene may have changed by the time the action runs, so the callbacks below capture a pig's
// index and look its sprite up again.
void GameLayer::afterScene(float delay, std::function<void()> action) {
  runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create(std::move(action))}));
}

// --- Buttons and buying -----------------------------------------------------------

bool GameLayer::setFoodBtn() {
  auto row = eng::Menu::create();
  float height = 0;
  for (int kind = 1; kind <= FoodShop::kKinds; ++kind) {
    auto button = eng::MenuItemImage::create(foodButtonName(kind, 1), foodButtonName(kind, 2),
                                             [this, kind](eng::MenuItemImage*) { pushFoodBtn(kind); });
    if (!button) {
      eng::log("food button %d picture is missing", kind);
      return false;
    }
    height = button->getContentSize().height;
    row->addItem(button);
  }
  row->alignItemsHorizontallyWithPadding(0);
  // Lifts the row by half a button so that its lower edge sits at 55: a button height of 60 gives
  // y 85.
  row->setPosition(eng::Director::shared().getVisibleSize().width / 2, kButtonsAboveBottom + height / 2);
  addChild(row, kFoodButtonsZ, kFoodButtonsTag);
  return true;
}

void GameLayer::pushFoodBtn(int kind) {
  sound("click2.mp3");
  // Checked before the question opens, so the player is not asked about food that has no free
  // place.
  if (foodPlacesUsed() >= FoodShop::kPlaces) {
    ErrPop(FoodShop::kThreeFoodsOut);
    return;
  }
  setFoodPopupBtn(kind);
}

// Asks whether to buy a food of this kind. Nothing is charged here: only a yes leads on to
// buyFood(). Without a stored row for the kind, no popup is built and the tap ends with a log
// line.
void GameLayer::setFoodPopupBtn(int kind) {
  const std::optional<FoodKindRow> about = Util::getFoodAbout(kind);
  PopupDescription description;
  const eng::Size size = PopupBuilder::frameSize(description);
  // Offsets are shares of the frame's height, so the layout follows the picture: a share of 0.2 in
  // a frame 300 high is 60 up from the centre.
  const auto at = [&](float share) { return eng::Vec2(0, size.height * share); };
  const bool ja = japanese();
  if (about) {
    auto told = line(FoodShop::descriptionText(about->about, ja), 12, kGrey, at(0.0f));
    told.wrapWidth = size.width * kDescriptionShare;
    told.alignment = eng::TextAlignment::Left;
    description.parts = {PopupDescription::Picture{.name = Food::frameName(kind), .offset = at(0.33f)},
                         line(about->name, 20, eng::colors::kBlack, at(0.2f)),
                         line(FoodShop::priceText(about->price), 16, kPriceRed, at(0.12f)),
                         told,
                         line(FoodShop::costLine(about->price, ja), 16, kLightRed, at(-0.13f)),
                         line(FoodShop::question(ja), 20, eng::colors::kBlack, at(-0.22f))};
  }
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = at(-0.33f);
  description.buttonsZ = 1;
  description.answer = [this, kind](bool yes) { pushFoodPopupBtn(kind, yes); };
  auto popup = about ? PopupBuilder::build(description) : nullptr;
  if (!popup) {
    eng::log("food %d cannot be offered", kind);
    return;
  }
  openPopup(FarmModals::kFood, popup, kPopupZ, kFoodPopupTag);
}

void GameLayer::pushFoodPopupBtn(int kind, bool yes) {
  removeTutorialPointer(FarmTutorial::PointerEvent::FoodPopupAnswered);
  sound("click2.mp3");
  // Runs while the question is still open, so a refused purchase raises its error popup before the
  // question closes.
  if (yes) buyFood(kind);
  // Last: closing the popup releases the button whose press is running.
  modals().close(FarmModals::kFood);
}

// Reads the price again instead of taking the one shown in the popup. A refusal with error code 0
// ends silently; other codes open the error popup.
void GameLayer::buyFood(int kind) {
  const std::optional<FoodKindRow> about = Util::getFoodAbout(kind);
  if (!about) return;
  // The food starts at the screen centre, the point where showFoodGuide() makes its guide blink.
  const FoodShop::Purchase purchase = FoodShop::buy(kind, about->price, screenCentre());
  if (!purchase.bought) {
    if (purchase.errCode != 0) ErrPop(purchase.errCode);
    return;
  }
  setPoints(purchase.points);
  // Rebuilds from the stored rows, which gives the new food its sprite.
  initFoodSet();
  showFoodGuide();
  refreshBars();
  // The farm stays paused until touchFoodEnded() sees a finger lifted on a food.
  state_.farmPaused = true;
}

// --- Food on the ground -------------------------------------------------------------

Food* GameLayer::foodAt(int place) const { return dynamic_cast<Food*>(getChildByTag(place).get()); }

int GameLayer::foodPlacesUsed() const {
  int used = 0;
  for (int place = 0; place < FoodShop::kPlaces; ++place)
    if (foodAt(FoodShop::kFirstPlaceTag + place) != nullptr) ++used;
  return used;
}

void GameLayer::removeFoodSprites() {
  for (int place = 0; place < FoodShop::kPlaces; ++place) removeChildByTag(FoodShop::kFirstPlaceTag + place);
}

// Replaces every food sprite with one built from the stored rows. Places are tags given out in row
// order, so a food's place can change in a rebuild; its row number stays and is what meals_ and
// the discard question hold on to. Needs area_ to be set.
void GameLayer::initFoodSet() {
  removeFoodSprites();
  foodNos_.clear();
  int place = FoodShop::kFirstPlaceTag;
  for (const FoodRow& row : Util::getAllFoodPosiData()) {
    // Rows beyond the last place stay stored but get no sprite.
    if (place >= FoodShop::kFirstPlaceTag + FoodShop::kPlaces) {
      eng::log("food %d has no place on the farm", row.no);
      break;
    }
    foodNos_.push_back(row.no);
    auto food = Food::create(row.type);
    if (!food) {
      eng::log("food kind %d has no picture", row.type);
      // The place is used up even without a picture, so the tags may have gaps and loops over the
      // places must expect null.
      ++place;
      continue;
    }
    food->no = row.no;
    // A food being eaten keeps its claim through a rebuild.
    for (const auto& [index, meal] : meals_) {
      if (meal.foodNo != row.no) continue;
      food->pigTag = index;
      food->isEaten = true;
      food->isPut = true;
    }
    const eng::Vec2 shown = area_->foodShown(row.pos_x, row.pos_y);
    food->setPosition(shown);
    addChild(food, kFoodZ, place++);
    eng::log("%d - %d - %d - %d", row.no, row.type, static_cast<int>(shown.x), static_cast<int>(shown.y));
  }
}

void GameLayer::showFoodGuide() {
  // Clears an earlier guide, so that two never share the tag.
  removeFoodGuide();
  auto guide = eng::Sprite::create("fguid.png");
  if (!guide) return;
  guide->setPosition(screenCentre());
  guide->runAction(eng::RepeatForever::create(eng::Blink::create(1, 1)));
  addChild(guide, kGuideZ, kFoodGuideTag);
}

void GameLayer::removeFoodGuide() { removeChildByTag(kFoodGuideTag); }

void GameLayer::touchFoodBegan(eng::Vec2 at) {
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    if (food == nullptr || !food->getBoundingBox().containsPoint(at)) continue;
    // Marks the food as held by this touch. touchFoodMoved() moves only marked foods, and
    // touchFoodEnded() clears the mark.
    food->isMove = true;
    // A food not yet placed is being picked up, so its guide goes. A placed one gets the discard
    // question instead, unless another tap is pending, the farm is paused or a pig is eating it.
    if (!food->isPut) {
      removeFoodGuide();
      refreshBars();
    } else if (!state_.tapPending && !state_.farmPaused && !food->isEaten) {
      // Set before the delay starts, so a second tap within it cannot schedule another question.
      state_.tapPending = true;
      runDelayedTap("foodDialogTap", [this, place] { setFoodDeletePopupBtn(place); });
    }
    // Only the first food under the finger reacts when several overlap.
    return;
  }
}

void GameLayer::touchFoodMoved(eng::Vec2 at) {
  // A touch that has moved a pig does not also carry food.
  if (state_.pigDragged) return;
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    // The food follows only while the finger is inside its box and no pig has claimed it; a finger
    // that jumps out of the box leaves it behind.
    if (food != nullptr && food->isMove && food->pigTag == 0 && food->getBoundingBox().containsPoint(at))
      food->setPosition(at);
  }
}

void GameLayer::touchFoodEnded(eng::Vec2 at) {
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    if (food == nullptr) continue;
    // Lifting the finger on a food places it: pigs may now claim it, the pause ends and its
    // position is stored in whole numbers, 120.7 as 120. Lifted elsewhere, the finger leaves the
    // pause as it was.
    if (food->getBoundingBox().containsPoint(at)) {
      food->isPut = true;
      state_.farmPaused = false;
      Util::updateFoodPosiData(food->no, static_cast<int>(food->getPositionX()),
                               static_cast<int>(food->getPositionY()));
    }
    // Cleared for every food, including one the finger has slipped off.
    food->isMove = false;
  }
}

// --- Discarding -----------------------------------------------------------------------

void GameLayer::setFoodDeletePopupBtn(int place) {
  // Asked before anything is built, so a refused popup makes no sound either.
  if (!modals().mayOpen(FarmModals::kDiscard)) return;
  const Food* food = foodAt(place);
  if (food == nullptr) return;
  // The answer may come after a rebuild has changed the places, so the row number is kept and not
  // the place.
  const int foodNo = food->no;
  const std::optional<FoodKindRow> about = Util::getFoodAbout(food->getKind());
  PopupDescription description;
  // The frame must be chosen before it is measured, as the offsets below are shares of its size.
  description.frame = "popupB.png";
  const eng::Size size = PopupBuilder::frameSize(description);
  auto name = line(about ? about->name : "", 20, eng::colors::kBlack, {-size.width * 0.1f, size.height * 0.2f});
  // Anchored at its left edge, so names of different lengths start at the same x.
  name.anchor = {0, 0.5f};
  description.parts = {PopupDescription::Picture{.name = Food::frameName(food->getKind()),
                                                 .offset = {-size.width * 0.22f, size.height * 0.2f}},
                       name, line(FoodShop::discardQuestion(japanese()), 20, eng::colors::kBlack, {})};
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -size.height * 0.25f};
  description.buttonsZ = 1;
  description.answer = [this, foodNo](bool yes) { pushFoodDeletePopupBtn(foodNo, yes); };
  auto popup = PopupBuilder::build(description);
  if (!popup) return;
  sound("click2.mp3");
  openPopup(FarmModals::kDiscard, popup, kPopupZ, kFoodDiscardTag);
}

void GameLayer::pushFoodDeletePopupBtn(int foodNo, bool yes) {
  sound("click2.mp3");
  // Both answers end the pending tap, or placed foods would not react to the next one.
  state_.tapPending = false;
  if (yes) {
    // By the food's own row number: places may have gaps after a meal.
    removeFoodSprites();
    // The row has to be gone before initFoodSet() reads the rows, or the food would come back.
    Util::deleFoodPosiData(foodNo);
    initFoodSet();
  }
  modals().close(FarmModals::kDiscard);
}

// --- Claiming and eating ------------------------------------------------------------

void GameLayer::pigSearchFood(int index) {
  Pigs* pig = pigSprite(index);
  // A pig that is already eating or walking to a new point looks for nothing.
  if (pig == nullptr || pig->isEat || pig->isAway) return;
  // The box is built from the unscaled content size, centred on the pig's position.
  const eng::Size half(pig->getContentSize().width / 2, pig->getContentSize().height / 2);
  const eng::Rect box(pig->getPositionX() - half.width, pig->getPositionY() - half.height, half.width * 2,
                      half.height * 2);
  // Filled at the first free food the pig touches and reused for the rest, so a pig near no food
  // costs the herd no query in this per-frame search.
  std::optional<double> fullness;
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    // pigTag 0 means unclaimed, which works because pig indices start at 1. The claim keeps two
    // pigs off one food.
    if (food == nullptr || !food->isPut || food->pigTag != 0 || !food->getBoundingBox().intersectsRect(box)) continue;
    if (!fullness) fullness = herd_->eatWantIndex(index);
    // Fullness is the same for every food, so there is no point in trying the others.
    if (*fullness >= kHungry) return;
    if (herd_->acceptsFood(index, food->getKind())) {
      // Claimed before the meal starts, since pigEatStart() gives the food back through this tag
      // if it cannot go on.
      food->pigTag = index;
      food->isEaten = true;
      pigEatStart(index, place);
      return;
    }
    // isHate keeps the refusal from restarting on every frame while the pig stands on the food.
    // The loop goes on, so a second food in reach can still be accepted.
    if (!pig->isHate) pigHateFood(index);
  }
}

void GameLayer::pigHateFood(int index) {
  Pigs* pig = pigSprite(index);
  if (pig == nullptr) return;
  pig->isHate = true;
  // Remembered for the callback, so that only a bubble put up by this refusal is removed and
  // another one is left alone.
  const bool showBubble = !getChildByTag(index + kBubbleTagOffset);
  if (showBubble) fukidasiView(index, kRefusalBubble);
  afterScene(kHateSeconds, [this, index, showBubble] {
    if (Pigs* later = pigSprite(index)) later->isHate = false;
    if (showBubble) pigHateFoodDele(index);
  });
}

void GameLayer::pigHateFoodDele(int index) { fukidasiDele(index); }

// Finds the food by the row number noted in the meal, because a rebuild may have moved it to
// another place. Null when the pig has no meal or the food's sprite is gone.
Food* GameLayer::foodEatenBy(int index) const {
  const auto meal = meals_.find(index);
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    if (food != nullptr && meal != meals_.end() && food->no == meal->second.foodNo) return food;
  }
  return nullptr;
}

// Undoes a claim: the pig's foods become free for others and its meal is forgotten. Does no harm
// when there is nothing to release.
void GameLayer::releaseFoodsOf(int index) {
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    if (Food* food = foodAt(place); food != nullptr && food->pigTag == index) {
      food->pigTag = 0;
      food->isEaten = false;
    }
  }
  meals_.erase(index);
}

// First step of a meal, followed by pigEating(), pigEatEnd() and pigEatEndFinal(), each started by
// a delay in the one before. The entry in meals_ links them and is looked up again at each step
// that needs it.
void GameLayer::pigEatStart(int index, int place) {
  Pigs* pig = pigSprite(index);
  Food* food = foodAt(place);
  if (pig == nullptr || food == nullptr) {
    releaseFoodsOf(index);
    return;
  }
  meals_[index] = FoodMeal{food->no, food->getKind(), false};
  pig->isEat = true;
  // These flags would work against the meal: updatePig() skips a held pig and puts one with isBye
  // on the truck.
  pig->isTouched = false;
  pig->isAway = false;
  pig->isBye = false;
  if (pig->isSleep) {
    pig->isSleep = false;
    pig->changePigImage(2, index, lookOf(index));
    fukidasiDele(index);
  }
  if (pig->isStop) {
    pig->isStop = false;
    pig->changePigImage(4, index, lookOf(index));
  }
  // Aims below the food by a fifth of the pig's height: 12.8 lower for a height of 64.
  const eng::Vec2 target(food->getPositionX(), food->getPositionY() - kFoodTargetShare * area_->pigHeight);
  const float across = std::abs(food->getPositionX() - pig->getPositionX());
  const float upDown = std::abs(food->getPositionY() - pig->getPositionY());
  // The larger distance decides how the pig turns, and a tie counts as sideways: 40 across and 30
  // up only flips the picture.
  if (across >= upDown) {
    pig->setFlippedX(food->getPositionX() > pig->getPositionX());
  } else if (food->getPositionY() > pig->getPositionY()) {
    pig->changePigImage(5, index, lookOf(index));
    // Picture change 5 has already been made, so pigEating() must not make it again.
    meals_[index].eatAnimationRunning = true;
  } else {
    pig->changePigImage(3, index, lookOf(index));
    // Makes pigEating() switch to picture change 4 before the eating picture.
    pig->isStop = true;
  }
  pig->stopActionByTag(kEatMoveActionTag);
  auto walk = eng::MoveTo::create(kWalkToFood, target);
  walk->setTag(kEatMoveActionTag);
  pig->runAction(walk);
  state_.eating = true;
  refreshBars();
  afterScene(kWalkToFood, [this, index] { pigEating(index); });
}

void GameLayer::pigEating(int index) {
  Pigs* pig = pigSprite(index);
  const auto meal = meals_.find(index);
  // The age check rebuilt the pig on its way: the food is free again.
  if (pig == nullptr || !pig->isEat || meal == meals_.end()) {
    releaseFoodsOf(index);
    state_.eating = false;
    refreshBars();
    return;
  }
  if (isSoundOn()) eng::Audio::shared().playBackgroundMusic("eating2.mp3", false);
  // Set when the pig came down to its food; the standing picture has to end before eating starts.
  if (pig->isStop) {
    pig->isStop = false;
    pig->changePigImage(4, index, lookOf(index));
  }
  if (!meal->second.eatAnimationRunning) pig->changePigImage(5, index, lookOf(index));
  meal->second.eatAnimationRunning = false;
  if (Food* food = foodEatenBy(index)) reorderChild(getChildByTag(food->getTag()), kFoodZ);
  if (const auto gain = herd_->pigEating(index, meal->second.kind)) {
    fukidasiView(index, gain->bubble);
    // Put up invisible now; pigEatEnd() fades it in when the eating is over.
    if (auto bubble = getChildByTag(index + kBubbleTagOffset)) bubble->setOpacity(0);
  }
  afterScene(kEatSeconds, [this, index] { pigEatEnd(index); });
}

void GameLayer::pigEatEnd(int index) {
  if (isSoundOn()) eng::Audio::shared().stopBackgroundMusic();
  const auto meal = meals_.find(index);
  // The meal may have been released in the meantime; then nothing is stored and no further step
  // follows.
  if (meal == meals_.end()) return;
  if (Pigs* pig = pigSprite(index)) {
    pig->isEat = false;
    pig->changePigImage(6, index, lookOf(index));
    pig->changePigImage(3, index, lookOf(index));
    pig->isStop = true;
  }
  if (auto bubble = getChildByTag(index + kBubbleTagOffset)) bubble->runAction(eng::FadeIn::create(kBubbleFadeIn));
  if (Food* food = foodEatenBy(index)) removeChildByTag(food->getTag());
  // Collected again from the sprites left, after the eaten food's sprite has been removed, so its
  // number drops out.
  foodNos_.clear();
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place)
    if (const Food* food = foodAt(place)) foodNos_.push_back(food->no);
  // Reads from the meal entry, so it has to come before the erase that ends the iterator's life.
  herd_->pigEatEnd(index, meal->second.kind, meal->second.foodNo);
  meals_.erase(meal);
  if (Settings::get(SettingsKeys::tutorial_step) == 4) tutorialView(4);
  // Leaves the bubble up for 2 s. With 1 s of walking and 1 s of eating, the whole meal takes
  // about 4 s.
  afterScene(kShowGainSeconds, [this, index] { pigEatEndFinal(index); });
}

void GameLayer::pigEatEndFinal(int index) {
  if (Pigs* pig = pigSprite(index)) {
    pig->changePigImage(6, index, lookOf(index));
    // Ends the standing that pigEatEnd() began, and the bubble goes with it.
    pig->isStop = false;
  }
  state_.eating = false;
  fukidasiDele(index);
  refreshBars();
}
