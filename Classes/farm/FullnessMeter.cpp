/*
 * Sorts fullness into three pictures: 0.3 gives 1, 0.5 gives 2.
 */
#include "farm/FullnessMeter.h"

int FullnessMeter::picture(double fullness) {
  if (fullness <= 0.3) return 1;
  if (fullness < 0.7) return 2;
  return 3;
}
