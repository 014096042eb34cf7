#pragma once

#include <vector>

#include "engine/base/Random48.h"
#include "store/PigRow.h"
#include "store/UnchiRow.h"

// How sickness spreads from droppings lying on the farm to unvaccinated pigs.
class Sickness {
 public:
  static constexpr int kSickLook = 901;

  // Percent chance from the oldest dropping's age in whole hours.
  static int chanceForDroppingAge(int hours);
  // Percent chance from the droppings in table order (the first is the oldest);
  // no droppings, no chance.
  static int baseChance(const std::vector<UnchiRow>& droppings);
  // 1.0 with no sick pigs, +0.2 per sick pig, at most 2.0.
  static double sickCountFactor(int sickPigs);
  static int sickCount(const std::vector<PigRow>& pigs);
  // int(factor * chance).
  static int spreadPercent(const std::vector<UnchiRow>& droppings, const std::vector<PigRow>& pigs);
  // One draw per pig in list order, r = int(u * 100) + 1; the numbers of the pigs
  // that fall sick (percent >= r and not vaccinated).
  static std::vector<int> draw(const std::vector<PigRow>& pigs, int percent, eng::Random48& random);
  // The hourly check's second draw: always without a working air conditioner,
  // with one chance in two (int(u * 2) = 0) with one.
  static bool secondDrawHappens(bool airConditionerWorking, eng::Random48& random);
};
