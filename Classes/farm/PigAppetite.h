#pragma once

#include "store/BreedRow.h"

// Which foods a breed will eat.
class PigAppetite {
 public:
  // A breed with no food list eats anything; otherwise the kind's number must
  // appear in its list.
  static bool accepts(const BreedRow& breed, int foodKind);
};
