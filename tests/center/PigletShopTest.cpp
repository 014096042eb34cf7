/*
 * Checks the shop rules that need no store or generator: free room, unlocking, the rarity table
 * and prices. Each rule gets plain numbers and rows and returns its answer directly, so the tests
 * need no fixture data and can run in any order. The tables are chosen around the limits, where a
 * changed comparison would show first.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "center/PigletShop.h"

namespace {

// The remaining fields are fixed, as the cases differ only in item number and use.
ItemRow row(int itemNo, int isUse) { return {0, itemNo, "2026-05-01 10:00:00", isUse}; }

struct RoomCase {
  const char* label;
  int pigsRaised;
  std::vector<ItemRow> items;
  // 0 means there is room for one more piglet.
  int code;
};

class RoomTest : public testing::TestWithParam<RoomCase> {};

TEST_P(RoomTest, FullFarmAndCleaningPigGiveTheirCodes) {
  EXPECT_EQ(PigletShop::roomCode(GetParam().pigsRaised, GetParam().items), GetParam().code);
}

// A farm has three places plus one for each of items 8 and 9, and is full when the pigs reach that
// number. The code for a full farm is the number of places plus one: five pigs with both
// expansions give 6. With item 9 alone there are four places, so four pigs give 5.
INSTANTIATE_TEST_SUITE_P(
    Farms, RoomTest,
    testing::Values(RoomCase{"empty", 0, {}, 0}, RoomCase{"two of three", 2, {}, 0},
                    RoomCase{"three of three", 3, {}, 4}, RoomCase{"more than fit (hunted pigs)", 4, {}, 4},
                    RoomCase{"first expansion, three", 3, {row(8, 1)}, 0},
                    RoomCase{"first expansion, four", 4, {row(8, 1)}, 5},
                    // Expansions count whether in use or not.
                    RoomCase{"stored expansion, four", 4, {row(8, 0)}, 5},
                    RoomCase{"second expansion alone, four", 4, {row(9, 0)}, 5},
                    RoomCase{"both expansions, four", 4, {row(8, 1), row(9, 1)}, 0},
                    RoomCase{"both expansions, five", 5, {row(8, 1), row(9, 1)}, 6},
                    RoomCase{"cleaning pig, two of three", 2, {row(2, 1)}, 8},
                    RoomCase{"cleaning pig, one of three", 1, {row(2, 1)}, 0},
                    RoomCase{"cleaning pig stored, two of three", 2, {row(2, 0)}, 0},
                    // A full farm is reported before the cleaning pig.
                    RoomCase{"cleaning pig, full", 3, {row(2, 1)}, 4},
                    RoomCase{"cleaning pig, first expansion, three", 3, {row(2, 1), row(8, 0)}, 8},
                    RoomCase{"other items take no place", 2, {row(1, 1), row(3, 1), row(7, 1)}, 0}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "two of three" becomes
      // "two_of_three". Labels must still differ after this replacement.
      std::string name = info.param.label;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

struct UnlockCase {
  PigletRank rank;
  int shippedBreeds;
  int shippedPigs;
  bool unlocked;
};

class UnlockTest : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockTest, RanksOpenWithTheirRecord) {
  EXPECT_EQ(PigletShop::isUnlocked(GetParam().rank, GetParam().shippedBreeds, GetParam().shippedPigs),
            GetParam().unlocked);
}

// Rank A goes by different breeds: 19 keep it closed even with 500 pigs. Rank B goes by pigs, so
// ten of a single breed open it. Rank C is open from the start.
INSTANTIATE_TEST_SUITE_P(Records, UnlockTest,
                         testing::Values(UnlockCase{PigletRank::A, 19, 500, false},
                                         UnlockCase{PigletRank::A, 20, 20, true},
                                         UnlockCase{PigletRank::B, 9, 9, false}, UnlockCase{PigletRank::B, 1, 10, true},
                                         UnlockCase{PigletRank::B, 0, 11, true},
                                         UnlockCase{PigletRank::C, 0, 0, true}));

struct ClassShare {
  PigletRank rank;
  std::map<int, int> draws;  // class -> how many of the 29 rarity draws give it
};

class RarityTableTest : public testing::TestWithParam<ClassShare> {};

TEST_P(RarityTableTest, EveryRarityDrawGivesTheRanksClasses) {
  std::map<int, int> counted;
  // Walks through each possible draw once, so the counts are exact and need no tolerance.
  for (int r = 0; r < PigletShop::kRarityDraws; ++r) ++counted[PigletShop::rarityClass(GetParam().rank, r)];
  // Comparing whole maps also catches a class that the rank should not give.
  EXPECT_EQ(counted, GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(Ranks, RarityTableTest,
                         testing::Values(ClassShare{PigletRank::A, {{3, 19}, {4, 9}, {5, 1}}},
                                         ClassShare{PigletRank::B, {{2, 23}, {3, 4}, {4, 2}}},
                                         ClassShare{PigletRank::C, {{1, 23}, {2, 4}, {3, 2}}}));

// The counts alone would not notice classes swapping places. For Rank A, draw 8 gives 4, draw 9
// gives 5 and draw 10 gives 3. For Rank B, class 3 starts at 25, and 25 to 28 are its four draws.
TEST(RarityTableTest, TheRareDrawsSitInTheMiddleAndAtTheEnd) {
  EXPECT_EQ(PigletShop::rarityClass(PigletRank::A, 9), 5);
  EXPECT_EQ(PigletShop::rarityClass(PigletRank::A, 8), 4);
  EXPECT_EQ(PigletShop::rarityClass(PigletRank::A, 10), 3);
  EXPECT_EQ(PigletShop::rarityClass(PigletRank::B, 10), 4);
  EXPECT_EQ(PigletShop::rarityClass(PigletRank::B, 24), 2);
  EXPECT_EQ(PigletShop::rarityClass(PigletRank::B, 25), 3);
  EXPECT_EQ(PigletShop::rarityClass(PigletRank::C, 11), 1);
  EXPECT_EQ(PigletShop::rarityClass(PigletRank::C, 28), 2);
}

// The texts are bare digits, without a separator or unit.
TEST(PriceTest, RankPricesAndTheirTexts) {
  EXPECT_EQ(PigletShop::priceText(PigletRank::A), "1000");
  EXPECT_EQ(PigletShop::priceText(PigletRank::B), "500");
  EXPECT_EQ(PigletShop::priceText(PigletRank::C), "100");
}

}  // namespace
