/*
 * Checks the rules behind a pig's status display: weight, comment, clock, arrival lines, favourite
 * icons, fullness colour and the shipping question. Each group pairs a case struct with a
 * parameterised fixture, whose one test body calls the rule and compares the result, so a new case
 * normally means one more list entry. The comment rules also draw random numbers: youngPig gives a
 * base pig, with changes a copy of it, and outcomes gathers what a fixed range of seeds produces.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Random48.h"
#include "farm/ArrivalComment.h"
#include "farm/FavouriteFoods.h"
#include "farm/FullnessMeter.h"
#include "farm/ShipDialog.h"
#include "farm/ShownWeight.h"
#include "farm/StatusClock.h"
#include "farm/StatusComment.h"

namespace {

// --- Shown weight -------------------------------------------------------------

struct WeightCase {
  int stored;
  int look;
  int kilograms;
};

class ShownWeightTest : public testing::TestWithParam<WeightCase> {};

TEST_P(ShownWeightTest, TopsUpByLook) {
  EXPECT_EQ(ShownWeight::kilograms(GetParam().stored, GetParam().look, 700), GetParam().kilograms);
}

// Each young stage adds another 22 kilograms: look 700 gives 10 + 22 = 32, 701 gives 10 + 44 = 54
// and 703 gives 10 + 88 = 98. Looks 5, 99 and those from 900 add 120. Look 100 adds 88, so the
// adult looks end at 99.
INSTANTIATE_TEST_SUITE_P(Looks, ShownWeightTest,
                         testing::Values(WeightCase{10, 700, 32}, WeightCase{10, 701, 54}, WeightCase{10, 702, 76},
                                         WeightCase{10, 703, 98},  // the last young look
                                         WeightCase{10, 5, 130},   // an adult
                                         WeightCase{0, 99, 120}, WeightCase{10, 900, 130}, WeightCase{10, 901, 130},
                                         WeightCase{10, 903, 130}, WeightCase{10, 904, 130},
                                         WeightCase{10, 712, 98},  // another family's look: not a stage of 700
                                         WeightCase{10, 100, 98}));

// --- Comments ------------------------------------------------------------------

StatusComment::Pig youngPig() {
  StatusComment::Pig pig;
  pig.look = 701;
  pig.rare = 1;
  pig.lifeSpanHours = 10;
  // Three hours of a ten-hour life make the 30 percent below. A case that changes the arrival time
  // must therefore set the percentage too, as 59 hours goes with 590.
  pig.secondsSinceArrival = 3 * 3600;
  pig.scaledAgePercent = 30;
  pig.fullness = 0.5;
  return pig;
}

// Every comment the rules can give the pig, over many seeds.
std::set<int> outcomes(const StatusComment::Pig& pig) {
  std::set<int> seen;
  // A new generator for each seed keeps the picks independent. The seeds are fixed, so a run
  // repeats exactly, and 400 are plenty to bring up each of at most five comments.
  for (long seed = 1; seed <= 400; ++seed) {
    eng::Random48 random;
    random.seed(seed);
    seen.insert(StatusComment::pick(pig, random));
  }
  return seen;
}

struct CommentCase {
  const char* name;
  StatusComment::Pig pig;
  std::set<int> comments;
};

// The pig comes in by value, so only a copy changes. A plain function pointer is taken, so the
// lambdas passed here cannot capture anything.
StatusComment::Pig with(StatusComment::Pig pig, void (*change)(StatusComment::Pig&)) {
  change(pig);
  return pig;
}

class CommentRulesTest : public testing::TestWithParam<CommentCase> {};

TEST_P(CommentRulesTest, GivesExactlyTheseComments) { EXPECT_EQ(outcomes(GetParam().pig), GetParam().comments); }

// Life is 10 hours here, so 59 hours since arrival is 49 past it and gives 12 or 13, while 58 is
// 48 past and still gives 10 or 11. Four droppings are enough for comment 8. Vaccination removes 5
// and 6 at look 701 but only 5 at a first-stage look, grazing removes 4, and a rare pig in its
// first stage may also get 7.
INSTANTIATE_TEST_SUITE_P(
    Pigs, CommentRulesTest,
    testing::Values(
        // Old and sick looks win over everything else, hunger and dirt included.
        CommentCase{
            "Old", with(youngPig(), [](auto& p) { p.look = 900, p.fullness = 0.03, p.droppings = 9; }), {14, 15}},
        CommentCase{
            "Sick", with(youngPig(), [](auto& p) { p.look = 901, p.fullness = 0.03, p.scaledAgePercent = 300; }), {9}},
        CommentCase{
            "FortyNineHoursPastLife",
            with(youngPig(), [](auto& p) { p.look = 5, p.secondsSinceArrival = 59 * 3600, p.scaledAgePercent = 590; }),
            {12, 13}},
        CommentCase{
            "ExactlyFortyEightHoursPastLife",
            with(youngPig(), [](auto& p) { p.look = 5, p.secondsSinceArrival = 58 * 3600, p.scaledAgePercent = 580; }),
            {10, 11}},
        CommentCase{"Grown", with(youngPig(), [](auto& p) { p.look = 5, p.scaledAgePercent = 101; }), {10, 11}},
        // Middling hunger and a dirty farm: the hunger rule cannot fire.
        CommentCase{"DirtyFarm", with(youngPig(), [](auto& p) { p.droppings = 5; }), {8}},
        CommentCase{"DirtyFarmHungry", with(youngPig(), [](auto& p) { p.droppings = 5, p.fullness = 0.3; }), {0, 8}},
        CommentCase{"DirtyFarmFull", with(youngPig(), [](auto& p) { p.droppings = 4, p.fullness = 0.7; }), {1, 8}},
        CommentCase{"ThreeDroppingsIsClean", with(youngPig(), [](auto& p) { p.droppings = 3; }), {2, 3, 4, 5, 6}},
        CommentCase{
            "FirstStageVaccinatedCommon", with(youngPig(), [](auto& p) { p.look = 704, p.vaccinated = true; }), {6}},
        CommentCase{"FirstStageVaccinatedRare",
                    with(youngPig(), [](auto& p) { p.look = 716, p.vaccinated = true, p.rare = 3; }),
                    {6, 7}},
        CommentCase{"FirstStageCommon", with(youngPig(), [](auto& p) { p.look = 700; }), {5, 6}},
        CommentCase{"FirstStageRare", with(youngPig(), [](auto& p) { p.look = 708, p.rare = 5; }), {5, 6, 7}},
        CommentCase{
            "VaccinatedGrazed", with(youngPig(), [](auto& p) { p.vaccinated = true, p.grazed = true; }), {2, 3}},
        CommentCase{"VaccinatedNotGrazed", with(youngPig(), [](auto& p) { p.vaccinated = true; }), {2, 3, 4}},
        CommentCase{"GrazedNotVaccinated", with(youngPig(), [](auto& p) { p.grazed = true; }), {2, 3, 5, 6}},
        CommentCase{"NeitherVaccinatedNorGrazed", youngPig(), {2, 3, 4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommentDrawsTest, HungerRuleFiresOnlyOnItsDrawAndTheNextRuleDrawsAfresh) {
  StatusComment::Pig pig = youngPig();
  pig.fullness = 0.2;
  for (long seed = 1; seed <= 50; ++seed) {
    eng::Random48 random;
    random.seed(seed);
    // The copy starts in the same state as random, so drawing from it replays by hand what the
    // rules are expected to draw.
    eng::Random48 expected = random;
    const bool hungerRule = expected.pick(2) == 1;
    const int comment = StatusComment::pick(pig, random);
    if (hungerRule) {
      EXPECT_EQ(comment, 0) << seed;
    } else {
      // When the first draw misses, comments 2 to 6 are chosen with a new one. Reusing the first
      // number would tie the choice to the hunger draw.
      EXPECT_EQ(comment, 2 + expected.pick(5)) << seed;
    }
    // Equal next numbers show that both generators advanced equally far: one pick when hunger
    // wins, two otherwise.
    EXPECT_EQ(random.next(), expected.next()) << "draws taken, seed " << seed;
  }
}

TEST(CommentTextTest, TableInBothLanguages) {
  EXPECT_STREQ(StatusComment::text(9, true), "他の豚に移っちまうぞ。");
  EXPECT_STREQ(StatusComment::text(9, false), "Contagion Warning");
  EXPECT_STREQ(StatusComment::text(3, false), StatusComment::text(4, false));
  EXPECT_STREQ(StatusComment::text(15, false), "Almost forgot ya");
  EXPECT_STREQ(StatusComment::text(0, true), "おなか空いてるってよ。");
  // The table runs from 0 to 15, and an index just outside either end gives an empty string.
  EXPECT_STREQ(StatusComment::text(-1, true), "");
  EXPECT_STREQ(StatusComment::text(16, false), "");
}

// --- Clock -------------------------------------------------------------------------

struct ClockCase {
  double seconds;
  const char* japanese;
  const char* english;
};

class StatusClockTest : public testing::TestWithParam<ClockCase> {};

TEST_P(StatusClockTest, HoursMinutesSeconds) {
  EXPECT_EQ(StatusClock::text(GetParam().seconds, true), GetParam().japanese);
  EXPECT_EQ(StatusClock::text(GetParam().seconds, false), GetParam().english);
}

// Fractions are cut off, so 59.9 stays at 59 seconds, and negative times show as zero. Minutes and
// seconds are padded to two digits, hours are not. 3600 hours is 150 days, which leaves 61
// seconds, shown as 0h01m01s.
INSTANTIATE_TEST_SUITE_P(Times, StatusClockTest,
                         testing::Values(ClockCase{3 * 3600 + 4 * 60 + 5, "3時間04分05秒", "3h04m05s"},
                                         ClockCase{0, "0時間00分00秒", "0h00m00s"},
                                         ClockCase{59.9, "0時間00分59秒", "0h00m59s"},
                                         // The device clock set back before the arrival.
                                         ClockCase{-7197, "0時間00分00秒", "0h00m00s"},
                                         ClockCase{-0.5, "0時間00分00秒", "0h00m00s"},
                                         ClockCase{125 * 3600 + 59 * 60 + 59, "125時間59分59秒", "125h59m59s"},
                                         // 150 days on, the hours count from 0 again.
                                         ClockCase{3600.0 * 3600 + 61, "0時間01分01秒", "0h01m01s"}));

// --- Arrival comment ------------------------------------------------------------------

struct ArrivalCase {
  const char* comment;
  const char* shown;
};

class ArrivalCommentTest : public testing::TestWithParam<ArrivalCase> {};

TEST_P(ArrivalCommentTest, Lines) { EXPECT_EQ(ArrivalComment::lines(GetParam().comment), GetParam().shown); }

// The Japanese full stop and the slash both separate parts. Two parts are joined by a line break,
// and a single part gets one at its end. Three parts stay on one line with slashes, so a。b。c。
// becomes a/b/c/. An underscore turns into a comma.
INSTANTIATE_TEST_SUITE_P(Comments, ArrivalCommentTest,
                         testing::Values(ArrivalCase{"よろしく。", "よろしく\n"}, ArrivalCase{"よろしく", "よろしく\n"},
                                         ArrivalCase{"ぶひ。よろしく。", "ぶひ\nよろしく"},
                                         ArrivalCase{"Oink/Hello", "Oink\nHello"}, ArrivalCase{"a。b。c。", "a/b/c/"},
                                         ArrivalCase{"a/b/c", "a/b/c"}, ArrivalCase{"", ""},
                                         // the data file's commas
                                         ArrivalCase{"Acorns only_ please.", "Acorns only, please.\n"},
                                         ArrivalCase{"Dazzling_ aren't I?/Oink", "Dazzling, aren't I?\nOink"}));

// The limit is inclusive: 40 characters keep the half-width box at size 12, and the 41st changes
// width and font size together.
TEST(ArrivalCommentTest, LongEnglishTextsGetAWiderBoxAndSmallerFont) {
  const ArrivalComment::EnglishBox shortBox = ArrivalComment::englishBox(std::string(40, 'a'));
  EXPECT_FLOAT_EQ(shortBox.widthShare, 0.5f);
  EXPECT_FLOAT_EQ(shortBox.fontSize, 12);
  const ArrivalComment::EnglishBox longBox = ArrivalComment::englishBox(std::string(41, 'a'));
  EXPECT_FLOAT_EQ(longBox.widthShare, 0.6f);
  EXPECT_FLOAT_EQ(longBox.fontSize, 11);
}

// --- Favourites and meter ------------------------------------------------------------

struct FavouriteCase {
  const char* eatable;
  const char* history;
  std::vector<int> icons;
};

class FavouriteFoodsTest : public testing::TestWithParam<FavouriteCase> {};

TEST_P(FavouriteFoodsTest, FoundFoodsShowTheirIconOthersTheUnknownOne) {
  EXPECT_EQ(FavouriteFoods::icons(GetParam().eatable, GetParam().history), GetParam().icons);
}

// Icons follow the order of the eatable list, not of the history: 2 6 against 6 1 2 gives 2, 6.
// Zero is the icon for a food not yet found. A list of three is looked for as one run, so 1 2 3 is
// found in 1 2 3 4 but not in 1 3 2.
INSTANTIATE_TEST_SUITE_P(Lists, FavouriteFoodsTest,
                         testing::Values(FavouriteCase{"2 6", "2 2", {2, 0}}, FavouriteCase{"2 6", "6 1 2", {2, 6}},
                                         FavouriteCase{"2 6", "", {0, 0}}, FavouriteCase{"8", "1 8", {8}},
                                         // Not two: the whole list is one entry, found only as a whole.
                                         FavouriteCase{"1 2 3", "1 2 3 4", {1}}, FavouriteCase{"1 2 3", "1 3 2", {0}},
                                         FavouriteCase{"", "1", {}}));

TEST(FullnessMeterTest, ThreeColoursByFullness) {
  // Both limits belong to the outer colours: 0.3 still gives picture 1 and 0.7 already gives 3.
  // The hungry and full comments above also join in at these two values.
  const std::vector<std::pair<double, int>> cases{{0.03, 1}, {0.3, 1}, {0.31, 2}, {0.69, 2}, {0.7, 3}, {1.0, 3}};
  for (const auto& [fullness, picture] : cases) EXPECT_EQ(FullnessMeter::picture(fullness), picture) << fullness;
}

}  // namespace

// --- Shipping question ---------------------------------------------------------------

namespace {

struct ShipTextCase {
  const char* name;
  bool japanese;
  const char* text;
  float fontSize;
};

class ShipDialogTextTest : public testing::TestWithParam<ShipTextCase> {};

TEST_P(ShipDialogTextTest, NameThenQuestion) {
  const ShipDialog::Text text = ShipDialog::text(GetParam().name, GetParam().japanese);
  EXPECT_EQ(text.text, GetParam().text);
  EXPECT_FLOAT_EQ(text.fontSize, GetParam().fontSize);
}

// A slash in the name becomes a line break and brings the font from 20 down to 14. Only two parts
// are kept, so a/b/c loses its c and the question stays on the third line.
INSTANTIATE_TEST_SUITE_P(Names, ShipDialogTextTest,
                         testing::Values(ShipTextCase{"Pink Pig", false, "Pink Pig\nSelling it？", 20},
                                         ShipTextCase{"ピンク豚", true, "ピンク豚\n出荷しますか？", 20},
                                         ShipTextCase{"Great/Berkshire", false, "Great\nBerkshire\nSelling it？", 14},
                                         ShipTextCase{"a/b/c", false, "a\nb\nSelling it？", 14}));

TEST(ShipDialogTest, OnlyPigletLooksAreRefused) {
  // The refused range is 700 to 799, with 699 and 800 tried just outside it. Old and sick looks,
  // 900 and 901, can still be shipped.
  for (const int look : {700, 719, 799}) EXPECT_TRUE(ShipDialog::refuses(look)) << look;
  for (const int look : {1, 78, 699, 800, 900, 901}) EXPECT_FALSE(ShipDialog::refuses(look)) << look;
}

}  // namespace
