/*
 * Checks what a meal adds to a pig's weight and when that is stored. MealGain::roll draws a gain
 * from 0 to 4 with odds set by the food kind. PigHerd::pigEating takes that draw and shows the new
 * weight and meal time in the herd's view, and pigEatEnd later writes them to the store together
 * with the food history. The herd draws from the generator it is handed, so a test can seed a
 * second one alike and foretell the gain.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "FarmFixture.h"
#include "farm/MealGain.h"
#include "farm/PigHerd.h"
#include "store/Util.h"

namespace {

struct OddsCase {
  int kind;
  std::array<double, 5> percentByGain;  // gains 0 to 4
};

void PrintTo(const OddsCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class MealOddsTest : public ::testing::TestWithParam<OddsCase> {};

TEST_P(MealOddsTest, GainOddsMatchPerFoodKind) {
  constexpr int kMeals = 200000;
  eng::Random48 random;
  // A fixed seed for each kind gives the same counts on each run, so the test cannot pass one day
  // and fail the next.
  random.seed(20260610 + GetParam().kind);
  std::array<int, 5> counts{};
  // at() throws on a gain above 4, and a negative gain turns into a huge index through the cast,
  // so neither can write outside the array.
  for (int i = 0; i < kMeals; ++i) ++counts.at(static_cast<size_t>(MealGain::roll(GetParam().kind, random)));
  for (size_t gain = 0; gain < counts.size(); ++gain) {
    const double percent = 100.0 * counts[gain] / kMeals;
    const double expected = GetParam().percentByGain[gain];
    // A gain without odds must not turn up even once. For the others half a point is 1000 of the
    // 200000 meals, while chance moves a 50 percent gain by only about 0.11 points.
    if (expected == 0)
      EXPECT_EQ(counts[gain], 0) << "kind " << GetParam().kind << " gain " << gain;
    else
      EXPECT_NEAR(percent, expected, 0.5) << "kind " << GetParam().kind << " gain " << gain;
  }
}

// Each row adds up to 100. The mean gain grows with the kind: 0.7 for kinds 1 to 3, 1.6 for 4 to
// 6, 2.0 for 7 and 2.4 for 8.
INSTANTIATE_TEST_SUITE_P(Kinds, MealOddsTest,
                         ::testing::Values(OddsCase{1, {50, 30, 20, 0, 0}}, OddsCase{2, {50, 30, 20, 0, 0}},
                                           OddsCase{3, {50, 30, 20, 0, 0}}, OddsCase{4, {20, 30, 20, 30, 0}},
                                           OddsCase{5, {20, 30, 20, 30, 0}}, OddsCase{6, {20, 30, 20, 30, 0}},
                                           OddsCase{7, {10, 30, 20, 30, 10}}, OddsCase{8, {0, 30, 20, 30, 20}},
                                           // An unknown kind has base 0 and still gains sometimes.
                                           OddsCase{9, {60, 30, 10, 0, 0}}));

class MealTest : public FarmFixture {};

TEST_F(MealTest, MealGainsInViewAtOnceAndStoresAtTheEnd) {
  addBreed(Breed(1));
  const int no = addPig(1, 700, 10);
  eng::Random48 random = seeded(99);
  // Seeded like the herd's generator, so the roll below repeats the draw made in pigEating. This
  // works only while loading the herd takes no draw of its own.
  eng::Random48 expected = seeded(99);
  PigHerd herd(farm(), random);
  herd.initStatusSet();

  const std::optional<PigHerd::Meal> meal = herd.pigEating(1, 8);
  ASSERT_TRUE(meal.has_value());
  const int gain = MealGain::roll(8, expected);
  EXPECT_EQ(meal->gain, gain);
  // The bubble number runs against the gain: kind 8 gains 1 to 4, which gives bubbles 4 to 1.
  EXPECT_EQ(meal->bubble, 5 - gain);
  EXPECT_EQ(herd.pig(1)->weight, 10 + gain);
  EXPECT_EQ(herd.pig(1)->lastEat, Util::nowDateStr());
  EXPECT_EQ(pig(no).weight, 10) << "stored only when the meal ends";

  // The minute check may rebuild the view while the pig is still eating.
  herd.initStatusSet();
  EXPECT_EQ(herd.pig(1)->weight, 10 + gain);

  // The clock moves on so that the stored meal time can be told from the start of the meal: it
  // must be the time the meal ended.
  advanceSeconds(1);
  ASSERT_TRUE(herd.pigEatEnd(1, 8, 0));
  EXPECT_EQ(pig(no).weight, 10 + gain);
  EXPECT_EQ(pig(no).food, "8");
  EXPECT_EQ(pig(no).lastEat, Util::nowDateStr());

  // A second meal is appended to the history after a space, oldest first, and does not replace the
  // earlier one.
  herd.pigEating(1, 3);
  herd.pigEatEnd(1, 3, 0);
  EXPECT_EQ(pig(no).food, "8 3");
  herd.initStatusSet();
  EXPECT_EQ(herd.pig(1)->food, "8 3");
}

TEST_F(MealTest, MealForMissingPigTouchesNothing) {
  eng::Random48 random = seeded(5);
  // A copy taken before the herd uses the generator. If a refused meal took a draw, the two would
  // differ at the next one, and replays from a recorded seed would drift apart.
  const eng::Random48 before = random;
  PigHerd herd(farm(), random);
  herd.initStatusSet();
  EXPECT_FALSE(herd.pigEating(1, 8).has_value());
  EXPECT_FALSE(herd.pigEatEnd(1, 8, 0));
  eng::Random48 copy = before;
  EXPECT_EQ(random.next(), copy.next()) << "no draw taken";
}

TEST_F(MealTest, RecordedSeedReplaysTheSameGains) {
  addBreed(Breed(1));
  addPig(1, 700);
  const auto gains = [](long seed) {
    eng::Random48 random = seeded(seed);
    PigHerd herd(farm(), random);
    herd.initStatusSet();
    std::vector<int> out;
    // These meals are never ended, so no gain reaches the store and each run starts from the same
    // stored weight.
    for (int i = 0; i < 20; ++i) out.push_back(herd.pigEating(1, 7)->gain);
    return out;
  };
  EXPECT_EQ(gains(1234), gains(1234));
  EXPECT_NE(gains(1234), gains(4321));
}

}  // namespace
