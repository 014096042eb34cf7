/*
 * Checks the texts of the picture book: breed titles, comment lines, preferred foods, fact rows
 * and bonus messages. Tables of small cases pin the rules of ZukanTexts at their edges. The last
 * test runs comments and titles over the imported master data in both languages, so a badly formed
 * row in a data file can fail here even when the rules themselves hold.
 */
#include <gtest/gtest.h>

#include "ZukanFixture.h"
#include "store/Util.h"
#include "zukan/ZukanBook.h"
#include "zukan/ZukanTexts.h"

namespace {

struct TitleCase {
  std::string name;
  std::string text;
  float size;
};

class BreedTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(BreedTitleTest, SplitNamesShowTheirFirstTwoPartsSmaller) {
  const ZukanTexts::Title title = ZukanTexts::breedTitle(GetParam().name);
  EXPECT_EQ(title.text, GetParam().text);
  EXPECT_EQ(title.fontSize, GetParam().size);
}

// A slash splits the name and a space joins its first two parts, so a third part is dropped.
// "Lone/" still counts as split: its empty second part leaves a trailing space and the smaller
// size 14.
INSTANTIATE_TEST_SUITE_P(Names, BreedTitleTest,
                         testing::Values(TitleCase{"Pink Pig", "Pink Pig", 18},
                                         TitleCase{"Golden/Boar", "Golden Boar", 14},
                                         TitleCase{"Big/Forest/Boar", "Big Forest", 14},
                                         TitleCase{"Lone/", "Lone ", 14}, TitleCase{"", "", 18}));

struct CommentCase {
  bool japanese;
  std::string comment;
  std::vector<std::string> lines;
};

class CommentTest : public testing::TestWithParam<CommentCase> {};

TEST_P(CommentTest, JapaneseSplitsIntoFourLinesEnglishShowsCommas) {
  EXPECT_EQ(ZukanTexts(GetParam().japanese).commentLines(GetParam().comment), GetParam().lines);
}

// Six Japanese parts give only the first four lines, and a text without slashes gives one. In
// English each underscore becomes a comma and the text stays on one line.
INSTANTIATE_TEST_SUITE_P(Comments, CommentTest,
                         testing::Values(CommentCase{true, "一/二/三/四", {"一", "二", "三", "四"}},
                                         CommentCase{true, "一/二/三/四/五/六", {"一", "二", "三", "四"}},
                                         CommentCase{true, "一行だけ", {"一行だけ"}},
                                         // A Japanese text keeps its underscores; an English one keeps its slashes.
                                         CommentCase{true, "a_b/c", {"a_b", "c"}},
                                         CommentCase{false,
                                                     "Eats anything_ grows fast_ a first pig.",
                                                     {"Eats anything, grows fast, a first pig."}},
                                         CommentCase{false, "Black/white_ spotted", {"Black/white, spotted"}}));

struct FoodCase {
  std::string eatable;
  std::vector<int> foods;
};

class PreferredFoodsTest : public testing::TestWithParam<FoodCase> {};

TEST_P(PreferredFoodsTest, FirstFoodAndTheSecondOnlyWhenThereAreTwo) {
  EXPECT_EQ(ZukanTexts::preferredFoods(GetParam().eatable), GetParam().foods);
}

// Two foods are both returned in their order, but "3 1 2" yields only {3}. Repeated spaces count
// as one separator, so "4  2" still has two foods, and a lone space has none.
INSTANTIATE_TEST_SUITE_P(Foods, PreferredFoodsTest,
                         testing::Values(FoodCase{"", {}}, FoodCase{"3", {3}}, FoodCase{"3 1", {3, 1}},
                                         FoodCase{"3 1 2", {3}}, FoodCase{"4  2", {4, 2}}, FoodCase{" ", {}}));

// The lifeSpan of 12 is what the growth time rows below show as 12 hours; eatable and isExer
// select the preference and grazing texts.
BreedRow sampleRow(const std::string& eatable, int isExer) {
  BreedRow row;
  row.eatable = eatable;
  row.isExer = isExer;
  row.lifeSpan = 12;
  return row;
}

// Reduces the facts to label and value so that a whole list compares at once; foods are left out
// and checked separately.
std::vector<std::pair<std::string, std::string>> factTexts(const std::vector<ZukanTexts::Fact>& facts) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& fact : facts) out.emplace_back(fact.label, fact.value);
  return out;
}

TEST(BreedFactsTest, EnglishFactsOfAGrazingBreedThatEatsAnything) {
  const auto facts = ZukanTexts(false).breedFacts(sampleRow("", 1), 40, 1234, 3);
  EXPECT_EQ(factTexts(facts), (std::vector<std::pair<std::string, std::string>>{{"Preference:", "Eats Anything"},
                                                                                {"Grazing:", "Needed"},
                                                                                {"Highest Price:", "1234pt"},
                                                                                {"Growth Time Est:", "Around 12 hours"},
                                                                                {"", "Sold So Far: 3"}}));
  // An empty eatable puts its answer in the value text, while a picky breed leaves the value empty
  // and lists its foods instead.
  EXPECT_TRUE(facts[0].foods.empty());
}

TEST(BreedFactsTest, JapaneseFactsOfAPickyBreed) {
  const auto facts = ZukanTexts(true).breedFacts(sampleRow("5 2", 0), 41, 900, 1);
  EXPECT_EQ(factTexts(facts), (std::vector<std::pair<std::string, std::string>>{{"好物：", ""},
                                                                                {"放牧：", "不要"},
                                                                                {"最高売価：", "900pt"},
                                                                                {"成長目安：", "12時間前後"},
                                                                                {"", "出荷数：  1頭"}}));
  EXPECT_EQ(facts[0].foods, (std::vector<int>{5, 2}));
}

class UnpricedBreedTest : public testing::TestWithParam<int> {};

// The old and the sick pig were shipped for points once, but the book never shows a price.
TEST_P(UnpricedBreedTest, HighestPriceReadsZero) {
  const int breed = GetParam();
  const auto facts = ZukanTexts(false).breedFacts(sampleRow("", 0), breed, 500, 2);
  // Index 2 is the highest price row, so this check depends on the order of the facts.
  EXPECT_EQ(facts[2].value, breed == 900 || breed == 901 ? "0pt" : "500pt");
}

// 900 and 901 read 0pt although 500 is passed in; 903 and 78 show that other breeds keep their
// price.
INSTANTIATE_TEST_SUITE_P(Breeds, UnpricedBreedTest, testing::Values(900, 901, 903, 78));

TEST(BonusTextsTest, PageBonusNamesThePageInBothLanguages) {
  EXPECT_EQ(ZukanTexts(true).pageBonusText(3), "3ページ目\nコンプリートしました!!");
  EXPECT_EQ(ZukanTexts(false).pageBonusText(14), "You have completed\npage 14!!");
  EXPECT_EQ(ZukanTexts::pageLabel(7), "7/14");
}

using ShippedTextsTest = ZukanFixture;

// Every shipped breed text fits the popup's rules: a Japanese text has at most four
// lines' worth, an English one ends up without underscores.
TEST_F(ShippedTextsTest, EveryBreedOfBothFilesReadsCleanly) {
  // 8 loads the Japanese data and 1 the English; Util::isJapanese tells them apart.
  for (const int language : {8, 1}) {
    data_->importMasterData(language);
    const ZukanTexts texts(Util::isJapanese(language));
    const std::vector<BreedRow> breeds = Util::getAboutAllData();
    for (int page = 1; page <= ZukanBook::kPageCount; ++page) {
      for (const int breed : ZukanBook::breedsOnPage(page, true)) {
        const auto row = ZukanBook::findBreed(breeds, breed);
        // ASSERT leaves the test at once, before an empty optional could be dereferenced below.
        ASSERT_TRUE(row.has_value()) << breed;
        const std::vector<std::string> lines = texts.commentLines(row->zukan_comment);
        // The call to lines.front() below needs at least one line.
        ASSERT_FALSE(lines.empty()) << breed;
        if (!texts.isJapanese()) {
          EXPECT_EQ(lines.front().find('_'), std::string::npos) << breed;
        }
        EXPECT_FALSE(ZukanTexts::breedTitle(row->name).text.empty()) << breed;
      }
    }
  }
}

}  // namespace
