#pragma once

#include <string>

#include "engine/base/Random48.h"

// The weight a meal adds, by food kind and one random draw.
class MealGain {
 public:
  // 8 -> 6, 7 -> 5, 4..6 -> 4, 1..3 -> 1, others 0.
  static int base(int foodKind);
  // The gain for the draw int(u * 10) (0 to 9).
  static int gainFor(int foodKind, int draw);
  // Draws once from the generator.
  static int roll(int foodKind, eng::Random48& random);
  // The speech bubble over an eating pig: 5 - gain.
  static int bubbleFor(int gain) { return 5 - gain; }
  // The food history with one more meal at the end.
  static std::string appendToHistory(const std::string& history, int foodKind);
};
