/*
 * Derives the growth multiplier and the air conditioner flag from plain membership tests on the
 * item list.
 */
#include "farm/FarmConditions.h"

#include <algorithm>

FarmConditions FarmConditions::fromItemsInUse(const std::vector<int>& itemsInUse) {
  const auto inUse = [&itemsInUse](int item) {
    return std::find(itemsInUse.begin(), itemsInUse.end(), item) != itemsInUse.end();
  };
  FarmConditions conditions;
  // A duplicated item number counts once, so the multiplier stays within 0.75 to 1.25.
  if (inUse(kSawdustFlooring)) conditions.growthMultiplier += 0.25;
  if (inUse(kStrawFlooring)) conditions.growthMultiplier -= 0.25;
  conditions.airConditionerWorking = inUse(kAirConditioner);
  return conditions;
}
