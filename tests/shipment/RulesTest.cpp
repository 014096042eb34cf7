/*
 * Checks the small rules around a shipment: whether a pig is old enough, what it says in farewell,
 * how its breed name is laid out, how the server's figures are read, and the texts in Japanese and
 * English. The functions under test get all they need as arguments, so no store or scene is set up
 * and the tests can run in any order. Where a function takes a bool for the language, true means
 * Japanese.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shipment/BreedName.h"
#include "shipment/FarewellLines.h"
#include "shipment/GrowthCheck.h"
#include "shipment/ShipmentFigures.h"
#include "shipment/ShipmentTexts.h"

namespace {

struct GrowthCase {
  const char* what;
  double ageSeconds;
  int lifeSpanHours;
  int bType;
  bool grown;
};

class Growth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, RefusesUpToSeventyPercentOfTheLifeSpanExceptOldAndSickPigs) {
  const GrowthCase& c = GetParam();
  // The age must be strictly above 70 % of the life span: 25200 s is refused at 10 hours and
  // 25200.5 s passes. Types 900 and 901 pass at any age, even 0, and a negative age counts as not
  // grown.
  EXPECT_EQ(GrowthCheck::grown(c.ageSeconds, c.lifeSpanHours, c.bType), c.grown) << c.what;
}

// 10 hours: 70 % is 25200 s.
INSTANTIATE_TEST_SUITE_P(Ages, Growth,
                         ::testing::Values(GrowthCase{"exactly 70 %", 25200, 10, 1, false},
                                           GrowthCase{"one second older", 25201, 10, 1, true},
                                           GrowthCase{"a fraction older", 25200.5, 10, 1, true},
                                           GrowthCase{"young old pig", 0, 10, 900, true},
                                           GrowthCase{"young sick pig", 0, 10, 901, true},
                                           GrowthCase{"arrival after the server time", -60, 10, 1, false},
                                           // 0.7 * 3600 * 7 is not a whole double; the edge still holds.
                                           GrowthCase{"7 hours, at the edge", 17640, 7, 3, false},
                                           GrowthCase{"7 hours, one second older", 17641, 7, 3, true}));

TEST(FarewellLines, ThirtyEightLinesInEachLanguageAndBreed55SaysItsOwn) {
  EXPECT_EQ(FarewellLines::line(0, 1, true), "これからどこに行くの？");
  EXPECT_EQ(FarewellLines::line(37, 1, false), "What will happen from now on?");
  EXPECT_EQ(FarewellLines::line(18, 1, false), "Wish I could worth a good price!");
  // Breed 55 ignores the index and has one line per language.
  for (const int index : {0, 12, 37}) {
    EXPECT_EQ(FarewellLines::line(index, 55, true), "今までありがとん");
    EXPECT_EQ(FarewellLines::line(index, 55, false), "Thank you for everything.");
  }
  // The shown form adds quotation marks in English only.
  EXPECT_EQ(FarewellLines::shown(11, 1, false), "\"I'm hungry!\"");
  EXPECT_EQ(FarewellLines::shown(11, 1, true), "おなかすいた！");
  // There are 38 lines, 0 to 37, and index 38 wraps round to the first.
  EXPECT_EQ(FarewellLines::line(38, 1, true), FarewellLines::line(0, 1, true));
}

// Only the first two parts of a name count: "A/B/C" loses its C in both forms. A trailing slash
// still leaves a line break in the two-line form, but adds nothing to the joined one.
struct NameCase {
  std::string name;
  std::string twoLines;
  std::string joined;
};

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, SplitNamesShowOnTwoLinesInTheFarewellAndJoinedElsewhere) {
  EXPECT_EQ(BreedName::twoLines(GetParam().name), GetParam().twoLines);
  EXPECT_EQ(BreedName::joined(GetParam().name), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Forms, Names,
                         ::testing::Values(NameCase{"ヨークシャー", "ヨークシャー", "ヨークシャー"},
                                           NameCase{"Middle/White", "Middle\nWhite", "MiddleWhite"},
                                           NameCase{"A/B/C", "A\nB", "AB"}, NameCase{"A/", "A\n", "A"}));

TEST(ShipmentFigures, ReadsSixWholeNumbersAndRefusesAnythingElse) {
  // The answer's last field may end in a newline, which must not make the number unreadable.
  const auto ok = ShipmentFigures::read({"17", "3", "0", "12345", "12", "3456\n"});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->weightRank, 3);
  EXPECT_EQ(ok->priceRank, 0);
  EXPECT_EQ(ok->totalPoints, 12345);
  EXPECT_EQ(ok->ownerRank, 12);
  EXPECT_EQ(ok->rankedOwners, 3456);
  // Five fields are too few, and one bad field refuses all six: text, digits followed by a letter,
  // or an empty field.
  EXPECT_FALSE(ShipmentFigures::read({"17", "3", "0", "12345", "12"}));
  EXPECT_FALSE(ShipmentFigures::read({"17", "3", "0", "12345", "12", "<html>"}));
  EXPECT_FALSE(ShipmentFigures::read({"17", "3x", "0", "12345", "12", "5"}));
  EXPECT_FALSE(ShipmentFigures::read({"17", "3", "", "12345", "12", "5"}));
  // Six fields are a complete answer; the settled price is then absent, not 0.
  EXPECT_FALSE(ok->settledPrice);
}

// The weight and price the server settled the pig at follow the six figures; without
// them, or unreadable, the game goes by its own price.
TEST(ShipmentFigures, TheSettlementIsReadWhenWhole) {
  const auto settled = ShipmentFigures::read({"17", "3", "0", "12345", "12", "3456", "146", "690\n"});
  ASSERT_TRUE(settled);
  EXPECT_EQ(settled->settledWeight, 146);
  EXPECT_EQ(settled->settledPrice, 690);
  // Each of these has sound figures but an unusable settlement: price missing, price not a number,
  // weight 0, price negative. The settlement alone is dropped and the figures are kept.
  for (const std::vector<std::string>& fields : {std::vector<std::string>{"17", "3", "0", "12345", "12", "3456", "146"},
                                                 {"17", "3", "0", "12345", "12", "3456", "146", "lots"},
                                                 {"17", "3", "0", "12345", "12", "3456", "0", "690"},
                                                 {"17", "3", "0", "12345", "12", "3456", "146", "-5"}}) {
    const auto figures = ShipmentFigures::read(fields);
    ASSERT_TRUE(figures);
    EXPECT_FALSE(figures->settledPrice) << fields.back();
    EXPECT_EQ(figures->totalPoints, 12345);
  }
}

TEST(ShipmentTexts, ResultRowsAndShareTextInBothLanguages) {
  // 30 hours, 5 minutes and 59 seconds: the seconds are cut off, the minutes padded to two digits,
  // and the hours run past 24 without turning into days.
  EXPECT_EQ(ShipmentTexts::duration(3600 * 30 + 5 * 60 + 59, true), "30時間05分");
  EXPECT_EQ(ShipmentTexts::feedCount(1, false), "1 time");
  EXPECT_EQ(ShipmentTexts::feedCount(12, false), "12 times");
  EXPECT_EQ(ShipmentTexts::feedCount(1, true), "1回");
  EXPECT_EQ(ShipmentTexts::duration(3600 * 30 + 5 * 60 + 59, false), "30h05m");
  EXPECT_EQ(ShipmentTexts::ownerRank(12, 3456, true), "全国：12位（12/3456）");
  EXPECT_EQ(ShipmentTexts::ownerRank(12, 3456, false), "Ranking:12（12/3456）");
  // The share text keeps the name as given, with its slash, unlike the farewell forms.
  EXPECT_EQ(ShipmentTexts::shareText("Middle/White", 310, false),
            "【Hogmire】You raised Middle/White to 310kg! #hogmire");
  EXPECT_EQ(ShipmentTexts::shareText("ぶた", 150, true), "【ホグマイア】ぶたを150kgに育てあげました♩ #hogmire");
}

TEST(ShipmentTexts, ErrorTableFallsBackToTheConnectionRow) {
  const ErrPopTable& t = ShipmentTexts::errors();
  EXPECT_EQ(t.texts(5, false).title, "Growth Time Error");
  EXPECT_EQ(t.texts(5, true).message, "この豚は所定時間まで\n出荷が行えません");
  EXPECT_EQ(t.texts(98, true).title, "只今込み合ってます");
  EXPECT_EQ(t.texts(99, false).title, "Under Maintenance");
  // There is no row of its own for 7, so the text for a failed connection is used.
  EXPECT_EQ(t.texts(7, true).title, "通信に失敗しました");
}

}  // namespace
