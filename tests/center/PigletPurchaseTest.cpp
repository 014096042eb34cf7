/*
 * Buys piglets through the whole purchase path and checks the result together with what was
 * stored: points, pig rows, tutorial step, seal and log. Each purchase goes through buy(), which
 * seeds the generator first, so a seed fixes the draw. The fixture's data builder sets up the
 * farm, items and points before buy() is called, because the purchase reads them from the store.
 * Successful purchases, refusals and unusable breed tables are covered in turn, the last two with
 * the demand that nothing stored has changed.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CenterFixture.h"
#include "center/PigletPurchase.h"
#include "engine/base/Random48.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

class PigletPurchaseTest : public CenterFixture {
 protected:
  // Reseeds on every call, so two purchases with the same seed and rank start from the same random
  // values. The pigs are counted before the purchase, so the new piglet is not among them.
  PigletPurchaseResult buy(PigletRank rank, long seed = 1767000000) {
    random_.seed(seed);
    random_.next();
    return PigletPurchase(random_).buy(rank, PigletPurchase::countPigsRaised());
  }
  static int storedPoints() { return Settings::get(SettingsKeys::point_key); }

  eng::Random48 random_;
};

// Seeds whose Rank C draw is a rare class, so the first-piglet rule has work to do.
std::vector<long> rareDrawSeeds(int wanted) {
  std::vector<long> seeds;
  // Runs until enough seeds are found. Six of the 29 rarity draws of Rank C give a class above 1,
  // so a few dozen seeds are normally plenty for three hits.
  for (long seed = 1767000000; static_cast<int>(seeds.size()) < wanted; ++seed) {
    eng::Random48 random;
    // Seeding and spending one value must match buy(), otherwise the seeds found here would give
    // other draws there.
    random.seed(seed);
    random.next();
    // The class is drawn before the candidates are asked for, so any non-empty list will do.
    const auto draw = PigletShop::draw(PigletRank::C, random, [](int, bool) { return std::vector<int>{7, 8, 9}; });
    if (draw.rarity > 1) seeds.push_back(seed);
  }
  return seeds;
}

// Whatever the draw, a player's very first Rank C piglet is the plain breed 1.
TEST_F(PigletPurchaseTest, FirstRankCPigletIsBreedOneOfClassOneWhateverTheDraw) {
  for (const long seed : rareDrawSeeds(3)) {
    // Each seed needs a player who has never had a pig, so the fixture is rebuilt. The calls stay
    // paired with the SetUp before and the TearDown after the test body.
    TearDown();
    SetUp();
    const PigletPurchaseResult result = buy(PigletRank::C, seed);
    ASSERT_TRUE(result.bought()) << result.code;
    EXPECT_EQ(result.rarity, 1);
    EXPECT_EQ(result.breed, 1);
    EXPECT_EQ(result.look, 700);
    // The fixture starts with 3000 points and Rank C costs 100.
    EXPECT_EQ(result.points, 2900);
    EXPECT_EQ(storedPoints(), 2900);
    const auto pig = Util::getPigData(result.pigNo);
    ASSERT_TRUE(pig);
    EXPECT_EQ(result.pigNo, 1);
    EXPECT_EQ(pig->bType, 1);
    EXPECT_EQ(pig->nType, 700);
    EXPECT_EQ(pig->isAlive, 1);
    EXPECT_EQ(pig->weight, result.weight);
    EXPECT_GE(pig->weight, 1);
    EXPECT_LE(pig->weight, 10);
    // The purchase changes the points, so the seal has to match the new value as well.
    EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
  }
}

// Once the player has had a pig, Rank C draws like any rank.
TEST_F(PigletPurchaseTest, LaterRankCPigletsFollowTheDraw) {
  // One pig on the farm is enough to switch the first-piglet rule off.
  data_->livingPigs(1);
  std::set<int> breeds;
  for (long seed = 1767000000; seed < 1767000029; ++seed) {
    data_->points(100);
    const PigletPurchaseResult result = buy(PigletRank::C, seed);
    ASSERT_TRUE(result.bought()) << result.code;
    breeds.insert(result.breed);
    EXPECT_EQ(Util::getAbout(result.breed)->rare, result.rarity);
    EXPECT_EQ(Util::getPigData(result.pigNo)->nType, result.look);
    // Without this the third purchase would be refused: one pig plus two piglets fill the three
    // places, which gives code 4.
    Util::shipmentPig(result.pigNo, 10);  // keep room on the farm
  }
  // A single breed over 29 seeds would mean that something still overrides the draw.
  EXPECT_GT(breeds.size(), 1u);
}

struct ExactPointsCase {
  PigletRank rank;
  int shippedBreeds;
};

class ExactPointsTest : public PigletPurchaseTest, public testing::WithParamInterface<ExactPointsCase> {};

TEST_P(ExactPointsTest, PointsEqualToThePriceLeaveZero) {
  data_->shippedBreeds(GetParam().shippedBreeds);
  // Having exactly the price must be enough: 1000 points for Rank A leave 0, not a refusal.
  data_->points(PigletShop::price(GetParam().rank));
  const PigletPurchaseResult result = buy(GetParam().rank);
  ASSERT_TRUE(result.bought()) << result.code;
  EXPECT_EQ(result.points, 0);
  EXPECT_EQ(storedPoints(), 0);
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
}

INSTANTIATE_TEST_SUITE_P(Ranks, ExactPointsTest,
                         testing::Values(ExactPointsCase{PigletRank::A, 20}, ExactPointsCase{PigletRank::B, 10},
                                         ExactPointsCase{PigletRank::C, 0}));

struct RefusalCase {
  const char* label;
  int livingPigs;
  std::vector<std::pair<int, int>> items;  // item number, in use
  int points;
  int code;
};

class RefusalTest : public PigletPurchaseTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ARefusedPurchaseChangesNothing) {
  const RefusalCase& c = GetParam();
  data_->livingPigs(c.livingPigs);
  for (const auto& [itemNo, inUse] : c.items) data_->item(itemNo, inUse);
  data_->points(c.points);
  // Step 1 is the one a successful purchase moves to 2, so finding it unchanged shows that no
  // purchase took effect.
  data_->setInt("tutorial_step", 1);
  // Counted after the pigs of the case are in place, so only rows added by a purchase would make a
  // difference.
  const int rowsBefore = pigRows();
  // All three ranks must give the same code, so 99 points are chosen to lie below even the
  // cheapest price of 100.
  for (const PigletRank rank : {PigletRank::A, PigletRank::B, PigletRank::C}) {
    const PigletPurchaseResult result = buy(rank);
    EXPECT_EQ(result.code, c.code) << PigletShop::rankNumber(rank);
    EXPECT_EQ(result.points, c.points);
  }
  EXPECT_EQ(storedPoints(), c.points);
  EXPECT_EQ(pigRows(), rowsBefore);
  EXPECT_EQ(Settings::get(SettingsKeys::tutorial_step), 1);
}

// The first four cases have 5000 points, so lack of points cannot be the reason. Item 8 and item 9
// each add a place to the basic three, and item 2 in use takes one: two pigs plus the cleaning pig
// fill the farm.
INSTANTIATE_TEST_SUITE_P(Reasons, RefusalTest,
                         testing::Values(RefusalCase{"full_at_3", 3, {}, 5000, 4},
                                         RefusalCase{"full_at_4", 4, {{8, 1}}, 5000, 5},
                                         RefusalCase{"full_at_5", 5, {{8, 1}, {9, 0}}, 5000, 6},
                                         RefusalCase{"cleaning_pig_last_place", 2, {{2, 1}}, 5000, 8},
                                         RefusalCase{"too_few_points", 0, {}, 99, 3}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PigletPurchaseTest, CleaningPigLogsWhyAndOnePigStillFits) {
  data_->item(2, 1);
  data_->livingPigs(2);
  EXPECT_EQ(buy(PigletRank::C).code, 8);
  EXPECT_NE(logText().find("cleanpig is useing"), std::string::npos);
  TearDown();
  SetUp();
  data_->item(2, 1);
  // One pig and the cleaning pig take two of the three places, so the purchase goes through.
  data_->livingPigs(1);
  EXPECT_TRUE(buy(PigletRank::C).bought());
}

TEST_F(PigletPurchaseTest, TheFirstPurchaseMovesTheTutorialOnOnlyFromStepOne) {
  // The step decides, not the number of purchases: 1 becomes 2, while 0 and 6 stay as they are.
  for (const auto& [before, after] : std::vector<std::pair<int, int>>{{1, 2}, {0, 0}, {6, 6}}) {
    data_->setInt("tutorial_step", before);
    data_->points(100);
    const auto result = buy(PigletRank::C);
    ASSERT_TRUE(result.bought());
    EXPECT_EQ(Settings::get(SettingsKeys::tutorial_step), after) << before;
    Util::shipmentPig(result.pigNo, 10);
  }
}

TEST_F(PigletPurchaseTest, TheDrawIsLogged) {
  data_->livingPigs(1);
  const auto result = buy(PigletRank::B);
  ASSERT_TRUE(result.bought());
  // Rank B sells no grazing breeds, so the expected count is taken without them.
  const int n = static_cast<int>(Util::getAboutAllNo(result.rarity, false).size());
  EXPECT_NE(logText().find(std::to_string(n) + " "), std::string::npos);
  EXPECT_NE(logText().find(" " + std::to_string(result.breed) + "\n"), std::string::npos);
}

struct BrokenBreedsCase {
  const char* label;
  std::vector<std::string> lines;  // the whole breed table
  PigletRank rank;
  const char* logged;
};

class BrokenBreedsTest : public PigletPurchaseTest, public testing::WithParamInterface<BrokenBreedsCase> {};

// A breed table that cannot give the drawn piglet: nothing is sold and nothing is charged.
TEST_P(BrokenBreedsTest, SellsNothingAndChargesNothing) {
  // Comes before the registrations, so that the lines of the case are the only breeds left.
  Util::init_app();
  for (const std::string& line : GetParam().lines) Util::regAboutData(Util::split(line, ','));
  // Keeps the first-piglet rule out, so the drawn class meets the broken table unchanged.
  data_->livingPigs(1);
  data_->shippedBreeds(1);
  const int rowsBefore = pigRows();
  const auto result = buy(GetParam().rank);
  EXPECT_EQ(result.code, PigletShop::kCodeNotNow);
  EXPECT_EQ(storedPoints(), 3000);
  EXPECT_EQ(pigRows(), rowsBefore);
  EXPECT_NE(logText().find(GetParam().logged), std::string::npos);
}

// The ninth field of a line is the class. The first table has only class 1, while Rank A draws 3
// to 5. The second has one breed for each class of Rank C, so whichever is drawn lacks a look.
INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenBreedsTest,
    testing::Values(BrokenBreedsCase{"no_rare_class",
                                     {"1,Pink Pig,,0,0,1,0,Hi!,1,Plain.,600,240,700-701-702-703,4,"},
                                     PigletRank::A,
                                     "no piglet of class"},
                    BrokenBreedsCase{"no_young_look",
                                     {"1,Pink Pig,,0,0,1,0,Hi!,1,Plain.,600,240,,4,",
                                      "2,Spotted Pig,,0,0,1,0,Hi!,2,Plain.,600,240,,4,",
                                      "3,Black Pig,,0,0,1,0,Hi!,3,Plain.,600,240,,4,"},
                                     PigletRank::C,
                                     "has no piglet look"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FirstYoungLookTest, FirstNumberOfTheYoungLooks) {
  const struct {
    const char* looks;
    int first;
  } cases[] = {{"700-701-702-703", 700}, {"716", 716}, {"", 0}, {" 712-713", 712}};
  // The number ends at the first dash and a leading blank is skipped, so " 712-713" gives 712.
  for (const auto& c : cases) {
    BreedRow breed;
    breed.no_young = c.looks;
    EXPECT_EQ(PigletPurchase::firstYoungLook(breed), c.first) << c.looks;
  }
}

}  // namespace
