#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"

class Food;
class GameLayer;
class PigMeals;

// The farm's food: the row of food buttons and the purchase popup, a bought food
// waiting to be placed (with its blinking guide), dragging and dropping food, the food
// on the ground and its discard question, and the meals pigs make of it. It owns the
// food sprites' flags, the list of food rows and each eating pig's meal; what a meal
// does to the pigs themselves goes through `PigMeals`.
class FoodCorner {
 public:
  FoodCorner(GameLayer& farm, PigMeals& herd) : farm_(farm), herd_(herd) {}
  FoodCorner(const FoodCorner&) = delete;
  FoodCorner& operator=(const FoodCorner&) = delete;

  // The row of food buttons; false when a picture is missing.
  bool setFoodBtn();
  // The food sprites from the stored rows, replacing the shown ones.
  void initFoodSet();
  // Every frame, for pig `index`: it claims a food it touches, or refuses it.
  void pigSearchFood(int index);

  void touchFoodBegan(eng::Vec2 at);
  void touchFoodMoved(eng::Vec2 at);
  void touchFoodEnded(eng::Vec2 at);
  // The finger is gone: no food stays dragged.
  void letGo();

  // A pig is in its eating sequence (from walking to the food until the gain is shown).
  bool eating() const { return eating_; }
  // Some food is claimed by a pig.
  bool anyClaimed() const;
  // A popup closing over a bought food that waits: the guide goes, but the buttons
  // stay off until the food is touched.
  void dropGuide();
  // The food buttons rest while a pig eats or a bought food waits to be placed, the
  // menu bar while a pig eats; under a popup they take that state when it closes.
  void refreshBars();

 private:
  void pushFoodBtn(int kind);
  void setFoodPopupBtn(int kind);
  void pushFoodPopupBtn(int kind, bool yes);
  void buyFood(int kind);
  void removeFoodSprites();
  Food* foodAt(int place) const;
  int foodPlacesUsed() const;
  bool guideShown() const;
  void showFoodGuide();
  void removeFoodGuide();
  void setFoodDeletePopupBtn(int place);
  void pushFoodDeletePopupBtn(int foodNo, bool yes);
  void pigEatStart(int index, int place);
  void pigEating(int index);
  void pigEatEnd(int index);
  void pigEatEndFinal(int index);
  void pigHateFood(int index);
  void pigHateFoodDele(int index);
  void releaseFoodsOf(int index);
  Food* foodEatenBy(int index) const;

  GameLayer& farm_;
  PigMeals& herd_;
  std::vector<int> foodNos_;  // food rows, in place order
  bool eating_ = false;
  // The meal of each eating pig, by pig index.
  struct FoodMeal {
    int foodNo = 0;
    int kind = 0;
    bool eatAnimationRunning = false;
  };
  std::map<int, FoodMeal> meals_;
};
