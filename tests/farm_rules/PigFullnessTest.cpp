/*
 * Checks how full a pig is and which food it accepts. PigFullness::index turns the time since the
 * last meal into a value from 1.0, full, down to 0.03, starving. Breeds with an eatable_time
 * follow a timed rule, and breeds where it is 0 go down in steps. PigHerd::eatWantIndex applies
 * this to the stored meal time and the clock, while PigAppetite::accepts looks only at the breed's
 * food list.
 */
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "farm/PigAppetite.h"
#include "farm/PigFullness.h"
#include "farm/PigHerd.h"

namespace {

// The elapsed seconds are passed to index separately, so this stamp only tells it that the pig has
// eaten at some time.
constexpr const char* kFedAt = "2026-06-10 12:00:00";
constexpr double H(double hours) { return hours * 3600.0; }
constexpr double M(double minutes) { return minutes * 60.0; }

BreedRow mealEvery(int hours) {
  BreedRow breed;
  breed.eatable_time = hours;
  return breed;
}

struct FullCase {
  const char* name;
  int eatableTime;
  double multiplier;
  double secondsSinceMeal;
  double expected;
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class FullnessTest : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullnessTest, IndexFromTimeSinceMeal) {
  const FullCase& c = GetParam();
  const BreedRow breed = mealEvery(c.eatableTime);
  // The expected values are themselves sums of fractions, so the tiny tolerance covers
  // floating-point rounding and nothing more.
  EXPECT_NEAR(PigFullness::index(kFedAt, breed, c.multiplier, c.secondsSinceMeal), c.expected, 1e-12);
}

// While a timed meal lasts, the index falls evenly from 1.0 to 0.7: after 0.5 h of 2 h three
// quarters are left, so 0.7 + 0.3 * 0.75 = 0.925. Exactly at the end it is still 0.7, and just
// past it 0.6. Two hours over give 0.5, eleven 0.1 and twelve 0.03. Without a meal time the first
// hour goes down in steps from 1.0 to 0.7, with the minutes scaled by the flooring: 12 minutes on
// straw count as 9, still under ten, so the pig is full.
INSTANTIATE_TEST_SUITE_P(
    Meals, FullnessTest,
    ::testing::Values(
        FullCase{"timed_30min", 2, 1.0, H(0.5), 0.7 + 0.3 * 0.75}, FullCase{"timed_just_fed", 2, 1.0, H(0.0), 1.0},
        FullCase{"timed_exactly_used_up", 2, 1.0, H(2.0), 0.7}, FullCase{"timed_3h_one_hour_over", 2, 1.0, H(3.0), 0.6},
        FullCase{"timed_4h_two_over", 2, 1.0, H(4.0), 0.5}, FullCase{"timed_13h_eleven_over", 2, 1.0, H(13.0), 0.1},
        FullCase{"timed_14h_twelve_over", 2, 1.0, H(14.0), 0.03},
        // Sawdust: the meal lasts 2 * 0.75 = 1.5 h; the hours over stay unscaled.
        FullCase{"sawdust_1_6h_runs_out", 2, 1.25, H(1.6), 0.6}, FullCase{"sawdust_1_5h_edge", 2, 1.25, H(1.5), 0.7},
        // Straw: 2 * 1.25 = 2.5 h.
        FullCase{"straw_2_4h_still_fed", 2, 0.75, H(2.4), 0.7 + 0.3 * (1 - 0.96)},
        FullCase{"untimed_9min", 0, 1.0, M(9), 1.0}, FullCase{"untimed_10min", 0, 1.0, M(10), 0.9},
        FullCase{"untimed_29min", 0, 1.0, M(29), 0.8}, FullCase{"untimed_59min", 0, 1.0, M(59), 0.7},
        // Sawdust scales the minutes: int(25 * 1.25) = 31.
        FullCase{"untimed_sawdust_25min", 0, 1.25, M(25), 0.7}, FullCase{"untimed_straw_12min", 0, 0.75, M(12), 1.0},
        FullCase{"untimed_1h", 0, 1.0, H(1.0), 0.5}, FullCase{"untimed_3h", 0, 1.0, H(3.0), 0.4},
        FullCase{"untimed_11h", 0, 1.0, H(11.0), 0.1}, FullCase{"untimed_12h", 0, 1.0, H(12.0), 0.03},
        // Meal stamped in the future (clock set back): full, never above 1.0.
        FullCase{"timed_future_meal", 2, 1.0, H(-1.0), 1.0}, FullCase{"untimed_future_meal", 0, 1.0, H(-2.0), 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fullness, NeverFedPigIsStarvingWhateverTheTime) {
  const BreedRow breed = mealEvery(2);
  // Even with no time elapsed the answer is 0.03, so the missing stamp has to be noticed before
  // any time is reckoned.
  EXPECT_DOUBLE_EQ(PigFullness::index("", breed, 1.0, 0.0), 0.03);
  EXPECT_DOUBLE_EQ(PigFullness::indexNow("", breed, 1.0), 0.03);
  // A stamp that is cut short counts as no meal at all and is not read as some other time.
  EXPECT_DOUBLE_EQ(PigFullness::indexNow("2026-06-1", breed, 1.0), 0.03);
}

class HerdFullnessTest : public FarmFixture {};

TEST_F(HerdFullnessTest, EatWantIndexReadsStoredMealAgainstClock) {
  addBreed(Breed(1).mealHours(2));
  const int fed = addPig(1, 700);
  addPig(1, 700);  // never fed
  // The meal is stored before the clock moves, because its stamp is what the half hour is counted
  // from.
  feed(fed, 12, "1");
  advanceSeconds(30 * 60);
  PigHerd herd(farm());
  herd.initStatusSet();
  EXPECT_DOUBLE_EQ(herd.eatWantIndex(1), 0.925);
  // Places follow the order in which the pigs were added, so 2 is the unfed one.
  EXPECT_DOUBLE_EQ(herd.eatWantIndex(2), 0.03);
  EXPECT_DOUBLE_EQ(herd.eatWantIndex(3), 1.0) << "no such pig: never hungry";
}

struct AcceptCase {
  const char* eatable;
  int kind;
  bool accepted;
};

class AppetiteTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AppetiteTest, FoodListDecides) {
  BreedRow breed;
  breed.eatable = GetParam().eatable;
  EXPECT_EQ(PigAppetite::accepts(breed, GetParam().kind), GetParam().accepted);
}

// An empty list means the breed is not choosy, not that it eats nothing. "3 5" refuses the 4 in
// between, so the numbers are single kinds and not a range.
INSTANTIATE_TEST_SUITE_P(Foods, AppetiteTest,
                         ::testing::Values(AcceptCase{"", 4, true}, AcceptCase{"", 8, true}, AcceptCase{"3 5", 3, true},
                                           AcceptCase{"3 5", 5, true}, AcceptCase{"3 5", 4, false},
                                           AcceptCase{"7", 1, false}));

}  // namespace
