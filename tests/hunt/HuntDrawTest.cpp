/*
 * Checks the hunt's piglet draw from the single random number up to whole hunts. A draw r picks a
 * rarity class, the class and the setup give a list of candidate breeds, and a piglet is taken
 * from that list with a look and a weight. The tables of cases run these stages one after another,
 * first with setups built by hand and then with one read back from the store. The class rules need
 * no data, while the suites on HuntFixture read breed rows from the master tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "HuntFixture.h"
#include "engine/base/Random48.h"
#include "hunt/HuntDraw.h"
#include "store/Util.h"

namespace {

// These numbers are the stored area values as well: storeSetup writes kPond to the settings,
// fromStore has to read 3 back, and groundCode puts that 3 in front of its letter.
constexpr int kForest = 1;
constexpr int kPlain = 2;
constexpr int kPond = 3;

// --- Rarity class by the draw r = 0..28 ------------------------------------

struct ClassCase {
  // Becomes the last part of the generated test name, so it has to be unique within its table and
  // made of letters and digits.
  std::string name;
  bool pond;
  HuntSetup setup;
  std::string classes;  // the class for r = 0, 1, ..., 28
};

class HuntClassTest : public testing::TestWithParam<ClassCase> {};

// Each class is one digit, so position r in the string is the class of draw r and a mismatch shows
// at once which draw moved. The length check comes first because a string that is too short or too
// long would make that reading wrong.
TEST_P(HuntClassTest, EachDrawGivesItsClass) {
  const ClassCase& c = GetParam();
  ASSERT_EQ(c.classes.size(), 29u);
  std::string got;
  for (int r = 0; r < HuntDraw::kRarityDraws; ++r)
    got += std::to_string(c.pond ? HuntDraw::pondClass(r, c.setup) : HuntDraw::challengeClass(r, c.setup));
  EXPECT_EQ(got, c.classes);
}

// A normal forest ticket gives class 1 for r = 0..8 and 12..24, class 6 for 9, class 3 for 10 and
// 11 and class 2 for 25..28. That is 22, 1, 2 and 4 of the 29 draws. A rare ticket with grazing
// gives class 3 on 23 draws, class 6 on 9, class 5 on 10 and class 4 on 25..28. With a normal
// ticket the complete book changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Tickets, HuntClassTest,
    testing::Values(
        ClassCase{"ForestNormal", false, huntSetup(kForest, false, false, false), "11111111163311111111111112222"},
        ClassCase{"PlainNormalBookComplete", false, huntSetup(kPlain, false, true, true),
                  "11111111163311111111111112222"},
        ClassCase{"ForestRare", false, huntSetup(kForest, true, true, false), "33333333365333333333333334444"},
        // A complete book turns draws 6 and 7 into hunt-only breeds.
        ClassCase{"ForestRareBookComplete", false, huntSetup(kForest, true, true, true),
                  "33333366365333333333333334444"},
        // The plain's class 5 waits for the grazing breeds; the forest's does not.
        ClassCase{"PlainRareNoGrazing", false, huntSetup(kPlain, true, false, false), "33333333364333333333333334444"},
        ClassCase{"ForestRareNoGrazing", false, huntSetup(kForest, true, false, false),
                  "33333333365333333333333334444"},
        ClassCase{"PondNormal", true, huntSetup(kPond, false, false, false), "11111111163311111111111112222"},
        // The pond ignores the book; without grazing its class 6 becomes 5.
        ClassCase{"PondRareBookComplete", true, huntSetup(kPond, true, true, true), "33333333365333333333333334444"},
        ClassCase{"PondRareNoGrazing", true, huntSetup(kPond, true, false, true), "33333333355333333333333334444"}),
    [](const testing::TestParamInfo<ClassCase>& info) { return info.param.name; });

// --- Candidates on the shipped breed data -----------------------------------

struct HuntOnlyCase {
  std::string name;
  bool pond;
  HuntSetup setup;
  std::vector<int> breeds;
};

// Needs the fixture although the setup is built by hand, because the candidate lists come from the
// breed rows.
class HuntOnlyCandidatesTest : public HuntFixture, public testing::WithParamInterface<HuntOnlyCase> {};

TEST_P(HuntOnlyCandidatesTest, ClassSixTakesTheGroundsOwnBreeds) {
  const HuntOnlyCase& c = GetParam();
  const auto got = c.pond ? HuntDraw::pondCandidates(HuntDraw::kHuntOnlyClass, c.setup)
                          : HuntDraw::challengeCandidates(HuntDraw::kHuntOnlyClass, c.setup);
  // Compares whole vectors, so the order counts too: ascending breed numbers, with the special
  // breed at the end.
  EXPECT_EQ(got, c.breeds);
}

// A normal ticket gives each ground two breeds of its own, and a rare ticket replaces them with
// others. Breed 73 is a grazing breed in effect: it drops out when withGrazing is false. The
// complete book adds 903 only together with grazing, since the same book without grazing still
// gives just 71 and 72.
INSTANTIATE_TEST_SUITE_P(
    Grounds, HuntOnlyCandidatesTest,
    testing::Values(HuntOnlyCase{"ForestNormal", false, huntSetup(kForest, false, true, false), {65, 66}},
                    HuntOnlyCase{"PlainNormal", false, huntSetup(kPlain, false, true, false), {67, 68}},
                    HuntOnlyCase{"PondNormal", true, huntSetup(kPond, false, true, false), {69, 70}},
                    HuntOnlyCase{"ForestRare", false, huntSetup(kForest, true, true, false), {71, 72, 73}},
                    HuntOnlyCase{"ForestRareNoGrazing", false, huntSetup(kForest, true, false, false), {71, 72}},
                    // The special 903 joins once the book is complete; 904 never does.
                    HuntOnlyCase{
                        "ForestRareBookComplete", false, huntSetup(kForest, true, true, true), {71, 72, 73, 903}},
                    HuntOnlyCase{"ForestRareBookNoGrazing", false, huntSetup(kForest, true, false, true), {71, 72}},
                    HuntOnlyCase{"PlainRare", false, huntSetup(kPlain, true, true, true), {74, 75, 76}},
                    HuntOnlyCase{"PondRareBookComplete", true, huntSetup(kPond, true, true, true), {77, 78}}),
    [](const testing::TestParamInfo<HuntOnlyCase>& info) { return info.param.name; });

struct OrdinaryCase {
  std::string name;
  int area;
  bool grazing;
};

class OrdinaryCandidatesTest : public HuntFixture, public testing::WithParamInterface<OrdinaryCase> {};

// The forest's piglets are picky eaters, the plain's are not, the pond has both; none
// of them is a hunt-only breed, and grazing breeds wait for 20 shipped breeds.
TEST_P(OrdinaryCandidatesTest, ClassesOneToFiveFollowTheGround) {
  const OrdinaryCase& c = GetParam();
  // The ticket is rare and the book incomplete in all these cases, so only the ground and the
  // grazing flag can change the lists.
  const HuntSetup setup = huntSetup(c.area, true, c.grazing, false);
  bool picky = false;
  bool easy = false;
  bool grazing = false;
  for (int rarity = 1; rarity <= 5; ++rarity) {
    const auto list =
        c.area == kPond ? HuntDraw::pondCandidates(rarity, setup) : HuntDraw::challengeCandidates(rarity, setup);
    EXPECT_FALSE(list.empty()) << "class " << rarity;
    // Breed numbers from 65 up belong to class 6, so a lower class must stay below that. The row's
    // own rarity is compared as well, which catches a list that was filled from the wrong class.
    for (const int breed : list) {
      const auto row = Util::getAbout(breed);
      ASSERT_TRUE(row.has_value()) << breed;
      EXPECT_EQ(row->rare, rarity) << breed;
      EXPECT_LT(breed, 65) << "hunt-only breed " << breed << " in class " << rarity;
      if (c.area == kForest) {
        EXPECT_FALSE(row->eatable.empty()) << breed;
      }
      if (c.area == kPlain) {
        EXPECT_TRUE(row->eatable.empty()) << breed;
      }
      if (!c.grazing) {
        EXPECT_NE(row->isExer, 1) << breed;
      }
      (row->eatable.empty() ? easy : picky) = true;
      grazing = grazing || row->isExer == 1;
    }
  }
  if (c.area == kPond) {
    EXPECT_TRUE(picky && easy);
  }
  // Works in both directions: without the flag no grazing breed may appear, and with it at least
  // one must, so a rule that hid them for good would fail here.
  EXPECT_EQ(grazing, c.grazing);
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, OrdinaryCandidatesTest,
    testing::Values(OrdinaryCase{"Forest", kForest, true}, OrdinaryCase{"ForestNoGrazing", kForest, false},
                    OrdinaryCase{"Plain", kPlain, true}, OrdinaryCase{"PlainNoGrazing", kPlain, false},
                    OrdinaryCase{"Pond", kPond, true}, OrdinaryCase{"PondNoGrazing", kPond, false}),
    [](const testing::TestParamInfo<OrdinaryCase>& info) { return info.param.name; });

// --- Five piglets per hunt, over many hunts ----------------------------------

struct HuntsCase {
  std::string name;
  bool pond;
  HuntSetup setup;
  // One of these is enough, because a rare breed may stay away by chance. The numbers in never are
  // each checked on their own.
  std::set<int> mustAppear;  // some of these come up over the hunts
  std::set<int> never;
};

class FivePigletsTest : public HuntFixture, public testing::WithParamInterface<HuntsCase> {};

// One hunt per second: the scene seeds from the clock and spends one value.
TEST_P(FivePigletsTest, PigletsAreCandidatesOfTheirClassAtTheirFirstLook) {
  const HuntsCase& c = GetParam();
  std::set<int> seen;
  std::set<int> weights;
  for (int second = 0; second < 600; ++second) {
    eng::Random48 random;
    random.seed(1767000000 + second);
    // Drops the value the scene has already used. Without this the draws would start one step
    // earlier in the sequence than in a real hunt.
    random.next();
    const auto piglets = c.pond ? HuntDraw::pondPiglets(random, c.setup) : HuntDraw::challengePiglets(random, c.setup);
    ASSERT_EQ(piglets.size(), 5u);
    for (const auto& piglet : piglets) {
      // Asks for the candidates again with the class the piglet reports, so its breed and its
      // rarity must fit each other and not just the setup.
      const auto list = c.pond ? HuntDraw::pondCandidates(piglet.rarity, c.setup)
                               : HuntDraw::challengeCandidates(piglet.rarity, c.setup);
      ASSERT_NE(std::find(list.begin(), list.end(), piglet.breed), list.end())
          << piglet.breed << " is no candidate of class " << piglet.rarity;
      const auto row = Util::getAbout(piglet.breed);
      ASSERT_TRUE(row.has_value());
      // The field holds looks joined by dashes and a new piglet has the first one; a text of 12-13
      // would mean look 12.
      EXPECT_EQ(std::to_string(piglet.look), Util::split(row->no_young, '-').front());
      seen.insert(piglet.breed);
      weights.insert(piglet.weight);
    }
  }
  // Equality of the sets proves two things: no weight falls outside 1..10, and each of the ten
  // values is really reached.
  EXPECT_EQ(weights, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  for (const int breed : c.never) EXPECT_EQ(seen.count(breed), 0u) << breed;
  bool anyAppeared = false;
  for (const int breed : c.mustAppear) anyAppeared = anyAppeared || seen.count(breed) > 0;
  EXPECT_TRUE(anyAppeared);
}

// A rare pond hunt without grazing turns draw 9 into class 5, so class 6 cannot come up and its
// breeds 77 and 78 are listed under never. With grazing the same two breeds must show.
INSTANTIATE_TEST_SUITE_P(
    Hunts, FivePigletsTest,
    testing::Values(
        HuntsCase{"ForestNormal", false, huntSetup(kForest, false, false, false), {65, 66}, {67, 68, 69, 70, 71, 903}},
        HuntsCase{"ForestRareBookComplete", false, huntSetup(kForest, true, true, true), {903}, {904, 65, 74}},
        HuntsCase{
            "PondRareNoGrazing", true, huntSetup(kPond, true, false, false), {57, 59, 60, 63, 64}, {77, 78, 69, 70}},
        HuntsCase{"PondRare", true, huntSetup(kPond, true, true, false), {77, 78}, {69, 70, 903}}),
    [](const testing::TestParamInfo<HuntsCase>& info) { return info.param.name; });

// --- What the store hands over ------------------------------------------------

struct StoreCase {
  std::string name;
  int ticket;
  int completePages;
  int shippedBreeds;
  bool rare;
  bool allPages;
  bool grazing;
};

class HuntSetupStoreTest : public HuntFixture, public testing::WithParamInterface<StoreCase> {};

TEST_P(HuntSetupStoreTest, ReadsTicketBookAndShippedBreeds) {
  const StoreCase& c = GetParam();
  storeSetup(kPond, c.ticket, c.completePages);
  data_->shippedBreeds(c.shippedBreeds);
  const HuntSetup setup = HuntSetup::fromStore();
  EXPECT_EQ(setup.area, kPond);
  EXPECT_EQ(setup.rareTicket, c.rare);
  EXPECT_EQ(setup.allPages, c.allPages);
  EXPECT_EQ(setup.withGrazing, c.grazing);
  EXPECT_EQ(HuntDraw::groundCode(setup), c.rare ? "3r" : "3n");
}

// The pairs sit on both sides of the limits: 13 complete pages are not the whole book and 14 are,
// 19 shipped breeds keep grazing off and 20 turn it on. Ticket 1 is normal, ticket 2 rare.
INSTANTIATE_TEST_SUITE_P(Store, HuntSetupStoreTest,
                         testing::Values(StoreCase{"NormalNewPlayer", 1, 0, 0, false, false, false},
                                         StoreCase{"RareThirteenPages", 2, 13, 19, true, false, false},
                                         StoreCase{"RareWholeBook", 2, 14, 20, true, true, true}),
                         [](const testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

// A breed shipped for nothing still counts as shipped.
TEST_F(HuntFixture, PriceLessShipmentsCountTowardsGrazing) {
  // One short of the 20 breeds needed, so the shipment at price 0 below has to be the one that
  // tips the flag.
  data_->shippedBreeds(19);
  const std::string arrival = PreparedData::arrivalText(500);
  Util::regData(arrival, 30, 700, 0, 30, 1);
  Util::shipmentPig(Util::getPigNo(arrival), 0);
  EXPECT_TRUE(HuntSetup::fromStore().withGrazing);
}

// Master data without any breed of the drawn class still gives the player piglets.
TEST_F(HuntFixture, EmptyClassFallsBackToACommonBreed) {
  // Class 3 is what a rare pond ticket with grazing gives on 23 of 29 draws, so removing its rows
  // makes the fallback very likely to be needed among five piglets.
  Util::createTable("DELETE FROM pig_about WHERE rare = 3");
  eng::Random48 random;
  random.seed(1767000000);
  const auto piglets = HuntDraw::pondPiglets(random, huntSetup(kPond, true, true, false));
  for (const auto& piglet : piglets) {
    EXPECT_NE(piglet.breed, 0);
    EXPECT_NE(piglet.look, 0);
  }
}

}  // namespace
