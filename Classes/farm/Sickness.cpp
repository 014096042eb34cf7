/*
 * Turns the first dropping's age and the number of sick pigs into a percentage, the figure that
 * draw() tests against one random number per pig.
 */
#include "farm/Sickness.h"

#include "farm/WholeHours.h"
#include "store/Util.h"

int Sickness::chanceForDroppingAge(int hours) {
  if (hours <= 1) return 1;
  if (hours <= 3) return 2;
  if (hours <= 5) return 3;
  if (hours <= 11) return 5;
  if (hours <= 13) return 10;
  if (hours <= 18) return 15;
  if (hours <= 24) return 20;
  return 30;
}

int Sickness::baseChance(const std::vector<UnchiRow>& droppings) {
  if (droppings.empty()) return 0;
  return chanceForDroppingAge(WholeHours::of(Util::pastTimeCheck(droppings.front().date)));
}

double Sickness::sickCountFactor(int sickPigs) {
  if (sickPigs <= 0) return 1.0;
  if (sickPigs >= 5) return 2.0;
  return 1.0 + 0.2 * sickPigs;
}

int Sickness::sickCount(const std::vector<PigRow>& pigs) {
  int count = 0;
  for (const PigRow& pig : pigs)
    if (pig.nType == kSickLook) ++count;
  return count;
}

int Sickness::spreadPercent(const std::vector<UnchiRow>& droppings, const std::vector<PigRow>& pigs) {
  // The cast drops the fraction: a first dropping 4 hours old gives 3, one sick pig makes that
  // 3.6, and the result is 3. The highest result is 2.0 * 30 = 60.
  return static_cast<int>(sickCountFactor(sickCount(pigs)) * baseChance(droppings));
}

std::vector<int> Sickness::draw(const std::vector<PigRow>& pigs, int percent, eng::Random48& random) {
  std::vector<int> fallen;
  for (const PigRow& pig : pigs) {
    // Drawn before the status test, so a vaccinated pig uses up a number too. As r starts at 1, 0
    // percent picks nobody.
    const int r = random.pick(100) + 1;
    if (percent >= r && pig.status != 1) fallen.push_back(pig.no);
  }
  return fallen;
}

bool Sickness::secondDrawHappens(bool airConditionerWorking, eng::Random48& random) {
  return !airConditionerWorking || random.pick(2) == 0;
}
