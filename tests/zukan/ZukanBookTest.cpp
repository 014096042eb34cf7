/*
 * Checks the picture book's page contents, icon slots, page turns and breed lookup, mostly with
 * tables of values fed to parameterized tests. Those call ZukanBook directly and need no data
 * folder; one test uses ZukanFixture to compare the page lists with the real breed table.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "ZukanFixture.h"
#include "store/Util.h"
#include "zukan/ZukanBook.h"

namespace {

// An ordinary page p holds breeds 6(p - 1) + 1 to 6p, so page 13 runs from 73 to 78. On page 14,
// allComplete adds 903 and 904 to 900 and 901. Pages 0 and 15 lie outside the book and give an
// empty list.
struct PageCase {
  int page;
  bool allComplete;
  std::vector<int> breeds;
};

class BreedsOnPageTest : public testing::TestWithParam<PageCase> {};

TEST_P(BreedsOnPageTest, PageHoldsItsBreedsInNumberOrder) {
  EXPECT_EQ(ZukanBook::breedsOnPage(GetParam().page, GetParam().allComplete), GetParam().breeds);
}

INSTANTIATE_TEST_SUITE_P(Pages, BreedsOnPageTest,
                         testing::Values(PageCase{1, false, {1, 2, 3, 4, 5, 6}},
                                         PageCase{2, true, {7, 8, 9, 10, 11, 12}},
                                         PageCase{13, false, {73, 74, 75, 76, 77, 78}}, PageCase{14, false, {900, 901}},
                                         PageCase{14, true, {900, 901, 903, 904}}, PageCase{0, false, {}},
                                         PageCase{15, true, {}}));

// The pages joined in order must equal 1 to kLastOrdinaryBreed exactly, so a gap, a repeat or a
// swapped pair fails. The loop stops before the last page because its numbers start at 900.
TEST(ZukanBookTest, OrdinaryPagesHoldEveryBreedOnce) {
  std::vector<int> all;
  for (int page = 1; page < ZukanBook::kPageCount; ++page) {
    const std::vector<int> breeds = ZukanBook::breedsOnPage(page, true);
    all.insert(all.end(), breeds.begin(), breeds.end());
  }
  std::vector<int> expected(ZukanBook::kLastOrdinaryBreed);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(all, expected);
}

// The row is index / 2, but the column comes from the breed's parity: index 4 with breed 11 gives
// column 0, row 2, while index 0 with breed 900 gives column 1, row 0.
struct SlotCase {
  int index;
  int breed;
  int column;
  int row;
};

class SlotTest : public testing::TestWithParam<SlotCase> {};

// Odd breeds on the left, even on the right, also on the last page where 900 comes first.
TEST_P(SlotTest, OddLeftEvenRightTwoARow) {
  const ZukanBook::Slot slot = ZukanBook::slotOf(GetParam().index, GetParam().breed);
  EXPECT_EQ(slot.column, GetParam().column);
  EXPECT_EQ(slot.row, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotTest,
                         testing::Values(SlotCase{0, 7, 0, 0}, SlotCase{1, 8, 1, 0}, SlotCase{4, 11, 0, 2},
                                         SlotCase{5, 12, 1, 2}, SlotCase{0, 900, 1, 0}, SlotCase{1, 901, 0, 0},
                                         SlotCase{2, 903, 0, 1}, SlotCase{3, 904, 1, 1}));

// Turning back from page 1 or forward from page 14 gives the same page again.
struct TurnCase {
  int page;
  bool forward;
  int turned;
};

class TurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, TurnsStayWithinTheBook) {
  EXPECT_EQ(ZukanBook::turnedPage(GetParam().page, GetParam().forward), GetParam().turned);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnTest,
                         testing::Values(TurnCase{1, true, 2}, TurnCase{1, false, 1}, TurnCase{7, false, 6},
                                         TurnCase{13, true, 14}, TurnCase{14, true, 14}, TurnCase{14, false, 13}));

// The name repeats the number, so a lookup test can tell which row came back.
BreedRow row(int pNo) {
  BreedRow r;
  r.pNo = pNo;
  r.name = "breed " + std::to_string(pNo);
  return r;
}

using ZukanBreedListTest = ZukanFixture;

// The shipped breed file has a row for every breed the pages show, at the place the book
// looks first.
TEST_F(ZukanBreedListTest, EveryPageBreedHasItsRowInTheShippedData) {
  const std::vector<BreedRow> breeds = Util::getAboutAllData();
  for (int page = 1; page <= ZukanBook::kPageCount; ++page) {
    for (const int breed : ZukanBook::breedsOnPage(page, true)) {
      const int index = ZukanBook::masterIndex(breed);
      // A bad index has to end the test here, because breeds[index] below does no bounds check.
      ASSERT_GE(index, 0) << breed;
      ASSERT_LT(index, static_cast<int>(breeds.size())) << breed;
      EXPECT_EQ(breeds[index].pNo, breed);
      EXPECT_EQ(ZukanBook::findBreed(breeds, breed)->pNo, breed);
    }
  }
}

TEST(ZukanBookTest, RowOutOfPlaceIsFoundByNumberAndAMissingOneIsNothing) {
  // A short list: breed 3 stands where breed 1 would, 900 is missing.
  const std::vector<BreedRow> breeds{row(3), row(2), row(904)};
  // The place looked at first for breed 1 holds breed 3, so 3 must be found by its number and 1
  // must not be answered with that row.
  EXPECT_EQ(ZukanBook::findBreed(breeds, 3)->name, "breed 3");
  EXPECT_EQ(ZukanBook::findBreed(breeds, 2)->name, "breed 2");
  EXPECT_EQ(ZukanBook::findBreed(breeds, 904)->name, "breed 904");
  EXPECT_FALSE(ZukanBook::findBreed(breeds, 1).has_value());
  EXPECT_FALSE(ZukanBook::findBreed(breeds, 900).has_value());
  // 902 is the cleaning pig's picture, not a breed.
  EXPECT_EQ(ZukanBook::masterIndex(902), -1);
  // With an empty list the expected index is past the end, which must give nothing.
  EXPECT_FALSE(ZukanBook::findBreed({}, 5).has_value());
}

}  // namespace
