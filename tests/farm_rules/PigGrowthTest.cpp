/*
 * Checks which breed a pig becomes when it grows up, and which pigs must keep their look. The
 * tests store breeds and pigs, give the pigs a past of meals, grazing or place, advance the clock
 * and let PigHerd::initStatusSet decide, write the result and rebuild the view. A pig keeps its
 * breed when it has had its favourites, enough meals and, where asked, grazing; otherwise it falls
 * back to another breed, often that of its young family. Some breeds are also judged by weight.
 * The past has to be stored before initStatusSet runs, since the change is decided there.
 */
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "engine/storage/SettingsStore.h"
#include "farm/PigHerd.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

// One pig of the breed grows up (10.1 h of a ten-hour life) with the given past.
struct AdultCase {
  const char* name;
  FarmFixture::Breed breed;
  int weight;
  const char* history;  // "" for never fed
  bool grazed;
  int expectedBreed;
  int expectedWeight;
};

void PrintTo(const AdultCase& c, std::ostream* os) { *os << c.name; }

class FinalBreedTest : public FarmFixture, public ::testing::WithParamInterface<AdultCase> {};

TEST_P(FinalBreedTest, AdultBecomesItsFinalBreed) {
  const AdultCase& c = GetParam();
  addBreed(c.breed);
  // The first number of the young list is the look a piglet starts with. It also decides the
  // family a failed pig falls to: 704 leads to breed 2, 708 to 3 and 716 to 5.
  const int base = Util::leadingInt(c.breed.noYoung);
  const int no = addPig(c.breed.pNo, base, c.weight);
  // Skipped for an empty history, so that such a pig has really never eaten.
  if (*c.history != '\0') feed(no, c.weight, c.history);
  if (c.grazed) Util::changePigIsExer(no);
  // 10.1 h of ten is 101 percent, the first value that counts as adult; at exactly ten hours the
  // pig would still be young and no breed would be chosen.
  advanceHours(10.1);

  PigHerd herd(farm());
  herd.initStatusSet();

  const PigRow row = pig(no);
  EXPECT_EQ(row.bType, c.expectedBreed);
  EXPECT_EQ(row.nType, c.expectedBreed);
  EXPECT_EQ(row.weight, c.expectedWeight);
  // The view must show the weight after growing up too, as breed 50 gains its bonus in the same
  // step.
  EXPECT_EQ(herd.pig(1)->weight, c.expectedWeight);
}

using B = FarmFixture::Breed;
// Favourites 3 and 5, three meals needed.
const B kPicky = B(20).eats("3 5").meals(3).young("704-705-706-707");
// An empty favourites list asks for no special food, so the two meals alone decide whether the
// condition is met.
const B kSeven = B(7).eats("").meals(2).young("700-701-702-703");
// With no meals asked for, the condition is met from the start, so for this breed and for 903
// weight alone decides.
const B kFifty = B(50).meals(0).young("712-713");
const B kFortyFour = B(44).meals(5).young("716");
const B kRare903 = B(903).meals(0).young("708");
const B kGrazer = B(30).meals(1).grazing().young("716-717");
const B kOnlyFour = B(31).eats("4").meals(2).young("708");

// Each favourite must occur and the meals must be enough: "3 3 3" lacks the 5, "3 5" is one meal
// short, "3 5 3" passes. The weight limit is 40, which itself is heavy enough: at 39 breed 7
// becomes 8, 903 becomes 904 and 50 becomes 2, while 50 at 40 stays and grows to 40 + 180 = 220.
// Breeds 7 and 44 have fallbacks of their own, 8 and 29, in place of the family's. A base look
// outside the known families, such as 750, ends as breed 1.
INSTANTIATE_TEST_SUITE_P(
    Breeds, FinalBreedTest,
    ::testing::Values(AdultCase{"picky_without_second_favourite_falls_to_family", kPicky, 30, "3 3 3", false, 2, 30},
                      AdultCase{"picky_with_both_favourites_keeps_breed", kPicky, 30, "3 5 3", false, 20, 30},
                      AdultCase{"picky_favourites_but_too_few_meals", kPicky, 30, "3 5", false, 2, 30},
                      AdultCase{"single_favourite_must_occur", kOnlyFour, 30, "1 2", false, 3, 30},
                      AdultCase{"single_favourite_met", kOnlyFour, 30, "4 1", false, 31, 30},
                      AdultCase{"seven_met_heavy_stays", kSeven, 40, "1 1", false, 7, 40},
                      AdultCase{"seven_met_light_becomes_eight", kSeven, 39, "1 1", false, 8, 39},
                      AdultCase{"seven_failed_becomes_eight_whatever_weight", kSeven, 80, "1", false, 8, 80},
                      AdultCase{"fifty_at_40_stays_and_gains_180", kFifty, 40, "", false, 50, 220},
                      AdultCase{"fifty_at_39_becomes_two", kFifty, 39, "", false, 2, 39},
                      AdultCase{"forty_four_failed_becomes_twenty_nine", kFortyFour, 30, "1", false, 29, 30},
                      AdultCase{"rare_903_light_becomes_904", kRare903, 39, "", false, 904, 39},
                      AdultCase{"rare_903_heavy_stays", kRare903, 40, "", false, 903, 40},
                      AdultCase{"grazing_breed_not_grazed_falls_to_family", kGrazer, 30, "1", false, 5, 30},
                      AdultCase{"grazing_breed_grazed_keeps_breed", kGrazer, 30, "1", true, 30, 30},
                      AdultCase{"unknown_base_falls_to_one", B(32).meals(9).young("750"), 30, "", false, 1, 30}),
    [](const auto& info) { return std::string(info.param.name); });

class GrowthRulesTest : public FarmFixture {};

TEST_F(GrowthRulesTest, SickPigNeverChangesEvenWhenOld) {
  addBreed(Breed(1));
  const int no = addPig(1, 700);
  Util::changePigAge(no, 901, 901);
  Util::changePigStatus(no);  // vaccinating does not cure
  // Far past the life span and the 48 hours after it, when a healthy pig would have turned into
  // 900.
  advanceHours(100);
  PigHerd herd(farm());
  herd.initStatusSet();
  EXPECT_EQ(pig(no).bType, 901);
  EXPECT_EQ(pig(no).nType, 901);
}

TEST_F(GrowthRulesTest, LooksNeverMoveBackward) {
  addBreed(Breed(1).young("700").life(10));
  // Adult on sawdust at 8.1 h; the straw flooring later makes it "young" again.
  const int adult = addPig(1, 700);
  const int piglet = addPig(1, 703);  // already at the last young look
  advanceHours(8.1);
  PigHerd sawdust(farm(1.25));
  sawdust.initStatusSet();
  ASSERT_EQ(pig(adult).nType, 1);
  PigHerd straw(farm(0.75));
  // 81 percent on straw is 60.75, cut to 60, which alone would mean a young look. The pig stays
  // adult because a look that has been reached is not taken back.
  straw.initStatusSet();
  EXPECT_EQ(pig(adult).nType, 1);
  EXPECT_EQ(pig(adult).bType, 1);
  EXPECT_EQ(pig(piglet).nType, 1) << "grown up under sawdust too";
}

TEST_F(GrowthRulesTest, YoungLookDoesNotGoBackUnderSlowerFlooring) {
  // The list names only the base look; later ones are counted up from it, so stage 2 is 700 + 2 =
  // 702.
  addBreed(Breed(1).young("700").life(10));
  const int no = addPig(1, 700);
  advanceHours(5.1);  // p = 51: stage 2 plain, stage 1 on straw
  PigHerd(farm()).initStatusSet();
  ASSERT_EQ(pig(no).nType, 702);
  // 51 * 0.75 is cut to 38, which asks for stage 1 and look 701. That is lower than the stored
  // 702, so the stored look stays.
  PigHerd(farm(0.75)).initStatusSet();
  EXPECT_EQ(pig(no).nType, 702);
}

TEST_F(GrowthRulesTest, MissingBreedRowLeavesPigAlone) {
  const int no = addPig(77, 700);
  advanceHours(500);
  PigHerd herd(farm());
  EXPECT_EQ(herd.initStatusSet(), 1);
  EXPECT_EQ(pig(no).nType, 700);
  // The pig is still loaded, but with an empty breed row. Its life span of 0 keeps the age at 0
  // percent, so 500 hours change nothing.
  EXPECT_EQ(herd.pig(1)->breed.lifeSpan, 0);
}

TEST_F(GrowthRulesTest, OnlyPigsOfTheShownPlaceAge) {
  addBreed(Breed(1).life(10));
  const int pen = addPig(1, 700);
  const int field = addPig(1, 700);
  Util::changePigPlace(field, true);
  advanceHours(3);
  PigHerd herd(farm());
  herd.setShownPlace(PigHerd::kField);
  ASSERT_EQ(herd.initStatusSet(), 1);
  // The field pig was added second yet stands at place 1, because places count just the pigs of
  // the shown place.
  EXPECT_EQ(herd.pig(1)->no, field);
  // 3 h of ten is 30 percent, the first stage, so 700 becomes 701. The pen pig is just as old but
  // was not loaded, so its row stays as it was.
  EXPECT_EQ(pig(field).nType, 701);
  EXPECT_EQ(pig(pen).nType, 700);
}

TEST_F(GrowthRulesTest, NewAdultMarkedForShipmentTutorialUntilDone) {
  addBreed(Breed(1).life(10));
  // A life of 100 hours keeps this pig young after 10.1 h, so the mark has to pass over place 1
  // and name the pig at place 2.
  addBreed(Breed(2).young("704").life(100));
  addPig(2, 704);
  addPig(1, 700);
  advanceHours(10.1);
  PigHerd herd(farm());
  herd.initStatusSet();
  EXPECT_EQ(herd.shipmentTutorialPig(), 2);
  // Already adult: no second arrow.
  herd.initStatusSet();
  EXPECT_FALSE(herd.shipmentTutorialPig().has_value());

  Settings::set(SettingsKeys::shipment_tutorial, true);
  // A fresh piglet is needed here: the earlier pig is already adult and would give no mark even
  // with the tutorial still open.
  addPig(1, 700);
  advanceHours(10.1);
  herd.initStatusSet();
  EXPECT_FALSE(herd.shipmentTutorialPig().has_value());
}

}  // namespace
