/*
 * Repeats the piglet draw thousands of times per rank on the breed lists from the store and
 * compares class shares, weights and breeds with expected tables. Separate cases then pin the
 * exact sequence of random values: a copy of the seeded generator replays the same picks beside
 * the real draw, and both must end in the same state. The last part gives a hand-made draw to the
 * first-piglet rule, which changes a finished draw and is handed no generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "CenterFixture.h"
#include "center/PigletShop.h"
#include "engine/base/Random48.h"
#include "store/Util.h"

namespace {

struct ShareCase {
  PigletRank rank;
  std::map<int, double> shares;  // class -> expected share
  // Both ends are inclusive, so 5 to 19 means fifteen different weights.
  int weightFrom;
  int weightTo;
};

class PigletShareTest : public CenterFixture, public testing::WithParamInterface<ShareCase> {
 protected:
  std::vector<int> candidates(int rarity, bool withGrazing) {
    // The entry is created on first use and then kept for the rest of the test, so the many draws
    // do not each query the breed table. An empty list counts as not loaded and is asked for again
    // on the next call.
    auto& list = cache_[{rarity, withGrazing}];
    if (list.empty()) list = Util::getAboutAllNo(rarity, withGrazing);
    return list;
  }
  std::map<std::pair<int, bool>, std::vector<int>> cache_;
};

// One purchase per scene: the scene seeds the generator from the clock in whole seconds
// and spends one value, so consecutive seconds stand for consecutive purchases.
TEST_P(PigletShareTest, ClassesComeInTheRanksProportionsFromTheirCandidates) {
  const ShareCase& c = GetParam();
  constexpr int kPurchases = 29000;
  std::map<int, int> classes;
  std::map<int, std::set<int>> drawnBreeds;
  std::set<int> weights;
  const PigletShop::Candidates source = [this](int rarity, bool grazing) { return candidates(rarity, grazing); };
  for (int second = 0; second < kPurchases; ++second) {
    eng::Random48 random;
    random.seed(1767000000 + second);
    random.next();
    const PigletDraw draw = PigletShop::draw(c.rank, random, source);
    ++classes[draw.rarity];
    weights.insert(draw.weight);
    const auto list = candidates(draw.rarity, PigletShop::withGrazing(c.rank));
    ASSERT_NE(std::find(list.begin(), list.end(), draw.breed), list.end())
        << "breed " << draw.breed << " is no candidate of class " << draw.rarity;
    drawnBreeds[draw.rarity].insert(draw.breed);
  }
  std::set<int> drawnClasses;
  for (const auto& [rarity, share] : c.shares) {
    const double expected = kPurchases * share;
    const double spread = std::sqrt(kPurchases * share * (1 - share));
    // A class that never came up is inserted here with count 0 and so fails the comparison. Five
    // standard deviations leave room for chance: class 5 of Rank A expects 1000 purchases with a
    // spread of about 31, so roughly 845 to 1155 pass.
    EXPECT_NEAR(classes[rarity], expected, 5 * spread) << "class " << rarity;
    drawnClasses.insert(rarity);
    // Every candidate turns up: the breed draw covers the whole list.
    EXPECT_EQ(drawnBreeds[rarity].size(), candidates(rarity, PigletShop::withGrazing(c.rank)).size()) << rarity;
  }
  for (const auto& [rarity, count] : classes) EXPECT_TRUE(drawnClasses.count(rarity)) << "unexpected class " << rarity;
  // The lowest, the highest and the number of different weights together show that the range is
  // met exactly and has no gaps.
  EXPECT_EQ(*weights.begin(), c.weightFrom);
  EXPECT_EQ(*weights.rbegin(), c.weightTo);
  EXPECT_EQ(static_cast<int>(weights.size()), c.weightTo - c.weightFrom + 1);
  // The drawn breed really is of the drawn class; only Rank A sells grazing breeds.
  for (const auto& [rarity, breeds] : drawnBreeds) {
    for (const int breed : breeds) {
      const auto about = Util::getAbout(breed);
      ASSERT_TRUE(about) << breed;
      EXPECT_EQ(about->rare, rarity) << breed;
      if (c.rank != PigletRank::A) {
        EXPECT_EQ(about->isExer, 0) << breed;
      }
    }
  }
}

// The numerators of each rank add up to 29, the number of rarity draws: 1 + 9 + 19 for Rank A.
INSTANTIATE_TEST_SUITE_P(
    Ranks, PigletShareTest,
    testing::Values(ShareCase{PigletRank::A, {{5, 1.0 / 29}, {4, 9.0 / 29}, {3, 19.0 / 29}}, 5, 19},
                    ShareCase{PigletRank::B, {{4, 2.0 / 29}, {3, 4.0 / 29}, {2, 23.0 / 29}}, 5, 14},
                    ShareCase{PigletRank::C, {{3, 2.0 / 29}, {2, 4.0 / 29}, {1, 23.0 / 29}}, 1, 10}));

// This test runs without a parameter, so GetParam() must not be called in it. Classes 3 to 5 are
// the ones Rank A can draw.
TEST_F(PigletShareTest, RankAAlsoSellsGrazingBreeds) {
  bool grazingSeen = false;
  for (int rarity = 3; rarity <= 5; ++rarity) {
    for (const int breed : candidates(rarity, true)) grazingSeen = grazingSeen || Util::getAbout(breed)->isExer == 1;
  }
  EXPECT_TRUE(grazingSeen);
}

// Rarity first, then weight, then the breed: three values of the generator in that order.
TEST(PigletDrawOrderTest, RarityThenWeightThenBreed) {
  eng::Random48 random;
  random.seed(4242);
  // The copy has to be taken after seeding and before the draw, so that both generators start from
  // the same state.
  eng::Random48 replay = random;
  std::vector<std::pair<int, bool>> asked;
  const std::vector<int> list{11, 12, 13, 14, 15, 16, 17};
  const PigletDraw draw = PigletShop::draw(PigletRank::A, random, [&](int rarity, bool grazing) {
    asked.emplace_back(rarity, grazing);
    return list;
  });
  // These picks must stay separate statements in this order, since each one moves the replay
  // generator on.
  const int rarity = PigletShop::rarityClass(PigletRank::A, replay.pick(29));
  const int weight = 5 + replay.pick(15);
  const int index = replay.pick(static_cast<int>(list.size()));
  EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{rarity, true}}));
  EXPECT_EQ(draw.rarity, rarity);
  EXPECT_EQ(draw.weight, weight);
  EXPECT_EQ(draw.index, index);
  EXPECT_EQ(draw.breed, list[static_cast<size_t>(index)]);
  // Equal next values show that the draw spent exactly the three picks and nothing more.
  EXPECT_EQ(random.next(), replay.next());
}

TEST(PigletDrawOrderTest, AnEmptyCandidateListGivesBreedZeroAndSpendsTheSameDraws) {
  eng::Random48 random;
  random.seed(99);
  eng::Random48 replay = random;
  const PigletDraw draw = PigletShop::draw(PigletRank::B, random, [](int, bool) { return std::vector<int>{}; });
  EXPECT_EQ(draw.breed, 0);
  EXPECT_EQ(draw.candidates, 0);
  // Three plain steps stand for the rarity, weight and breed picks, so the breed pick is spent
  // even with nothing to choose from.
  for (int i = 0; i < 3; ++i) replay.next();
  EXPECT_EQ(random.next(), replay.next());
}

struct FirstPigletCase {
  PigletRank rank;
  bool hadPigBefore;
  int rarity;
  int breed;
};

class FirstPigletTest : public testing::TestWithParam<FirstPigletCase> {};

TEST_P(FirstPigletTest, OnlyRankCForAPlayerWithoutPigsGivesBreedOne) {
  PigletDraw draw;
  // Class 3 and breed 40 differ from the rule's 1 and 1, so an untouched draw can be told from a
  // rewritten one.
  draw.rarity = 3;
  draw.breed = 40;
  PigletShop::applyFirstPigletRule(GetParam().rank, GetParam().hadPigBefore, draw);
  EXPECT_EQ(draw.rarity, GetParam().rarity);
  EXPECT_EQ(draw.breed, GetParam().breed);
}

INSTANTIATE_TEST_SUITE_P(Players, FirstPigletTest,
                         testing::Values(FirstPigletCase{PigletRank::C, false, 1, 1},
                                         FirstPigletCase{PigletRank::C, true, 3, 40},
                                         FirstPigletCase{PigletRank::B, false, 3, 40},
                                         FirstPigletCase{PigletRank::A, false, 3, 40}));

}  // namespace
