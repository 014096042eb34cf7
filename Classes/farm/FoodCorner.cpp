/*
 * Runs a food from its button to the end of the meal. A yes in the purchase popup stores a food
 * row, and initFoodSet builds the sprites from the stored rows, tagged by place from
 * kFirstPlaceTag. The touch methods then drag the sprite and store where it was dropped.
 * pigSearchFood claims a placed food for a hungry pig, and the claim starts a chain of timed
 * callbacks: pigEatStart, pigEating, pigEatEnd, pigEatEndFinal. Callbacks look sprites up again by
 * index or tag, and meals_ carries the food's row number between them, because sprites can be
 * replaced in between.
 */
#include "farm/FoodCorner.h"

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
#include "farm/PigMeals.h"
#include "shell/MenuBar.h"
#include "shell/PopupBuilder.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {
constexpr float kButtonsAboveBottom = 55;
// A pig at or above this fullness ignores food. FullnessMeter switches to its third picture at the
// same 0.7, so the two limits belong together.
constexpr double kHungry = 0.7;
constexpr float kHateSeconds = 1;
// Both the length of the walk and the delay before pigEating, so the pig has arrived when it
// starts to eat.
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

// --- Buttons and buying -----------------------------------------------------------

bool FoodCorner::setFoodBtn() {
  auto row = eng::Menu::create();
  float height = 0;
  for (int kind = 1; kind <= FoodShop::kKinds; ++kind) {
    auto button = eng::MenuItemImage::create(foodButtonName(kind, 1), foodButtonName(kind, 2),
                                             [this, kind](eng::MenuItemImage*) { pushFoodBtn(kind); });
    // Returning here leaves the farm without any button row, since the row is added only after
    // every kind has its button.
    if (!button) {
      eng::log("food button %d picture is missing", kind);
      return false;
    }
    height = button->getContentSize().height;
    row->addItem(button);
  }
  row->alignItemsHorizontallyWithPadding(0);
  // Half the button height is added because the position is the row's centre: a height of 40 gives
  // y = 75, which puts the lower edge at 55.
  row->setPosition(eng::Director::shared().getVisibleSize().width / 2, kButtonsAboveBottom + height / 2);
  farm_.addChild(row, GameLayer::kFoodButtonsZ, GameLayer::kFoodButtonsTag);
  return true;
}

void FoodCorner::pushFoodBtn(int kind) {
  farm_.sound("click2.mp3");
  // Counts the sprites on the farm, not the stored rows, so a place emptied by a meal can be
  // bought into again.
  if (foodPlacesUsed() >= FoodShop::kPlaces) {
    farm_.ErrPop(FoodShop::kThreeFoodsOut);
    return;
  }
  setFoodPopupBtn(kind);
}

void FoodCorner::setFoodPopupBtn(int kind) {
  const std::optional<FoodKindRow> about = Util::getFoodAbout(kind);
  PopupDescription description;
  const eng::Size size = PopupBuilder::frameSize(description);
  // Offsets are shares of the popup's height, so the layout scales with the frame: at a height of
  // 300, at(0.2f) is 60 up and at(-0.33f) is 99 down.
  const auto at = [&](float share) { return eng::Vec2(0, size.height * share); };
  const bool ja = farm_.japanese();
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
  // An unknown kind leaves the popup null and ends in the log line below, before anything is
  // opened.
  auto popup = about ? PopupBuilder::build(description) : nullptr;
  if (!popup) {
    eng::log("food %d cannot be offered", kind);
    return;
  }
  farm_.openPopup(FarmModals::kFood, popup, GameLayer::kPopupZ, GameLayer::kFoodPopupTag);
}

void FoodCorner::pushFoodPopupBtn(int kind, bool yes) {
  farm_.removeTutorialPointer(FarmTutorial::PointerEvent::FoodPopupAnswered);
  farm_.sound("click2.mp3");
  // The purchase runs while the popup is still open, so the button states it sets take effect once
  // the popup closes.
  if (yes) buyFood(kind);
  // Last: closing the popup releases the button whose press is running.
  farm_.modals().close(FarmModals::kFood);
}

void FoodCorner::buyFood(int kind) {
  const std::optional<FoodKindRow> about = Util::getFoodAbout(kind);
  if (!about) return;
  // The screen centre is only a starting position; touchFoodEnded overwrites it in the stored row
  // when the player drops the food.
  const FoodShop::Purchase purchase = FoodShop::buy(kind, about->price, screenCentre());
  if (!purchase.bought) {
    if (purchase.errCode != 0) farm_.ErrPop(purchase.errCode);
    return;
  }
  farm_.setPoints(purchase.points);
  // The order matters: the sprites are rebuilt from the row just stored, then the guide appears,
  // and refreshBars must come after it because it reads guideShown to keep the food buttons off.
  // The pause set last is lifted by touchFoodEnded when the food is dropped.
  initFoodSet();
  showFoodGuide();
  refreshBars();
  farm_.setFarmPaused(true);
}

void FoodCorner::refreshBars() {
  farm_.modals().setEnabled(farm_.getChildByTag<eng::Menu>(GameLayer::kFoodButtonsTag), !eating_ && !guideShown());
  farm_.modals().setEnabled(farm_.getChildByTag<eng::Menu>(MenuBar::kTag), !eating_);
}

// --- Food on the ground -------------------------------------------------------------

Food* FoodCorner::foodAt(int place) const { return dynamic_cast<Food*>(farm_.getChildByTag(place).get()); }

int FoodCorner::foodPlacesUsed() const {
  int used = 0;
  for (int place = 0; place < FoodShop::kPlaces; ++place)
    if (foodAt(FoodShop::kFirstPlaceTag + place) != nullptr) ++used;
  return used;
}

bool FoodCorner::anyClaimed() const {
  for (int place = 0; place < FoodShop::kPlaces; ++place)
    if (const Food* food = foodAt(FoodShop::kFirstPlaceTag + place); food != nullptr && food->isEaten) return true;
  return false;
}

void FoodCorner::removeFoodSprites() {
  for (int place = 0; place < FoodShop::kPlaces; ++place) farm_.removeChildByTag(FoodShop::kFirstPlaceTag + place);
}

// Places are handed out afresh in row order, so a food's tag can change: with foods at 301 and 303
// and the middle row gone, the next rebuild puts them at 301 and 302. Code that must recognise a
// food across a rebuild therefore compares row numbers, not tags.
void FoodCorner::initFoodSet() {
  removeFoodSprites();
  foodNos_.clear();
  int place = FoodShop::kFirstPlaceTag;
  for (const FoodRow& row : Util::getAllFoodPosiData()) {
    // Rows beyond the third place stay stored but get no sprite.
    if (place >= FoodShop::kFirstPlaceTag + FoodShop::kPlaces) {
      eng::log("food %d has no place on the farm", row.no);
      break;
    }
    foodNos_.push_back(row.no);
    auto food = Food::create(row.type);
    if (!food) {
      eng::log("food kind %d has no picture", row.type);
      // The place is skipped rather than reused, so the following foods keep the tags that match
      // their row order.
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
    // Stored coordinates pass through the farm area before display, so the sprite's position may
    // differ from the row's.
    const eng::Vec2 shown = farm_.area()->foodShown(row.pos_x, row.pos_y);
    food->setPosition(shown);
    farm_.addChild(food, GameLayer::kFoodZ, place++);
    eng::log("%d - %d - %d - %d", row.no, row.type, static_cast<int>(shown.x), static_cast<int>(shown.y));
  }
}

bool FoodCorner::guideShown() const { return farm_.getChildByTag(GameLayer::kFoodGuideTag) != nullptr; }

void FoodCorner::showFoodGuide() {
  removeFoodGuide();
  auto guide = eng::Sprite::create("fguid.png");
  if (!guide) return;
  guide->setPosition(screenCentre());
  guide->runAction(eng::RepeatForever::create(eng::Blink::create(1, 1)));
  farm_.addChild(guide, GameLayer::kGuideZ, GameLayer::kFoodGuideTag);
}

void FoodCorner::removeFoodGuide() { farm_.removeChildByTag(GameLayer::kFoodGuideTag); }

// Switches the buttons off directly instead of calling refreshBars, which would turn them on again
// now that the guide is gone and no pig is eating.
void FoodCorner::dropGuide() {
  if (!guideShown()) return;
  removeFoodGuide();
  farm_.modals().setEnabled(farm_.getChildByTag<eng::Menu>(GameLayer::kFoodButtonsTag), false);
}

// The first food in place order under the finger takes the touch, so overlapping foods never start
// moving together. A food not yet placed loses its guide; one already placed schedules the discard
// question, unless a tap is pending, the farm is paused or a pig has claimed it.
void FoodCorner::touchFoodBegan(eng::Vec2 at) {
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    if (food == nullptr || !food->getBoundingBox().containsPoint(at)) continue;
    food->isMove = true;
    if (!food->isPut) {
      // The guide goes first, because refreshBars enables the food buttons only when no guide is
      // shown.
      removeFoodGuide();
      refreshBars();
    } else if (!farm_.state().tapPending && !farm_.state().farmPaused && !food->isEaten) {
      farm_.runDelayedTap(GameLayer::kFoodTapKey, [this, place] { setFoodDeletePopupBtn(place); });
    }
    return;
  }
}

void FoodCorner::touchFoodMoved(eng::Vec2 at) {
  // A dragged pig has priority, so a food under the same finger stays where it is.
  if (farm_.state().pigDragged) return;
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    // A claimed food cannot be moved, because the pig's walk was aimed at its position when the
    // meal started.
    if (food != nullptr && food->isMove && food->pigTag == 0 && food->getBoundingBox().containsPoint(at))
      food->setPosition(at);
  }
}

void FoodCorner::touchFoodEnded(eng::Vec2 at) {
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    if (food == nullptr) continue;
    if (food->getBoundingBox().containsPoint(at)) {
      food->isPut = true;
      farm_.setFarmPaused(false);
      // The stored position drops fractions: a food released at x = 120.7 is saved as 120.
      Util::updateFoodPosiData(food->no, static_cast<int>(food->getPositionX()),
                               static_cast<int>(food->getPositionY()));
    }
    // Cleared for every food, whether or not the finger ended on it, so none keeps following the
    // next touch.
    food->isMove = false;
  }
}

void FoodCorner::letGo() {
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place)
    if (Food* food = foodAt(place)) food->isMove = false;
}

// --- Discarding -----------------------------------------------------------------------

void FoodCorner::setFoodDeletePopupBtn(int place) {
  if (!farm_.modals().mayOpen(FarmModals::kDiscard)) return;
  const Food* food = foodAt(place);
  if (food == nullptr) return;
  // The answer keeps the row number instead of the sprite pointer, since a rebuild while the
  // question is open would replace the sprite.
  const int foodNo = food->no;
  const std::optional<FoodKindRow> about = Util::getFoodAbout(food->getKind());
  PopupDescription description;
  // Chosen before frameSize is asked, because the offsets below are shares of the size it returns.
  description.frame = "popupB.png";
  const eng::Size size = PopupBuilder::frameSize(description);
  auto name = line(about ? about->name : "", 20, eng::colors::kBlack, {-size.width * 0.1f, size.height * 0.2f});
  name.anchor = {0, 0.5f};
  description.parts = {PopupDescription::Picture{.name = Food::frameName(food->getKind()),
                                                 .offset = {-size.width * 0.22f, size.height * 0.2f}},
                       name, line(FoodShop::discardQuestion(farm_.japanese()), 20, eng::colors::kBlack, {})};
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -size.height * 0.25f};
  description.buttonsZ = 1;
  description.answer = [this, foodNo](bool yes) { pushFoodDeletePopupBtn(foodNo, yes); };
  auto popup = PopupBuilder::build(description);
  if (!popup) return;
  farm_.sound("click2.mp3");
  farm_.openPopup(FarmModals::kDiscard, popup, GameLayer::kPopupZ, GameLayer::kFoodDiscardTag);
}

void FoodCorner::pushFoodDeletePopupBtn(int foodNo, bool yes) {
  farm_.sound("click2.mp3");
  farm_.tapDone();
  if (yes) {
    // By the food's own row number: places may have gaps after a meal.
    removeFoodSprites();
    // The row has to go before initFoodSet, which would otherwise bring the discarded food back
    // from the store.
    Util::deleFoodPosiData(foodNo);
    initFoodSet();
  }
  farm_.modals().close(FarmModals::kDiscard);
}

// --- Claiming and eating ------------------------------------------------------------

void FoodCorner::pigSearchFood(int index) {
  Pigs* pig = farm_.pigSprite(index);
  if (pig == nullptr || pig->isEat || pig->isAway) return;
  // The box is centred on the pig's position and uses its content size: an 80 by 60 pig at (100,
  // 100) covers x 60 to 140 and y 70 to 130.
  const eng::Size half(pig->getContentSize().width / 2, pig->getContentSize().height / 2);
  const eng::Rect box(pig->getPositionX() - half.width, pig->getPositionY() - half.height, half.width * 2,
                      half.height * 2);
  std::optional<double> fullness;
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    if (food == nullptr || !food->isPut || food->pigTag != 0 || !food->getBoundingBox().intersectsRect(box)) continue;
    // Asked only once a food is touched, and at most once per call, because this runs every frame
    // for each pig.
    if (!fullness) fullness = herd_.eatWantIndex(index);
    if (*fullness >= kHungry) return;
    if (herd_.acceptsFood(index, food->getKind())) {
      food->pigTag = index;
      food->isEaten = true;
      pigEatStart(index, place);
      return;
    }
    if (!pig->isHate) pigHateFood(index);
  }
}

void FoodCorner::pigHateFood(int index) {
  Pigs* pig = farm_.pigSprite(index);
  if (pig == nullptr) return;
  // Holds off further refusals while the pig keeps touching the food; without it every frame would
  // start another timer.
  pig->isHate = true;
  // Remembers whether this refusal raised the bubble, so the timer does not take away one that was
  // already showing for another reason.
  const bool showBubble = !farm_.getChildByTag(index + GameLayer::kBubbleTagOffset);
  if (showBubble) farm_.fukidasiView(index, kRefusalBubble);
  farm_.afterScene(kHateSeconds, [this, index, showBubble] {
    if (Pigs* later = farm_.pigSprite(index)) later->isHate = false;
    if (showBubble) pigHateFoodDele(index);
  });
}

void FoodCorner::pigHateFoodDele(int index) { farm_.fukidasiDele(index); }

// Matches on the row number in the meal, which still holds after a rebuild has given the food
// another place.
Food* FoodCorner::foodEatenBy(int index) const {
  const auto meal = meals_.find(index);
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    Food* food = foodAt(place);
    if (food != nullptr && meal != meals_.end() && food->no == meal->second.foodNo) return food;
  }
  return nullptr;
}

// Undoes a claim completely: the foods become available to other pigs and the pig's meal is
// forgotten.
void FoodCorner::releaseFoodsOf(int index) {
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place) {
    if (Food* food = foodAt(place); food != nullptr && food->pigTag == index) {
      food->pigTag = 0;
      food->isEaten = false;
    }
  }
  meals_.erase(index);
}

void FoodCorner::pigEatStart(int index, int place) {
  Pigs* pig = farm_.pigSprite(index);
  Food* food = foodAt(place);
  if (pig == nullptr || food == nullptr) {
    // pigSearchFood has already marked the food as claimed, so giving up here has to free it.
    releaseFoodsOf(index);
    return;
  }
  const int look = farm_.lookOf(index);
  // Recorded before the direction is chosen, since the upward branch sets a flag in this entry.
  meals_[index] = FoodMeal{food->no, food->getKind(), false};
  pig->isEat = true;
  pig->isTouched = false;
  pig->isAway = false;
  pig->isBye = false;
  if (pig->isSleep) {
    pig->isSleep = false;
    pig->changePigImage(2, index, look);
    farm_.fukidasiDele(index);
  }
  if (pig->isStop) {
    pig->isStop = false;
    pig->changePigImage(4, index, look);
  }
  // The pig aims a fifth of its height below the food: with a pig height of 50 and the food at y =
  // 200, it walks to y = 190.
  const eng::Vec2 target(food->getPositionX(), food->getPositionY() - kFoodTargetShare * farm_.area()->pigHeight);
  const float across = std::abs(food->getPositionX() - pig->getPositionX());
  const float upDown = std::abs(food->getPositionY() - pig->getPositionY());
  // The larger distance decides the look: 40 across and 30 up counts as sideways and only sets the
  // flip. Walking up starts picture 5 at once and notes it, so pigEating does not start it again;
  // walking down sets isStop, which pigEating clears first.
  if (across >= upDown) {
    pig->setFlippedX(food->getPositionX() > pig->getPositionX());
  } else if (food->getPositionY() > pig->getPositionY()) {
    pig->changePigImage(5, index, look);
    meals_[index].eatAnimationRunning = true;
  } else {
    pig->changePigImage(3, index, look);
    pig->isStop = true;
  }
  // An earlier walk to food would otherwise keep pulling the pig towards its old target.
  pig->stopActionByTag(kEatMoveActionTag);
  auto walk = eng::MoveTo::create(kWalkToFood, target);
  walk->setTag(kEatMoveActionTag);
  pig->runAction(walk);
  eating_ = true;
  refreshBars();
  farm_.afterScene(kWalkToFood, [this, index] { pigEating(index); });
}

void FoodCorner::pigEating(int index) {
  Pigs* pig = farm_.pigSprite(index);
  const auto meal = meals_.find(index);
  // The age check rebuilt the pig on its way: the food is free again.
  if (pig == nullptr || !pig->isEat || meal == meals_.end()) {
    releaseFoodsOf(index);
    eating_ = false;
    refreshBars();
    return;
  }
  if (farm_.isSoundOn()) eng::Audio::shared().playBackgroundMusic("eating2.mp3", false);
  const int look = farm_.lookOf(index);
  if (pig->isStop) {
    pig->isStop = false;
    pig->changePigImage(4, index, look);
  }
  if (!meal->second.eatAnimationRunning) pig->changePigImage(5, index, look);
  meal->second.eatAnimationRunning = false;
  if (Food* food = foodEatenBy(index)) farm_.reorderChild(farm_.getChildByTag(food->getTag()), GameLayer::kFoodZ);
  // The bubble is created now but fully transparent; pigEatEnd fades it in when the food
  // disappears.
  if (const auto gain = herd_.pigEating(index, meal->second.kind)) {
    farm_.fukidasiView(index, gain->bubble);
    if (auto bubble = farm_.getChildByTag(index + GameLayer::kBubbleTagOffset)) bubble->setOpacity(0);
  }
  farm_.afterScene(kEatSeconds, [this, index] { pigEatEnd(index); });
}

void FoodCorner::pigEatEnd(int index) {
  if (farm_.isSoundOn()) eng::Audio::shared().stopBackgroundMusic();
  // The meal is needed up to the herd call below, which takes its kind and row number, so the
  // entry is erased only after that.
  const auto meal = meals_.find(index);
  if (meal == meals_.end()) return;
  if (Pigs* pig = farm_.pigSprite(index)) {
    const int look = farm_.lookOf(index);
    pig->isEat = false;
    pig->changePigImage(6, index, look);
    pig->changePigImage(3, index, look);
    pig->isStop = true;
  }
  if (auto bubble = farm_.getChildByTag(index + GameLayer::kBubbleTagOffset))
    bubble->runAction(eng::FadeIn::create(kBubbleFadeIn));
  // Removed before the list is rebuilt, so foodNos_ no longer contains the eaten food. The other
  // foods keep their places, which leaves a gap.
  if (Food* food = foodEatenBy(index)) farm_.removeChildByTag(food->getTag());
  foodNos_.clear();
  for (int place = FoodShop::kFirstPlaceTag; place < FoodShop::kFirstPlaceTag + FoodShop::kPlaces; ++place)
    if (const Food* food = foodAt(place)) foodNos_.push_back(food->no);
  herd_.pigEatEnd(index, meal->second.kind, meal->second.foodNo);
  meals_.erase(meal);
  if (Settings::get(SettingsKeys::tutorial_step) == 4) farm_.tutorialView(4);
  farm_.afterScene(kShowGainSeconds, [this, index] { pigEatEndFinal(index); });
}

void FoodCorner::pigEatEndFinal(int index) {
  if (Pigs* pig = farm_.pigSprite(index)) {
    pig->changePigImage(6, index, farm_.lookOf(index));
    pig->isStop = false;
  }
  // Reset even if the pig is gone, or the bars would stay disabled. In a full run this comes 4
  // seconds after the claim: 1 walking, 1 eating and 2 showing the gain.
  eating_ = false;
  farm_.fukidasiDele(index);
  refreshBars();
}
