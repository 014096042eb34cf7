/*
 * Computes a shipment's points without keeping any state. of() shifts the weight for the heavy
 * breed, looks up the multiplier, truncates the product, then adds the feed bonus and doubles
 * last. settledAt() puts another price into a finished result.
 */
#include "shipment/ShipmentPrice.h"

#include <array>

namespace {

struct WeightClass {
  int upToKg;
  double multiplier;
};

// Upper bound of each class, lightest first; anything heavier is the last class.
constexpr std::array<WeightClass, 22> kClasses{{
    {125, 0.6},  {130, 0.8},  {135, 1.0}, {140, 1.05}, {145, 1.1},  {150, 1.15}, {152, 1.18}, {154, 1.2},
    {156, 1.25}, {158, 1.28}, {160, 1.3}, {162, 1.32}, {164, 1.35}, {166, 1.38}, {168, 1.4},  {170, 1.42},
    {172, 1.45}, {174, 1.48}, {176, 1.5}, {177, 1.52}, {178, 1.54}, {179, 1.56},
}};
constexpr double kHeaviest = 1.6;
constexpr int kExactClassFrom = 131;
constexpr int kExactClassTo = 135;

}  // namespace

double ShipmentPrice::multiplier(int classWeightKg) {
  // The first bound that holds the weight wins, so the table has to stay in ascending order: 151
  // kg is past 150 and takes 1.18 from the 152 class.
  for (const WeightClass& c : kClasses) {
    if (classWeightKg <= c.upToKg) return c.multiplier;
  }
  return kHeaviest;
}

int ShipmentPrice::classWeight(int weightKg, int bType) {
  return bType == kHeavyBreed ? weightKg - kHeavyBreedExtra : weightKg;
}

int ShipmentPrice::basePrice(int maxPrice, int classWeightKg) {
  if (classWeightKg >= kExactClassFrom && classWeightKg <= kExactClassTo) return maxPrice;
  // Deliberately the plain double product: 100 * 1.15 is 114.999... and pays 114.
  return static_cast<int>(static_cast<double>(maxPrice) * multiplier(classWeightKg));
}

ShipmentPrice::Result ShipmentPrice::of(const Inputs& in) {
  Result r;
  r.beforeDouble = basePrice(in.maxPrice, classWeight(in.weightKg, in.bType));
  r.feedBonus = in.feedCount > kFeedBonusAfter;
  if (r.feedBonus) r.beforeDouble += kFeedBonus;
  r.eventDouble = in.bType == kEventBreed && in.eventRunning;
  // The bonus is doubled too: a base of 500 with the bonus is 1500 and pays 3000.
  r.price = r.eventDouble ? r.beforeDouble * 2 : r.beforeDouble;
  return r;
}

ShipmentPrice::Result ShipmentPrice::settledAt(const Result& own, int price) {
  if (price == own.price) return own;
  Result r = own;
  r.price = price;
  // Halved so that the amount before the double fits the new price; an odd price is rounded down,
  // 4001 giving 2000.
  r.beforeDouble = own.eventDouble ? price / 2 : price;
  return r;
}
