/*
 * Tests the rules for droppings: how long a pig waits after its last one, and how many are made up
 * for time away. Rows are stored through Util and the clock is moved by the fixture. For the
 * random part a second generator with the same seed repeats the expected draws, so both the result
 * and the number of draws taken can be checked.
 */
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "farm/UnchiRules.h"
#include "store/Util.h"

namespace {

class UnchiRulesTest : public FarmFixture {};

TEST_F(UnchiRulesTest, APigLeavesAtMostOneDroppingInTwoHours) {
  Util::regUnchidData(7, 100, 200);  // pig 7's, now
  Util::regUnchidData(8, 120, 200);
  const struct {
    double hoursLater;
    bool blocked;
  } cases[] = {{0, true}, {1.99, true}, {2.0, false}};
  double elapsed = 0;
  for (const auto& c : cases) {
    // The clock moves by the difference, since the cases hold hours from the start: 0, then 1.99,
    // then 0.01 more. At exactly two hours the pig is free again.
    advanceHours(c.hoursLater - elapsed);
    elapsed = c.hoursLater;
    EXPECT_EQ(UnchiRules::leftOneLately(Util::getAllUnchiData(), 7), c.blocked) << c.hoursLater;
  }
  // Only the pig's own newest dropping counts.
  EXPECT_FALSE(UnchiRules::leftOneLately(Util::getAllUnchiData(), 9));
}

TEST_F(UnchiRulesTest, TheNewestOfThePigsDroppingsDecides) {
  Util::regUnchidData(7, 100, 200);
  // After three hours the first dropping no longer blocks, so only the second can.
  advanceHours(3);
  Util::regUnchidData(7, 110, 200);
  EXPECT_TRUE(UnchiRules::leftOneLately(Util::getAllUnchiData(), 7));
}

TEST_F(UnchiRulesTest, CatchUpDrawsOncePerWholeHourAndStoresInsideTheFarm) {
  // A generator whose next draws we can replay.
  eng::Random48 random = seeded(42);
  eng::Random48 replay = seeded(42);
  // 21599 seconds are one short of six hours and count as five.
  const int added = UnchiRules::pigPastMakeUnchi(3, 5 * 3600 + 3599, 115, random);
  int expected = 0;
  for (int hour = 0; hour < 5; ++hour) {
    // A miss costs one draw. A hit costs two more, for x and y, and leaving them out would put the
    // replay out of step.
    if (replay.pick(10) != 1) continue;
    ++expected;
    replay.pick(280);
    replay.pick(300 - 145);
  }
  EXPECT_EQ(added, expected);
  EXPECT_EQ(random.next(), replay.next());  // exactly five hours' draws were taken
  for (const UnchiRow& row : Util::getAllUnchiData()) {
    EXPECT_EQ(row.oya, 3);
    EXPECT_GE(row.pos_x, 20);
    EXPECT_LT(row.pos_x, 300);
    EXPECT_GE(row.pos_y, 145);
    EXPECT_LT(row.pos_y, 300);
  }
}

TEST_F(UnchiRulesTest, CatchUpAddsNothingUnderAnHourOrOnceTenAreStored) {
  eng::Random48 random = seeded(1);
  EXPECT_EQ(UnchiRules::pigPastMakeUnchi(3, 3599, 115, random), 0);
  for (int i = 0; i < 10; ++i) Util::regUnchidData(0, 100, 200);
  // Equal next values prove that a full farm takes no draw at all.
  eng::Random48 untouched = seeded(5), reference = seeded(5);
  EXPECT_EQ(UnchiRules::pigPastMakeUnchi(3, 100 * 3600, 115, untouched), 0);
  EXPECT_EQ(untouched.next(), reference.next());
  EXPECT_EQ(Util::getAllUnchiData().size(), 10u);
}

TEST_F(UnchiRulesTest, NineStoredLetOnePigGoPastTenInOneCatchUp) {
  for (int i = 0; i < 9; ++i) Util::regUnchidData(0, 100, 200);
  // Find a seed whose five hours hit at least twice: the count is taken only once.
  for (long seed = 1; seed < 500; ++seed) {
    eng::Random48 probe = seeded(seed);
    int hits = 0;
    for (int hour = 0; hour < 5; ++hour)
      if (probe.pick(10) == 1) ++hits, probe.pick(280), probe.pick(155);
    // A single hit would end at ten and could not show the count going past it.
    if (hits < 2) continue;
    eng::Random48 random = seeded(seed);
    EXPECT_EQ(UnchiRules::pigPastMakeUnchi(3, 5 * 3600, 115, random), hits);
    EXPECT_EQ(Util::getAllUnchiData().size(), 9u + static_cast<size_t>(hits));
    return;
  }
  FAIL() << "no seed with two hits";
}

}  // namespace
