#pragma once

#include <string>

#include "store/BreedRow.h"

// How full a pig is, from 0.03 (starving) to 1.0 (just fed). A pig wants food
// while its index is below kHungryBelow.
class PigFullness {
 public:
  static constexpr double kHungryBelow = 0.7;
  static constexpr double kStarving = 0.03;

  // The index for a pig whose last meal was `lastEat`, `secondsSinceMeal` ago.
  static double index(const std::string& lastEat, const BreedRow& breed, double growthMultiplier,
                      double secondsSinceMeal);
  // Same, measured against the device clock.
  static double indexNow(const std::string& lastEat, const BreedRow& breed, double growthMultiplier);
  static bool isHungry(double fullness) { return fullness < kHungryBelow; }

 private:
  static double timedMeal(int mealHours, double growthMultiplier, double secondsSinceMeal);
  static double untimedMeal(double growthMultiplier, double secondsSinceMeal);
};
