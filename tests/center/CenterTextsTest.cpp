/*
 * Checks the wording and the page rules behind the center's popups and guide by calling them
 * directly, without starting the game. Expected texts include their line breaks, so a moved break
 * fails like a changed word. Most calls take a flag that picks Japanese when true and English when
 * false, and the tables pair both where the wording differs. The guide tests tie chapters, pages
 * and pictures together, and the last tests cover how a bought piglet's comment is broken and
 * wrapped.
 */
#include <gtest/gtest.h>

#include "center/BoughtText.h"
#include "center/CenterErrors.h"
#include "center/GameGuide.h"
#include "center/RankTexts.h"

namespace {

// The rows fill texts by position: name, price line, description, question, cost line, advisor
// line. Reordering the fields of RankTexts would put the strings into the wrong ones without a
// compile error.
struct RankTextCase {
  PigletRank rank;
  bool unlocked;
  bool japanese;
  RankTexts texts;
};

class RankTextTest : public testing::TestWithParam<RankTextCase> {};

// Compares field by field, so a failure names the line of the popup that differs.
TEST_P(RankTextTest, EveryLineOfTheRankPopup) {
  const RankTexts got = RankTexts::of(GetParam().rank, GetParam().unlocked, GetParam().japanese);
  const RankTexts& want = GetParam().texts;
  EXPECT_EQ(got.name, want.name);
  EXPECT_EQ(got.priceLine, want.priceLine);
  EXPECT_EQ(got.description, want.description);
  EXPECT_EQ(got.question, want.question);
  EXPECT_EQ(got.costLine, want.costLine);
  EXPECT_EQ(got.advisorLine, want.advisorLine);
}

// An open rank has a price, a question and a cost line but no advisor line. A locked one shows the
// locked word in place of the price, leaves question and cost empty and fills the advisor line.
// Rank C appears only as open.
INSTANTIATE_TEST_SUITE_P(
    Popups, RankTextTest,
    testing::Values(
        RankTextCase{PigletRank::A,
                     true,
                     true,
                     {"Ａランク", "1000pt", "良質なレア３以上の\n子豚が必ず入荷されます。", "入荷しますか？",
                      "※1000pt消費します", ""}},
        RankTextCase{PigletRank::A,
                     true,
                     false,
                     {"Rank A", "1000pt", "Buy piggies of best quality here.\nYou'll get a piggy of at least 3 stars.",
                      "Buy?", "※will cost 1000pt", ""}},
        RankTextCase{PigletRank::B,
                     true,
                     true,
                     {"Ｂランク", "500pt", "良質な子豚が入荷できます。\n稀にレア４以上の子豚も！", "入荷しますか？",
                      "※500pt消費します", ""}},
        RankTextCase{
            PigletRank::B,
            true,
            false,
            {"Rank B", "500pt", "Buy piggies of good quality here.\nYou'll get a 4-star piggy\nif you're lucky!",
             "Buy?", "※will cost 500pt", ""}},
        RankTextCase{PigletRank::C,
                     true,
                     true,
                     {"Ｃランク", "100pt", "手軽に入荷ができます。\n稀にレア子豚が入荷されます。", "入荷しますか？",
                      "※100pt消費します", ""}},
        RankTextCase{PigletRank::C,
                     true,
                     false,
                     {"Rank C", "100pt", "Buy ordinary piggies here.\nYou may sometimes get rare breeds.", "Buy?",
                      "※will cost 100pt", ""}},
        RankTextCase{PigletRank::A,
                     false,
                     true,
                     {"Ａランク", "未解放",
                      "良質なレア３以上の子豚が必ず\n入荷される。利用するには様々な\n品種を育て上げた実績が必要。", "",
                      "", "まあ最低20種だな。"}},
        RankTextCase{PigletRank::A,
                     false,
                     false,
                     {"Rank A", "Locked",
                      "Buy piggies of best quality here.\nYou'll get a piggy of at least 3 stars.\nSell more pigs to "
                      "unlock.",
                      "", "", "Get me 20 breeds first."}},
        RankTextCase{PigletRank::B,
                     false,
                     true,
                     {"Ｂランク", "未解放",
                      "良質な子豚や稀にレア４以上の\n子豚が入荷される。利用するには\n出荷総数の実績が必要。", "", "",
                      "10頭くらいいけるべ。"}},
        RankTextCase{
            PigletRank::B,
            false,
            false,
            {"Rank B", "Locked",
             "Buy piggies of good quality here.\nYou'll get a 4-star piggy if you're lucky!\nSell more pigs to "
             "unlock.",
             "", "", "10 pigs isn't that hard!"}}));

TEST(CenterErrorsTest, FullFarmCodesAndTheCleaningPig) {
  const ErrPopTable& table = CenterErrors::table();
  // Streams the code, so a failure tells which one is missing from the table.
  for (const int code : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(table.lists(code)) << code;
  EXPECT_EQ(table.texts(3, true).title, "ポイントが足りません");
  EXPECT_EQ(table.texts(3, false).message, "Buy more from [PURCHASE pt]");
  // Codes 4, 5 and 6 stand for a farm full at 3, 4 and 5 pigs, one more than the pig count. Code 6
  // speaks of the maximum, since no further expansion is possible at 5.
  EXPECT_EQ(table.texts(4, false).title, "You can have up\nto 3 pigs now");
  EXPECT_EQ(table.texts(5, true).title, "４頭育成中です");
  EXPECT_EQ(table.texts(6, false).message, "This is the Maximum\nfarming capacity");
  EXPECT_EQ(table.texts(6, true).message, "最大に拡張されてます");
  EXPECT_EQ(table.texts(8, true).title, "お掃除豚設置中");
  EXPECT_EQ(table.texts(8, false).message, "Remove your janitor pig first");
}

// Checks both directions: chapter 3 opens page 8, and page 8 belongs to chapter 3. The array
// starts at 0 and chapters at 1, hence chapter - 1.
TEST(GameGuideTest, ChaptersOpenTheirFirstPages) {
  const int first[] = {1, 3, 8, 10};
  for (int chapter = 1; chapter <= 4; ++chapter) {
    EXPECT_EQ(GameGuide::firstPageOfChapter(chapter), first[chapter - 1]);
    EXPECT_EQ(GameGuide::chapterOfPage(first[chapter - 1]), chapter);
  }
}

// chapterImage is the number in the menubar picture's name, 10 for chapter 1 up to 13 for chapter
// 4. picture carries no .png ending.
struct PageCase {
  int page;
  int chapterImage;
  std::string picture;
  float scale;
};

class GuidePageTest : public testing::TestWithParam<PageCase> {};

TEST_P(GuidePageTest, ChapterImagePictureAndScale) {
  const GameGuide::PageLook& look = GameGuide::look(GetParam().page);
  EXPECT_EQ(look.chapterImage, GetParam().chapterImage);
  EXPECT_EQ(look.picture, GetParam().picture);
  EXPECT_FLOAT_EQ(look.scale, GetParam().scale);
}

// Chapter images change at pages 3, 8 and 10, the same pages that open chapters 2, 3 and 4. Pages
// 8 and 9 share one picture.
INSTANTIATE_TEST_SUITE_P(Pages, GuidePageTest,
                         testing::Values(PageCase{1, 10, "medal1", 0.8f}, PageCase{2, 10, "gun", 0.8f},
                                         PageCase{3, 11, "food_01", 1.2f}, PageCase{4, 11, "unchi_1_1", 1.2f},
                                         PageCase{5, 11, "itemicon03", 1.0f}, PageCase{6, 11, "itemicon07", 0.8f},
                                         PageCase{7, 11, "itemicon01", 0.8f}, PageCase{8, 12, "truck", 0.8f},
                                         PageCase{9, 12, "truck", 0.8f}, PageCase{10, 13, "pig001_1", 0.7f}));

// In Japanese a slash separates the lines. In English an underscore stands for a comma and a slash
// is ordinary text, so "ship/them" stays whole and the body remains a single line.
TEST(GameGuideTest, BodiesSplitInJapaneseAndGetCommasBackInEnglish) {
  EXPECT_EQ(GameGuide::bodyLines("一行目/二行目/三行目", true),
            (std::vector<std::string>{"一行目", "二行目", "三行目"}));
  EXPECT_EQ(GameGuide::bodyLines("Feed them_ clean up_ ship/them", false),
            (std::vector<std::string>{"Feed them, clean up, ship/them"}));
}

// The count is the number of rows, capped at 10: 12 rows give 10 pages, 7 give 7, and an empty
// table gives none.
TEST(GameGuideTest, AShortGuideTableShowsOnlyItsPages) {
  EXPECT_EQ(GameGuide::pageCount(std::vector<GuideRow>(12)), 10);
  EXPECT_EQ(GameGuide::pageCount(std::vector<GuideRow>(7)), 7);
  EXPECT_EQ(GameGuide::pageCount({}), 0);
}

}  // namespace

namespace {

// The break needs at least two full stops. With three, only the first gets one, and a comment with
// a single stop at its end must not gain an empty second line. English text passes through
// unchanged.
TEST(BoughtTextTest, JapaneseCommentsBreakAfterTheFirstOfSeveralFullStops) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"よろしくブー。", "よろしくブー。"},
               {"はじめまして。よろしくブー。", "はじめまして。\nよろしくブー。"},
               {"ひとつ。ふたつ。みっつ。", "ひとつ。\nふたつ。みっつ。"},
               {"まるなし", "まるなし"}};
  for (const auto& c : cases) EXPECT_EQ(BoughtText::comment(c.text, true), c.shown) << c.text;
  EXPECT_EQ(BoughtText::comment("One. Two. Three.", false), "One. Two. Three.");
}

// The limit lies between 40 and 41 characters: with 200 passed in, 40 give a width of 120 and 41
// give 170.
TEST(BoughtTextTest, LongEnglishCommentsWrapWider) {
  const std::string forty(40, 'a');
  EXPECT_FLOAT_EQ(BoughtText::wrapWidth(forty, 200), 120);
  EXPECT_FLOAT_EQ(BoughtText::wrapWidth(forty + "a", 200), 170);
}

}  // namespace
