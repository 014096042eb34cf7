/*
 * Checks the price paid for a shipped pig. One table fixes the multiplier of each weight class
 * with no bonus in play; the other holds the weight at a known class and varies breed, meals and
 * event to show the doublings. Both build the inputs, call ShipmentPrice::of once and compare the
 * price together with the two bonus flags.
 */
#include <gtest/gtest.h>

#include "shipment/ShipmentPrice.h"

namespace {

struct WeightCase {
  int weightKg;
  int maxPrice;
  int price;
};

class WeightClassPrice : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightClassPrice, PaysTheClassMultiplierOfMaxPriceTruncatedAsDoublesGiveIt) {
  const WeightCase& c = GetParam();
  // The inputs take maxPrice before the weight, the reverse of WeightCase. Breed 1 with no meals
  // and no event keeps both doublings out, so the price shows the class multiplier alone.
  const auto r = ShipmentPrice::of({c.maxPrice, c.weightKg, 1, 0, false});
  EXPECT_EQ(r.price, c.price) << c.weightKg << " kg at maxPrice " << c.maxPrice;
  EXPECT_FALSE(r.feedBonus);
  EXPECT_FALSE(r.eventDouble);
}

// The upper bound belongs to its class: 125 kg still pays 0.6 and 126 kg pays 0.8. The small
// maxPrice values are picked where the product in doubles falls just under a whole number, so
// rounding, or working in whole percents, would pay one point more and fail here.
INSTANTIATE_TEST_SUITE_P(
    Classes, WeightClassPrice,
    ::testing::Values(WeightCase{120, 1000, 600},                               // far below the first bound
                      WeightCase{125, 1000, 600},                               // 0.6
                      WeightCase{126, 1000, 800},                               // 0.8
                      WeightCase{130, 1000, 800}, WeightCase{131, 1000, 1000},  // maxPrice unchanged
                      WeightCase{133, 777, 777}, WeightCase{135, 1000, 1000}, WeightCase{136, 1000, 1050},  // 1.05
                      WeightCase{146, 100, 114},  // 1.15: 114.99999... truncates
                      WeightCase{150, 100, 114}, WeightCase{150, 1000, 1150}, WeightCase{151, 1000, 1180},  // 1.18
                      WeightCase{165, 150, 206},                                 // 1.38: 206.99999...
                      WeightCase{167, 45, 62},                                   // 1.4: 62.99999...
                      WeightCase{176, 1000, 1500},                               // 1.5
                      WeightCase{177, 1000, 1520},                               // 1.52
                      WeightCase{178, 1000, 1540}, WeightCase{179, 1000, 1560},  // 1.56
                      WeightCase{180, 1000, 1600},                               // 1.6
                      WeightCase{260, 1000, 1600}));

struct BonusCase {
  const char* what;
  ShipmentPrice::Inputs in;
  int price;
  bool feedBonus;
  bool eventDouble;
};

class Bonuses : public ::testing::TestWithParam<BonusCase> {};

TEST_P(Bonuses, FeedBonusAfterNineMealsAndTheEventDoubleForBreed55) {
  const BonusCase& c = GetParam();
  const auto r = ShipmentPrice::of(c.in);
  // The case text is printed on failure, as several cases differ in one input only.
  EXPECT_EQ(r.price, c.price) << c.what;
  EXPECT_EQ(r.feedBonus, c.feedBonus) << c.what;
  EXPECT_EQ(r.eventDouble, c.eventDouble) << c.what;
}

// At 133 kg the multiplier is 1, so the price shows the doublings directly. The feed bonus needs
// more than nine meals, and the event double needs both breed 55 and a running event. They
// multiply: 1000 becomes 2000 with one and 4000 with both. For breed 50, 360 kg counts as 180 kg
// and pays 1.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, Bonuses,
    ::testing::Values(
        // Breed 50 carries 180 kg that the classes ignore: 310 kg is in the 126 to 130 class.
        BonusCase{"breed 50 at 310 kg", {1000, 310, 50, 0, false}, 800, false, false},
        BonusCase{"breed 50 at 360 kg", {1000, 360, 50, 0, false}, 1600, false, false},
        BonusCase{"another breed at 310 kg", {1000, 310, 49, 0, false}, 1600, false, false},
        BonusCase{"no meals", {1000, 133, 1, 0, false}, 1000, false, false},
        BonusCase{"9 meals", {1000, 133, 1, 9, false}, 1000, false, false},
        BonusCase{"10 meals", {1000, 133, 1, 10, false}, 2000, true, false},
        BonusCase{"breed 55, event running, 10 meals", {1000, 133, 55, 10, true}, 4000, true, true},
        BonusCase{"breed 55, event running, 9 meals", {1000, 133, 55, 9, true}, 2000, false, true},
        BonusCase{"breed 55, event not running", {1000, 133, 55, 10, false}, 2000, true, false},
        BonusCase{"another breed during the event", {1000, 133, 54, 10, true}, 2000, true, false}));

}  // namespace
