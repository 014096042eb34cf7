/*
 * Checks the practice rules as plain functions, without a scene or a store. The results feed one
 * another in play: a shot changes streak and record, the streak sets the number of trees, the
 * record decides the prizes, and stopping turns what is left into the start of the next run. The
 * ranking answer is tested from its split fields to its pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hunt/PracticeRules.h"

namespace {

// Draws 9 to 11 give class 3, draws 25 to 28 class 2 and the other 22 class 1. It is the normal
// ticket's row with draw 9 lowered from class 6 to 3, so practice brings no hunt-only breed.
TEST(PracticeClassTest, OnlyClassesOneToThree) {
  std::string got;
  for (int r = 0; r < 29; ++r) got += std::to_string(PracticeRules::practiceClass(r));
  EXPECT_EQ(got, "11111111133311111111111112222");
}

struct StreakCase {
  std::string name;
  bool hit;
  int streak;
  int record;
  // Holds streak, record and flash in that order.
  PracticeRules::Streak after;
  int trees;
};

class StreakTest : public testing::TestWithParam<StreakCase> {};

TEST_P(StreakTest, HitsCountUpAMissStartsOver) {
  const StreakCase& c = GetParam();
  // The record rises only when the new streak passes it: 4 with record 4 becomes 5 and 5, while 9
  // with record 12 becomes 10 and 12.
  const auto after = PracticeRules::afterShot(c.hit, c.streak, c.record);
  EXPECT_EQ(after.streak, c.after.streak);
  EXPECT_EQ(after.record, c.after.record);
  EXPECT_EQ(after.flash, c.after.flash);
  // Uses the new streak, so a tree comes with the hit that reaches its number and a miss takes all
  // trees away.
  EXPECT_EQ(PracticeRules::treesFor(after.streak), c.trees);
}

// Trees stand at 1 for streaks 5 and 10, 2 for 15, 3 for 27 and 4 for 47. Of these streaks only 10
// flashes.
INSTANTIATE_TEST_SUITE_P(Shots, StreakTest,
                         testing::Values(StreakCase{"MissAfterNineKeepsTheRecord", false, 9, 9, {0, 9, false}, 0},
                                         StreakCase{"FifthHitBringsTheFirstTree", true, 4, 4, {5, 5, false}, 1},
                                         StreakCase{"TenthHitFlashes", true, 9, 12, {10, 12, true}, 1},
                                         StreakCase{"SecondTreeAtFifteen", true, 14, 14, {15, 15, false}, 2},
                                         StreakCase{"ThirdTreeAtTwentySeven", true, 26, 40, {27, 40, false}, 3},
                                         StreakCase{"AllTreesAtFortySeven", true, 46, 46, {47, 47, false}, 4},
                                         StreakCase{"MissAtZeroFlashesNot", false, 0, 0, {0, 0, false}, 0}),
                         [](const testing::TestParamInfo<StreakCase>& info) { return info.param.name; });

struct StopCase {
  std::string name;
  // Counts the shots after the one just fired, so 2 means the hit came with the first of three.
  int shotsLeft;
  int released;
  PracticeRules::Resume resume;
};

class StopTest : public testing::TestWithParam<StopCase> {};

// The hit piglet and the released ones leave the five, and the next shot is taken off the count: 2
// shots left and none released give 5 - 0 - 1 = 4 piglets and 2 - 1 = 1. With no shots left, or
// with two already released, the run starts afresh with 5 and 2.
TEST_P(StopTest, StoppingRemembersWhatIsLeft) {
  const auto resume = PracticeRules::stopAfterHit(GetParam().shotsLeft, GetParam().released);
  EXPECT_EQ(resume.pigSum, GetParam().resume.pigSum);
  EXPECT_EQ(resume.huntCount, GetParam().resume.huntCount);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopTest,
                         testing::Values(StopCase{"FirstShot", 2, 0, {4, 1}},
                                         StopCase{"SecondShotOneGone", 1, 1, {3, 0}},
                                         StopCase{"TwoGoneIsFresh", 1, 2, {5, 2}},
                                         StopCase{"LastShotIsFresh", 0, 0, {5, 2}}),
                         [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

struct PrizeCase {
  std::string name;
  int record;
  // One flag per prize, in the order of the prize table.
  std::array<bool, 4> taken;
  int prize;  // its streak, 0 for none
};

class PrizeTest : public testing::TestWithParam<PrizeCase> {};

// The first prize that is within the record and not yet taken wins, and null means there is none.
// Record 50 with only the third flag open gives 30, so a later prize already taken does not block
// an earlier one.
TEST_P(PrizeTest, OnePrizeAtATimeEachOnce) {
  const auto* prize = PracticeRules::nextPrize(GetParam().record, GetParam().taken);
  EXPECT_EQ(prize ? prize->streak : 0, GetParam().prize);
}

INSTANTIATE_TEST_SUITE_P(Prizes, PrizeTest,
                         testing::Values(PrizeCase{"NineGetsNothing", 9, {false, false, false, false}, 0},
                                         PrizeCase{"TwentyFiveFirstTen", 25, {false, false, false, false}, 10},
                                         PrizeCase{"TwentyFiveThenTwenty", 25, {true, false, false, false}, 20},
                                         PrizeCase{"TwentyFiveDone", 25, {true, true, false, false}, 0},
                                         PrizeCase{"FiftyAfterSkippedThirty", 50, {true, true, false, true}, 30},
                                         PrizeCase{"AllTaken", 80, {true, true, true, true}, 0}),
                         [](const testing::TestParamInfo<PrizeCase>& info) { return info.param.name; });

// The first two prizes add up to the 4 normal tickets that a player with record 25 collects.
TEST(PrizeTableTest, RewardsByStreak) {
  const auto& prizes = PracticeRules::kPrizes;
  EXPECT_EQ(prizes[0].tickets + prizes[1].tickets, 4);
  EXPECT_EQ(prizes[1].rareTicket, 0);
  EXPECT_EQ(prizes[2].rareTicket, 1);
  EXPECT_EQ(prizes[3].tickets, 3);
}

struct RankingCase {
  std::string name;
  std::vector<std::string> fields;
  size_t entries;
  int pages;
};

class RankingParseTest : public testing::TestWithParam<RankingCase> {};

// The count in the first field is an upper limit, not a promise: a count of 5 with fields for 3
// entries gives 3. An unreadable count or an empty answer gives no entries and no pages.
TEST_P(RankingParseTest, ReadsAsManyEntriesAsAreThere) {
  const auto entries = HuntRanking::parse(GetParam().fields);
  EXPECT_EQ(entries.size(), GetParam().entries);
  EXPECT_EQ(HuntRanking::pageCount(entries.size()), GetParam().pages);
}

// Takes the announced count and the number of entries written separately, so the two can disagree.
// Entry 1 is 101, 59, owner1 and 1, that is owner number, score, name and rank.
std::vector<std::string> answerOf(int count, int written) {
  std::vector<std::string> fields{std::to_string(count)};
  for (int i = 1; i <= written; ++i)
    for (const std::string& f :
         {std::to_string(100 + i), std::to_string(60 - i), "owner" + std::to_string(i), std::to_string(i)})
      fields.push_back(f);
  return fields;
}

INSTANTIATE_TEST_SUITE_P(Answers, RankingParseTest,
                         testing::Values(RankingCase{"Empty", {"0"}, 0, 0},
                                         RankingCase{"OnePage", answerOf(10, 10), 10, 1},
                                         RankingCase{"ElevenTwoPages", answerOf(11, 11), 11, 2},
                                         RankingCase{"CountBeyondTheFields", answerOf(5, 3), 3, 1},
                                         RankingCase{"NotANumber", {"abc", "1", "2"}, 0, 0},
                                         RankingCase{"Nothing", {}, 0, 0}),
                         [](const testing::TestParamInfo<RankingCase>& info) { return info.param.name; });

// Pages are numbered from 1 and hold ten entries, so 23 entries fill two pages and leave 3 for the
// third. Page 2 starts at rank 11, and a page past the end is empty.
TEST(RankingPageTest, LastPageHoldsTheRest) {
  const auto entries = HuntRanking::parse(answerOf(23, 23));
  ASSERT_EQ(entries.size(), 23u);
  EXPECT_EQ(entries[0].ownerNo, 101);
  EXPECT_EQ(entries[0].score, 59);
  EXPECT_EQ(entries[0].name, "owner1");
  EXPECT_EQ(HuntRanking::page(entries, 3).size(), 3u);
  EXPECT_EQ(HuntRanking::page(entries, 2).front().rank, 11);
  EXPECT_TRUE(HuntRanking::page(entries, 4).empty());
}

}  // namespace
