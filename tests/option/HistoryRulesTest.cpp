/*
 * Checks two sets of rules without a screen: how rows are cut into pages of five, and how a
 * shipped pig's breed, weight and price become text. Both are called directly with plain values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "option/PagedRows.h"
#include "option/ShipmentHistory.h"

namespace {

// With zero rows there are zero pages, yet the current page is still 1.
struct PagerCase {
  int rows;
  int pages;
  std::vector<int> rowsPerPage;  // pages 1, 2, ... as drawn
};

class PagedRowsTest : public testing::TestWithParam<PagerCase> {};

TEST_P(PagedRowsTest, CutsIntoPagesOfFiveAndKeepsThePageInRange) {
  const PagerCase& c = GetParam();
  PagedRows pages(c.rows);
  EXPECT_EQ(pages.pageCount(), c.pages);
  std::vector<int> drawn;
  do {
    // first() counts from 0 and end() lies one past the last row: page 3 of 12 rows goes from 10
    // to 12 and draws 2.
    drawn.push_back(pages.end() - pages.first());
  } while (pages.turn(1));
  // The loop body runs once even without rows, so that one value is dropped before comparing.
  if (c.rows == 0) drawn.clear();
  EXPECT_EQ(drawn, c.rowsPerPage);
  EXPECT_FALSE(pages.hasNext());
  EXPECT_FALSE(pages.turn(1));
  // Pages outside the range are pulled to the nearest end instead of being refused.
  pages.setPage(-3);
  EXPECT_EQ(pages.page(), 1);
  EXPECT_FALSE(pages.hasPrevious());
  pages.setPage(99);
  EXPECT_EQ(pages.page(), c.pages == 0 ? 1 : c.pages);
}

INSTANTIATE_TEST_SUITE_P(Rows, PagedRowsTest,
                         testing::Values(PagerCase{0, 0, {}}, PagerCase{1, 1, {1}}, PagerCase{5, 1, {5}},
                                         PagerCase{6, 2, {5, 1}}, PagerCase{12, 3, {5, 5, 2}}));

TEST(PagedRowsLabelTest, AnEmptyListIsPageOneOfNone) {
  EXPECT_EQ(PagedRows(0).label(), "1/0");
  PagedRows twelve(12);
  twelve.setPage(3);
  EXPECT_EQ(twelve.label(), "3/3");
  EXPECT_EQ(twelve.first(), 10);
}

TEST(ShipmentHistoryTest, BreedsAreFoundByTheirPlaceInTheMasterList) {
  // Breeds 1 to 78 sit at index 0 to 77, followed by 900, 901, 903 and 904 at 78 to 81. 902 has no
  // place, so the special breeds cannot be computed by a plain subtraction.
  const std::vector<std::pair<int, int>> cases{{1, 0},    {78, 77},  {900, 78}, {901, 79}, {903, 80},
                                               {904, 81}, {902, -1}, {0, -1},   {79, -1},  {905, -1}};
  for (const auto& [breed, index] : cases) EXPECT_EQ(ShipmentHistory::breedIndex(breed), index) << breed;

  std::vector<BreedRow> list(82);
  list[0].name = "Berk/shire";
  list[79].name = "Sick pig";
  EXPECT_EQ(ShipmentHistory::breedName(list, 1), "Berk/shire");
  EXPECT_EQ(ShipmentHistory::breedName(list, 901), "Sick pig");
  // A short list (a broken master file) names nothing rather than reading past its end.
  EXPECT_EQ(ShipmentHistory::breedName(std::vector<BreedRow>(3), 900), "");
}

TEST(ShipmentHistoryTest, WeightIsInKilogramsAndOldOrSickPigsShowNoPrice) {
  PigRow pig;
  pig.weight = 35;
  pig.price = 1200;
  pig.bType = 12;
  EXPECT_EQ(ShipmentHistory::weightAndPrice(pig), "155kg / 1200pt");
  // The row keeps its price of 1200 throughout; only the text shows 0pt. 903 below gets its price,
  // so the rule is these two types and not everything from 900 up.
  for (const int unpaid : {900, 901}) {
    pig.bType = unpaid;
    EXPECT_EQ(ShipmentHistory::weightAndPrice(pig), "155kg / 0pt") << unpaid;
  }
  pig.bType = 903;
  EXPECT_EQ(ShipmentHistory::weightAndPrice(pig), "155kg / 1200pt");
}

}  // namespace
