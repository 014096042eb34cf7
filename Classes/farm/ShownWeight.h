#pragma once

#include <string>

// The weight the status popup shows: piglets are drawn small, so their stored
// weight is topped up by how far they have grown; grown pigs show a flat 120 more.
class ShownWeight {
 public:
  static constexpr int kGrownExtra = 120;
  static constexpr int kPerStage = 22;
  static constexpr int kLateStageExtra = 88;

  // `look` is the pig's picture number, `youngBase` the first number of its
  // breed's young looks.
  static int kilograms(int storedWeight, int look, int youngBase);
  // Grown and special looks (below 100, old, sick and the two specials).
  static bool isGrownLook(int look);
};
