/*
 * Tests the shop's rules as plain functions of slot, owned rows and rank, with no store or stage.
 * ItemShop decides what a press does, which item a slot sells and how it is marked; further checks
 * cover paging, pictures and room on the farm. The last test covers how ItemTexts cuts a
 * description for each language.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "center/ItemShop.h"
#include "center/ItemTexts.h"

namespace {

// Cases differ just in item and state; the other fields are fixed so that they cannot influence a
// result.
ItemRow row(int item, int isUse) { return ItemRow{0, item, "2026-05-01 10:00:00", isUse}; }

// The slot and the item it sells can differ: once item 8 is owned, slot 8 sells item 9.
struct PressCase {
  const char* what;
  int slot;
  std::vector<ItemRow> rows;
  bool rankA;
  ItemShop::Press press;
  int sells;  // the item the slot sells or switches
  ItemShop::Mark mark;
};

class ItemSlotTest : public testing::TestWithParam<PressCase> {};

TEST_P(ItemSlotTest, PressSellsAndMarks) {
  // The three questions are asked about the same rows, so press, item and mark have to agree with
  // each other.
  const PressCase& c = GetParam();
  EXPECT_EQ(ItemShop::press(c.slot, c.rows, c.rankA), c.press);
  EXPECT_EQ(ItemShop::slotItem(c.slot, c.rows), c.sells);
  EXPECT_EQ(ItemShop::slotMark(c.slot, c.rows), c.mark);
}

using P = ItemShop::Press;
using M = ItemShop::Mark;

// An owned robot, cleaning pig or post box can be switched, while an owned vaccine, field or full
// set of expansions does nothing when pressed. Slot 8 takes its mark from the item now on sale, so
// with just the first expansion owned it shows none.
INSTANTIATE_TEST_SUITE_P(
    Slots, ItemSlotTest,
    testing::Values(PressCase{"new robot", 1, {}, false, P::Buy, 1, M::None},
                    PressCase{"installed robot", 1, {row(1, 1)}, false, P::Switch, 1, M::Installed},
                    PressCase{"stored cleaning pig", 2, {row(2, 0)}, false, P::Switch, 2, M::Stored},
                    PressCase{"bought vaccine", 3, {row(3, 0)}, false, P::Nothing, 3, M::Stored},
                    PressCase{"field before Rank A", 7, {}, false, P::NeedsRankA, 7, M::None},
                    PressCase{"field with Rank A", 7, {}, true, P::Buy, 7, M::None},
                    PressCase{"bought field", 7, {row(7, 1)}, true, P::Nothing, 7, M::Installed},
                    PressCase{"first expansion", 8, {}, false, P::Buy, 8, M::None},
                    PressCase{"second expansion for sale", 8, {row(8, 1)}, false, P::Buy, 9, M::None},
                    PressCase{"both expansions", 8, {row(8, 1), row(9, 1)}, false, P::Nothing, 9, M::Installed},
                    PressCase{"tickets once more", 10, {}, false, P::Buy, 10, M::None},
                    PressCase{"stored post box", 12, {row(12, 0)}, false, P::Switch, 12, M::Stored}),
    [](const testing::TestParamInfo<PressCase>& info) {
      // Test names may hold letters, digits and underscores, so "new robot" becomes new_robot. The
      // cast matters because std::isalnum is undefined for negative char values.
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(ItemShopTest, PagesAndTheirArrows) {
  EXPECT_EQ(ItemShop::pageItems(1), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ItemShop::pageItems(2), (std::vector<int>{5, 6, 7, 8}));
  // Item 9 is left out of the pages because it is sold through slot 8. A page past the last gives
  // an empty list, not an error.
  EXPECT_EQ(ItemShop::pageItems(3), (std::vector<int>{10, 11, 12}));
  EXPECT_TRUE(ItemShop::pageItems(4).empty());
  EXPECT_EQ(ItemShop::pageAfter(1, 1), 2);
  EXPECT_EQ(ItemShop::pageAfter(3, -1), 2);
  EXPECT_EQ(ItemShop::pageAfter(2, -1), 1);
  EXPECT_EQ(ItemShop::pageAfter(2, 1), 3);
  // The second argument is the direction, and 0 keeps the current page.
  EXPECT_EQ(ItemShop::pageAfter(2, 0), 2);
  EXPECT_FALSE(ItemShop::hasPreviousPage(1));
  EXPECT_FALSE(ItemShop::hasNextPage(3));
}

TEST(ItemShopTest, PicturesOfTheSecondExpansionTicketsAndPostBox) {
  EXPECT_EQ(ItemShop::picture(5), "itemicon05.png");
  EXPECT_EQ(ItemShop::picture(9), "itemicon08.png");
  EXPECT_EQ(ItemShop::picture(10), "ticket1.png");
  EXPECT_EQ(ItemShop::picture(11), "ticket2.png");
  EXPECT_EQ(ItemShop::picture(12), "post.png");
}

struct FullCase {
  int pigs;
  std::vector<ItemRow> rows;
  bool full;
};

class FarmFullTest : public testing::TestWithParam<FullCase> {};

// Stored expansions still give their place; more pigs than places (a hunt's catch) is full too.
TEST_P(FarmFullTest, ByTheExpansionsOwned) {
  EXPECT_EQ(ItemShop::farmFull(GetParam().pigs, GetParam().rows), GetParam().full);
}

// Places are 3 plus one per expansion row, whatever its state. Three pigs fill an unexpanded farm
// but not one with {8, 0}, which has four places. With both expansions four pigs still leave room
// and five do not. Four pigs in three places must count as full, so a test for equality would not
// do.
INSTANTIATE_TEST_SUITE_P(Capacity, FarmFullTest,
                         testing::Values(FullCase{2, {}, false}, FullCase{3, {}, true}, FullCase{4, {}, true},
                                         FullCase{3, {row(8, 0)}, false}, FullCase{4, {row(8, 1)}, true},
                                         FullCase{4, {row(8, 1), row(9, 1)}, false},
                                         FullCase{5, {row(8, 1), row(9, 0)}, true}));

// Japanese drops parts after the third and copes with fewer. English keeps the text before the
// first "/", or with true the whole string, slash included.
TEST(ItemTextsTest, JapaneseShowsThreeLinesEnglishTheFirstPartOrAll) {
  EXPECT_EQ(ItemTexts::japaneseLines("一/二/三/四"), (std::vector<std::string>{"一", "二", "三"}));
  EXPECT_EQ(ItemTexts::japaneseLines("一だけ"), (std::vector<std::string>{"一だけ"}));
  EXPECT_EQ(ItemTexts::englishText("Clears droppings./Breaks down.", false), "Clears droppings.");
  EXPECT_EQ(ItemTexts::englishText("Clears droppings./Breaks down.", true), "Clears droppings./Breaks down.");
}

}  // namespace
