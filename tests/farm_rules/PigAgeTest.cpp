/*
 * Checks the way from elapsed time to a pig's look, and two smaller inputs of the farm rules:
 * counting whole hours and reading the items in use. PigAge turns seconds and a breed's life span
 * into a percentage, scales it by the flooring's multiplier and picks a stage from it.
 * PigHerd::initStatusSet applies this to the stored pigs, writes what changed and rebuilds its
 * view. While a pig is young only its look, nType, moves; when it turns old, bType changes with
 * it.
 */
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "farm/FarmConditions.h"
#include "farm/PigAge.h"
#include "farm/PigHerd.h"
#include "farm/WholeHours.h"

namespace {

struct AgeCase {
  const char* name;
  double multiplier;
  double hours;
  int expectedBType;
  int expectedNType;
};

void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

// A ten-hour breed of the 708 family that becomes itself when grown.
constexpr int kBreed = 12;

class PigAgeTest : public FarmFixture, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(PigAgeTest, LookFollowsScaledAge) {
  const AgeCase& c = GetParam();
  addBreed(Breed(kBreed).young("708-709-710-711").life(10));
  const int no = addPig(kBreed, 708);
  advanceHours(c.hours);

  PigHerd herd(farm(c.multiplier));
  // The result counts the pigs loaded, not the pigs changed: it is 1 even in the case where the
  // pig keeps its base look.
  ASSERT_EQ(herd.initStatusSet(), 1);

  const PigRow row = pig(no);
  EXPECT_EQ(row.bType, c.expectedBType);
  EXPECT_EQ(row.nType, c.expectedNType);
  // The view is rebuilt after the writes, so it shows the change at once.
  EXPECT_EQ(herd.pig(1)->nType, c.expectedNType);
}

// With a ten-hour life one percent is six minutes. On plain floor 2.5 h is 25 percent and still
// the base look, 2.6 h is 26 and the first stage; 100 percent is still young and 101 is adult. On
// straw 13.4 h is 134 * 0.75 = 100.5, cut to 100 and young, while 13.5 h gives 101.25, cut to 101
// and adult. On sawdust 81 * 1.25 is 101.25 as well. Old age starts after 10 + 48 = 58 h, with 58
// h itself not yet old.
INSTANTIATE_TEST_SUITE_P(Ages, PigAgeTest,
                         ::testing::Values(AgeCase{"plain_2_5h_stays_base", 1.0, 2.5, kBreed, 708},
                                           AgeCase{"plain_2_6h_first_stage", 1.0, 2.6, kBreed, 709},
                                           AgeCase{"plain_7_6h_third_stage", 1.0, 7.6, kBreed, 711},
                                           AgeCase{"plain_10h_still_young", 1.0, 10.0, kBreed, 711},
                                           AgeCase{"plain_10_1h_adult", 1.0, 10.1, kBreed, kBreed},
                                           AgeCase{"plain_58h_not_yet_old", 1.0, 58.0, kBreed, kBreed},
                                           AgeCase{"plain_58_1h_old", 1.0, 58.1, 900, 900},
                                           AgeCase{"straw_5h_first_stage", 0.75, 5.0, kBreed, 709},
                                           AgeCase{"straw_13_4h_still_young", 0.75, 13.4, kBreed, 711},
                                           AgeCase{"straw_13_5h_adult", 0.75, 13.5, kBreed, kBreed},
                                           AgeCase{"sawdust_8_1h_adult", 1.25, 8.1, kBreed, kBreed},
                                           // Old age is 48 real hours past the life span, whatever the flooring.
                                           AgeCase{"sawdust_50h_adult_not_old", 1.25, 50.0, kBreed, kBreed}),
                         [](const auto& info) { return std::string(info.param.name); });

class HerdAgeTest : public FarmFixture {};

TEST_F(HerdAgeTest, ScaledPercentForThePopupFollowsTheClock) {
  addBreed(Breed(1).life(10));
  addPig(1, 700);
  advanceHours(5);
  PigHerd herd(farm(0.75));
  herd.initStatusSet();
  EXPECT_EQ(herd.scaledAgePercent(1), 37);
  advanceHours(8.5);
  // The clock now stands at 13.5 h, and 135 * 0.75 = 101.25 is cut to 101. The herd was not loaded
  // again, so the percentage is worked out at the call, and it may pass 100.
  EXPECT_EQ(herd.scaledAgePercent(1), 101);
  // The herd holds one pig, so place 2 is empty and gives 0.
  EXPECT_EQ(herd.scaledAgePercent(2), 0);
}

TEST(PigAgeStage, PercentTruncatesWholeSecondsThenScales) {
  BreedRow breed;
  breed.lifeSpan = 10;
  // 5 h on straw: p = 50, a = int(37.5) = 37.
  EXPECT_EQ(PigAge::percent(5 * 3600.0 + 0.9, breed), 50);
  EXPECT_EQ(PigAge::scaledPercent(5 * 3600.0, breed, 0.75), 37);
  // The stage comes from the scaled 37, not from the plain 50, and 1 means the first look after
  // the base.
  EXPECT_EQ(PigAge::stage(5 * 3600.0, breed, 0.75), 1);
  // A pig stamped in the future is a fresh piglet, not an error.
  EXPECT_EQ(PigAge::stage(-3600.0, breed, 1.0), 0);
}

TEST(PigAgeStage, BreedWithoutLifeSpanNeverAges) {
  // A zeroed row is also what a pig gets when its breed is not stored. Its life span of 0 cannot
  // be divided by, so the age has to stay at 0 percent even after 1e9 seconds, more than thirty
  // years.
  const BreedRow missing{};
  EXPECT_EQ(PigAge::percent(1e9, missing), 0);
  EXPECT_EQ(PigAge::stage(1e9, missing, 1.0), 0);
}

struct HoursCase {
  double seconds;
  int hours;
};

class WholeHoursTest : public ::testing::TestWithParam<HoursCase> {};

TEST_P(WholeHoursTest, CountsWholeHoursAndWrapsAt150Days) {
  EXPECT_EQ(WholeHours::of(GetParam().seconds), GetParam().hours);
}

// The count starts again after 3600 hours: 3599 h stays 3599, 3600 h gives 0, and 3601 h and 5 s
// give 1. One second before zero is hour -1, where cutting toward zero would give 0.
INSTANTIATE_TEST_SUITE_P(Hours, WholeHoursTest,
                         ::testing::Values(HoursCase{0, 0}, HoursCase{3599.9, 0}, HoursCase{3600, 1},
                                           HoursCase{7199, 1}, HoursCase{3599.0 * 3600, 3599},
                                           HoursCase{3600.0 * 3600, 0}, HoursCase{3601.0 * 3600 + 5, 1},
                                           HoursCase{-1, -1}, HoursCase{-3600, -1}));

}  // namespace

namespace {

struct ItemsCase {
  std::vector<int> items;
  double multiplier;
  bool airConditioner;
};

class FarmConditionsTest : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(FarmConditionsTest, ItemsInUseSetTheFarmInputs) {
  const FarmConditions c = FarmConditions::fromItemsInUse(GetParam().items);
  EXPECT_DOUBLE_EQ(c.growthMultiplier, GetParam().multiplier);
  EXPECT_EQ(c.airConditionerWorking, GetParam().airConditioner);
}

// Items 5 and 6 shift the multiplier by a quarter up and down, and the shifts are added: both
// together give 1.0, where multiplying 1.25 by 0.75 would give 0.9375. The order in the list does
// not matter to item 6, and item 3 beside it changes nothing.
INSTANTIATE_TEST_SUITE_P(Items, FarmConditionsTest,
                         ::testing::Values(ItemsCase{{}, 1.0, false}, ItemsCase{{5}, 1.25, false},
                                           ItemsCase{{6, 3}, 0.75, false}, ItemsCase{{5, 6}, 1.0, false},
                                           ItemsCase{{4, 7}, 1.0, true}));

}  // namespace
