/*
 * Adds an extra to the stored weight, chosen by the look.
 */
#include "farm/ShownWeight.h"

bool ShownWeight::isGrownLook(int look) {
  return look < 100 || look == 900 || look == 901 || look == 903 || look == 904;
}

int ShownWeight::kilograms(int storedWeight, int look, int youngBase) {
  if (isGrownLook(look)) return storedWeight + kGrownExtra;
  const int stage = look - youngBase;
  // Stage 0 adds kPerStage once, stage 2 three times.
  if (stage >= 0 && stage <= 2) return storedWeight + kPerStage * (stage + 1);
  return storedWeight + kLateStageExtra;
}
