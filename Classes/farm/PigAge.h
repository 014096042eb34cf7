#pragma once

#include "store/BreedRow.h"

// How far a pig is through its breed's life span, and the growth stage that
// follows: 0 to 3 young looks, 4 adult, 5 old.
class PigAge {
 public:
  static constexpr int kAdult = 4;
  static constexpr int kOld = 5;
  // Hours past the life span (unscaled) after which an adult turns old.
  static constexpr double kOldAfterSeconds = 172800.0;

  // p = int(int(e) / (L * 3600) * 100); 0 for a breed without a usable life span.
  static int percent(double secondsSinceArrival, const BreedRow& breed);
  // a = int(p * m).
  static int scaledPercent(double secondsSinceArrival, const BreedRow& breed, double growthMultiplier);
  static int stage(double secondsSinceArrival, const BreedRow& breed, double growthMultiplier);
  // Life span of 1 hour or more; anything else cannot be aged.
  static bool hasLifeSpan(const BreedRow& breed) { return breed.lifeSpan >= 1; }
};
