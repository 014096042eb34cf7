/*
 * Turns the seconds since arrival into a percentage of the life span, scales it by the growth
 * multiplier and maps the result to a stage. With a life span of 10 hours, 9000 seconds give 25
 * percent; a multiplier of 1.5 makes that 37, which is stage 1.
 */
#include "farm/PigAge.h"

#include <climits>
#include <cmath>

namespace {
double lifeSpanSeconds(const BreedRow& breed) { return static_cast<double>(breed.lifeSpan) * 3600.0; }

// Negative values land in stage 0. Old needs both a scaled value above 100 and enough real time
// past the life span, so a high multiplier alone brings a pig no further than adult.
int stageOf(int scaled, double secondsPastLifeSpan) {
  if (scaled <= 25) return 0;
  if (scaled <= 50) return 1;
  if (scaled <= 75) return 2;
  if (scaled <= 100) return 3;
  return secondsPastLifeSpan > PigAge::kOldAfterSeconds ? PigAge::kOld : PigAge::kAdult;
}
}  // namespace

int PigAge::percent(double secondsSinceArrival, const BreedRow& breed) {
  if (!hasLifeSpan(breed) || !std::isfinite(secondsSinceArrival)) return 0;
  const double whole = static_cast<double>(static_cast<long long>(secondsSinceArrival));
  const double p = whole / lifeSpanSeconds(breed) * 100.0;
  // A nonsense arrival text can put the pig millennia in the past or future.
  if (p >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (p <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(p);
}

int PigAge::scaledPercent(double secondsSinceArrival, const BreedRow& breed, double growthMultiplier) {
  const double a = percent(secondsSinceArrival, breed) * growthMultiplier;
  // The multiplier can push the value out of int range again, where the cast would be undefined.
  if (a >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (a <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(a);
}

int PigAge::stage(double secondsSinceArrival, const BreedRow& breed, double growthMultiplier) {
  const int scaled = scaledPercent(secondsSinceArrival, breed, growthMultiplier);
  return stageOf(scaled, secondsSinceArrival - lifeSpanSeconds(breed));
}
