/*
 * Adds a food kind's fixed base to a random draw and sorts the sum into a gain from 0 to 4.
 */
#include "farm/MealGain.h"

int MealGain::base(int foodKind) {
  switch (foodKind) {
    case 8: return 6;
    case 7: return 5;
    case 4:
    case 5:
    case 6: return 4;
    case 1:
    case 2:
    case 3: return 1;
    default: return 0;
  }
}

int MealGain::gainFor(int foodKind, int draw) {
  // Kind 8 with draw 9 sums to 15 and gains 4; kind 1 with draw 4 sums to 5 and gains 0.
  const int e = base(foodKind) + draw;
  if (e <= 5) return 0;
  if (e <= 8) return 1;
  if (e <= 10) return 2;
  if (e <= 13) return 3;
  return 4;
}

int MealGain::roll(int foodKind, eng::Random48& random) { return gainFor(foodKind, random.pick(10)); }

std::string MealGain::appendToHistory(const std::string& history, int foodKind) {
  const std::string kind = std::to_string(foodKind);
  return history.empty() ? kind : history + " " + kind;
}
