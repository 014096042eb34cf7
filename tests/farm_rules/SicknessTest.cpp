/*
 * Tests how droppings and sick pigs set the chance of infection, and how the herd draws against
 * that chance. Droppings get old by moving the fixture's clock, so they must be registered before
 * the hours are advanced. A pig counts as sick once its bType is 901. The tests on draw order
 * repeat the herd's draws on a second generator with the same seed and compare the next value of
 * both.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FarmFixture.h"
#include "farm/PigHerd.h"
#include "farm/Sickness.h"
#include "store/Util.h"

namespace {

struct ChanceCase {
  // A negative value means that no dropping is laid at all, which differs from 0, a dropping just
  // made.
  double droppingHours;
  int sickPigs;
  int expectedPercent;
};

// FarmFixture already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class SpreadChanceTest : public FarmFixture, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(SpreadChanceTest, OldestDroppingAndSickCountSetTheChance) {
  const ChanceCase& c = GetParam();
  addBreed(Breed(1));
  std::vector<int> pigs;
  for (int i = 0; i < c.sickPigs; ++i) pigs.push_back(addPig(1, 700));
  for (const int no : pigs) Util::changePigAge(no, 901, 901);
  // A healthy pig is present in each case, so counting the whole list instead of the sick ones
  // would give a wrong chance.
  addPig(1, 700);
  if (c.droppingHours >= 0) {
    Util::regUnchidData(1, 100, 100);
    advanceHours(c.droppingHours);
    Util::regUnchidData(1, 120, 100);  // a fresh one after it must not count
  }
  EXPECT_EQ(Sickness::spreadPercent(Util::getAllUnchiData(), Util::getAllPigData(true, 0)), c.expectedPercent);
}

INSTANTIATE_TEST_SUITE_P(Droppings, SpreadChanceTest,
                         ::testing::Values(ChanceCase{-1, 0, 0}, ChanceCase{-1, 5, 0}, ChanceCase{0, 0, 1},
                                           ChanceCase{1.99, 0, 1}, ChanceCase{2, 0, 2}, ChanceCase{4, 0, 3},
                                           ChanceCase{6, 0, 5}, ChanceCase{11.9, 0, 5}, ChanceCase{12, 0, 10},
                                           ChanceCase{14, 0, 15}, ChanceCase{18.5, 0, 15}, ChanceCase{19, 0, 20},
                                           ChanceCase{24.9, 0, 20}, ChanceCase{25, 0, 30}, ChanceCase{20, 1, 24},
                                           ChanceCase{20, 2, 28}, ChanceCase{25, 4, 54}, ChanceCase{25, 5, 60},
                                           ChanceCase{25, 7, 60}));

class SicknessSpreadTest : public FarmFixture {};

TEST_F(SicknessSpreadTest, NoDroppingsNeverMakeAnyoneSick) {
  addBreed(Breed(1));
  for (int i = 0; i < 5; ++i) Util::changePigAge(addPig(1, 700), 901, 901);
  const int healthy = addPig(1, 700);
  eng::Random48 random = seeded(7);
  PigHerd herd(farm(), random);
  for (int i = 0; i < 500; ++i) herd.influCheck();
  EXPECT_EQ(pig(healthy).bType, 1);
}

TEST_F(SicknessSpreadTest, VaccinatedPigNeverFallsSickAndOthersDo) {
  addBreed(Breed(1).life(1000));
  const int vaccinated = addPig(1, 700);
  const int open = addPig(1, 700);
  Util::changePigStatus(vaccinated);
  Util::regUnchidData(1, 100, 100);
  advanceHours(30);  // 30 % per draw
  eng::Random48 random = seeded(11);
  PigHerd herd(farm(), random);
  herd.initStatusSet();  // the view is stale on purpose: vaccination is read fresh
  // At 30 % or more a round, the chance that the open pig stays healthy through 200 rounds is
  // practically nil, so its sickness does not hang on the seed.
  for (int i = 0; i < 200; ++i) herd.influCheck();
  EXPECT_EQ(pig(vaccinated).bType, 1);
  EXPECT_EQ(pig(vaccinated).nType, 700);
  EXPECT_EQ(pig(open).bType, 901);
  EXPECT_EQ(pig(open).nType, 901);
}

TEST_F(SicknessSpreadTest, OneDrawPerPigInListOrder) {
  addBreed(Breed(1));
  const int first = addPig(1, 700);
  const int second = addPig(1, 700);
  const int third = addPig(1, 700);
  Util::changePigStatus(second);  // still draws
  Util::regUnchidData(1, 100, 100);
  advanceHours(25);  // 30 %
  eng::Random48 random = seeded(3);
  eng::Random48 replay = seeded(3);
  PigHerd herd(farm(), random);
  herd.influCheck();
  // The chance is written out by hand: a dropping of 25 hours and no sick pig give 30 %. Fed with
  // the same seed, the draw must name the pigs the herd has just made sick.
  const std::vector<int> expected = Sickness::draw(Util::getAllPigData(true, 0), 30, replay);
  EXPECT_EQ(random.next(), replay.next()) << "three draws, one per pig";
  for (const int no : {first, third}) {
    const bool shouldBeSick = std::find(expected.begin(), expected.end(), no) != expected.end();
    EXPECT_EQ(pig(no).bType == 901, shouldBeSick) << "pig " << no;
  }
  // Checked apart from the loop, because this pig must stay healthy whatever its draw was.
  EXPECT_EQ(pig(second).bType, 1);
}

struct HourCase {
  bool droppings;
  bool airConditioner;
  long seed;
};

class HourlySicknessTest : public FarmFixture, public ::testing::WithParamInterface<HourCase> {};

// Draws: one round of two pigs per influCheck, and the coin for a working AC.
TEST_P(HourlySicknessTest, DrawRoundsFollowDroppingsAndAirConditioner) {
  const HourCase& c = GetParam();
  addBreed(Breed(1));
  addPig(1, 700);
  addPig(1, 700);
  if (c.droppings) Util::regUnchidData(1, 100, 100);
  eng::Random48 random = seeded(c.seed);
  eng::Random48 replay = seeded(c.seed);
  PigHerd herd(farm(1.0, c.airConditioner), random);
  herd.hourlySickness();

  // One draw for each of the two pigs; the values do not matter, only how far the generator moves.
  const auto round = [&replay] {
    replay.next();
    replay.next();
  };
  if (c.droppings) round();
  // The real function runs on the replay generator, so it uses up a coin just where the herd does.
  // It must come after the droppings round, or the coin would be read from the wrong draw.
  if (Sickness::secondDrawHappens(c.airConditioner, replay)) round();
  EXPECT_EQ(random.next(), replay.next());
}

// With neither droppings nor air conditioner there is still one round, the second; with droppings
// alone there are two. A working air conditioner leaves the second round to the coin.
INSTANTIATE_TEST_SUITE_P(Rounds, HourlySicknessTest,
                         ::testing::Values(HourCase{false, false, 1}, HourCase{true, false, 1}, HourCase{true, true, 1},
                                           HourCase{true, true, 2}, HourCase{false, true, 3},
                                           HourCase{false, true, 4}));

TEST(SicknessCoin, WorkingAirConditionerHalvesTheSecondDraw) {
  eng::Random48 random;
  random.seed(42);
  int happened = 0;
  constexpr int kTries = 100000;
  for (int i = 0; i < kTries; ++i) happened += Sickness::secondDrawHappens(true, random) ? 1 : 0;
  // Over 100000 tries the standard deviation is about 0.16 points, so 0.5 leaves room for some
  // three of them.
  EXPECT_NEAR(100.0 * happened / kTries, 50.0, 0.5);
  EXPECT_TRUE(Sickness::secondDrawHappens(false, random));
}

}  // namespace
