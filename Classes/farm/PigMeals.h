#pragma once

#include <optional>

// What a meal on the farm reads and writes of the herd: whether a pig is hungry and
// eats a kind, the gain when it eats, and the stored end of the meal. PigHerd is the
// one the farm uses; the food corner sees no more of it than this.
class PigMeals {
 public:
  virtual ~PigMeals() = default;

  struct Meal {
    int gain = 0;
    int bubble = 5;  // "fukidashi%d.png"
  };
  // The fullness index of pig `index`; 1.0 for a pig that is not in the list.
  virtual double eatWantIndex(int index) const = 0;
  virtual bool acceptsFood(int index, int foodKind) const = 0;
  // A meal's weight gain, applied to the view at once (weight, lastEat = now).
  // Nothing for a pig that is not in the list.
  virtual std::optional<Meal> pigEating(int index, int foodKind) = 0;
  // The end of the meal: the kind joins the food history, and weight, history and
  // lastEat are stored in the same commit that removes the food row `foodNo`. False
  // for a pig that is not in the list (the food is removed all the same).
  virtual bool pigEatEnd(int index, int foodKind, int foodNo) = 0;
};
