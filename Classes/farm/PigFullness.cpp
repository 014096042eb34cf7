/*
 * Works out fullness from the last meal by one of two scales: breeds with an eatable_time use it
 * as the length of a meal, the others follow fixed steps. Nothing is stored; each call computes
 * the index afresh.
 */
#include "farm/PigFullness.h"

#include <algorithm>

#include "farm/WholeHours.h"
#include "store/Util.h"

namespace {
// A meal text this short was never written: the pig has not eaten yet.
constexpr std::size_t kNeverFedLength = 9;

double afterMealRunsOut(int hoursOver) {
  if (hoursOver <= 1) return 0.6;
  if (hoursOver <= 3) return 0.5;
  if (hoursOver <= 5) return 0.4;
  if (hoursOver <= 7) return 0.3;
  if (hoursOver <= 9) return 0.2;
  if (hoursOver <= 11) return 0.1;
  return PigFullness::kStarving;
}

// Starts at 0.5, below the hunger limit, so such a pig is hungry from the first full hour on.
double hoursWithoutTimedMeal(int hours) {
  if (hours <= 2) return 0.5;
  if (hours <= 4) return 0.4;
  if (hours <= 6) return 0.3;
  if (hours <= 8) return 0.2;
  if (hours <= 11) return 0.1;
  return PigFullness::kStarving;
}

double minutesWithoutTimedMeal(int minutes) {
  if (minutes <= 9) return 1.0;
  if (minutes <= 19) return 0.9;
  if (minutes <= 29) return 0.8;
  return 0.7;
}
}  // namespace

// A multiplier above 1 shortens the meal: 4 hours at 1.5 last 14400 * 0.5 = 7200 seconds. After
// 3600 of these half is used, giving 0.7 + 0.3 * 0.5 = 0.85.
double PigFullness::timedMeal(int mealHours, double growthMultiplier, double secondsSinceMeal) {
  double mealSeconds = mealHours * 3600.0;
  if (growthMultiplier != 1.0) mealSeconds *= 2.0 - growthMultiplier;
  const double used = secondsSinceMeal / mealSeconds;
  if (used <= 1.0) return 0.7 + 0.3 * (1.0 - used);
  // Hours over count from the unscaled meal length, so they can be negative after a shortened
  // meal; that still gives 0.6.
  return afterMealRunsOut(WholeHours::of(secondsSinceMeal) - mealHours);
}

double PigFullness::untimedMeal(double growthMultiplier, double secondsSinceMeal) {
  const int hours = WholeHours::of(secondsSinceMeal);
  if (hours >= 1) return hoursWithoutTimedMeal(hours);
  int minutes = WholeHours::minutesPart(secondsSinceMeal);
  // Faster growth makes minutes count for more: 15 at 1.5 become 22, so 0.8 instead of 0.9. Full
  // hours are not scaled.
  if (growthMultiplier != 1.0) minutes = static_cast<int>(minutes * growthMultiplier);
  return minutesWithoutTimedMeal(minutes);
}

double PigFullness::index(const std::string& lastEat, const BreedRow& breed, double growthMultiplier,
                          double secondsSinceMeal) {
  if (lastEat.size() <= kNeverFedLength) return kStarving;
  // A meal stamped in the future (clock set back) counts as just eaten, not as more than full.
  const double since = std::max(0.0, secondsSinceMeal);
  if (breed.eatable_time > 0) return timedMeal(breed.eatable_time, growthMultiplier, since);
  return untimedMeal(growthMultiplier, since);
}

double PigFullness::indexNow(const std::string& lastEat, const BreedRow& breed, double growthMultiplier) {
  // Checked before the clock is asked, so an unwritten meal text is not read as a time.
  if (lastEat.size() <= kNeverFedLength) return kStarving;
  return index(lastEat, breed, growthMultiplier, Util::pastTimeCheck(lastEat));
}
