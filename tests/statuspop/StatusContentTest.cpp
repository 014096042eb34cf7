/*
 * Checks the texts and figures that StatusPopContent::of makes from a FarmPig, without starting
 * the game. The fixture fixes the clock, the tests start from the same piglet and change a few
 * fields, and contentOf supplies the fullness, the language and a seeded random source.
 */
#include <gtest/gtest.h>

#include "engine/base/DeviceClock.h"
#include "engine/base/Random48.h"
#include "farm/StatusPopContent.h"
#include "store/Util.h"

namespace {

constexpr const char* kNow = "2026-06-10 12:00:00";

class StatusContentTest : public testing::Test {
 protected:
  void SetUp() override { eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(kNow))); }
  // The clock is shared by the whole process, so a virtual time left on would reach tests that run
  // later.
  void TearDown() override { eng::DeviceClock::useRealTime(); }

  static FarmPig piglet() {
    FarmPig pig;
    pig.index = 1;
    pig.no = 4;
    pig.bType = 12;
    pig.nType = 701;
    pig.weight = 10;
    pig.arrival = "2026-06-10 08:55:55";  // 3 h 4 min 5 s ago
    pig.breed.name = "Berkshire";
    pig.breed.eatable = "2 6";
    pig.breed.arrival_comment = "ぶひ。よろしく。";
    pig.breed.rare = 3;
    pig.breed.no_young = "700-701-702-703";
    pig.breed.lifeSpan = 10;
    pig.food = "2";
    return pig;
  }

  static StatusPopContent contentOf(const FarmPig& pig, bool japanese, double fullness = 0.5) {
    eng::Random48 random;
    // A fixed seed makes whatever is drawn at random the same in each run.
    random.seed(7);
    return StatusPopContent::of(pig, {fullness, 30, 0, japanese}, random);
  }
};

TEST_F(StatusContentTest, PigletFiguresFromItsRowAndTheClock) {
  const StatusPopContent ja = contentOf(piglet(), true);
  EXPECT_EQ(ja.clock, "3時間04分05秒");
  EXPECT_EQ(ja.shownWeight, 54);
  // The Japanese full stop between the sentences turns into a line break, and the one at the end
  // is dropped.
  EXPECT_EQ(ja.arrivalComment, "ぶひ\nよろしく");
  // Breed foods are 2 and 6, the pig's own food is 2: the 2 shows, and 6 leaves a 0 in its place.
  EXPECT_EQ(ja.favourites, (std::vector<int>{2, 0}));
  EXPECT_FALSE(ja.eatsAnything);
  EXPECT_EQ(ja.meterPicture, 2);
  EXPECT_EQ(ja.rare, 3);
  EXPECT_FALSE(ja.vaccinated);
  EXPECT_FALSE(ja.grazed);
  EXPECT_EQ(contentOf(piglet(), false).clock, "3h04m05s");
}

TEST_F(StatusContentTest, AdultOfStoredWeightTenShows130) {
  FarmPig adult = piglet();
  // An nType equal to bType makes the adult; the same stored 10 showed as 54 for the piglet's 701.
  adult.nType = adult.bType;
  EXPECT_EQ(contentOf(adult, false).shownWeight, 130);
}

TEST_F(StatusContentTest, SickPigSaysContagionWarningInItsLanguage) {
  FarmPig sick = piglet();
  sick.bType = sick.nType = 901;
  EXPECT_EQ(contentOf(sick, false).comment, "Contagion Warning");
  EXPECT_EQ(contentOf(sick, true).comment, "他の豚に移っちまうぞ。");
}

TEST_F(StatusContentTest, FlagsAndAnEatAnythingBreed) {
  FarmPig pig = piglet();
  pig.status = 1;
  pig.isExer = 1;
  pig.breed.eatable = "";
  // Raising the fullness from 0.5 to 0.9 moves the meter from picture 2 to picture 3.
  const StatusPopContent content = contentOf(pig, false, 0.9);
  EXPECT_TRUE(content.vaccinated);
  EXPECT_TRUE(content.grazed);
  EXPECT_TRUE(content.eatsAnything);
  EXPECT_TRUE(content.favourites.empty());
  EXPECT_EQ(content.meterPicture, 3);
}

}  // namespace
