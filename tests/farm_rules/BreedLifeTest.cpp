// Every breed of the shipped data through its growth: grown up with its condition met
// and with it missed, the pig it becomes stays an adult for a while before it turns old.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "MasterDataFixture.h"
#include "PreparedData.h"
#include "farm/PigAge.h"
#include "farm/PigGrowth.h"
#include "store/Util.h"

namespace {

using Kind = PigGrowth::Change::Kind;

struct Flooring {
  const char* name;
  double growthMultiplier;
  // How long the pig a breed grows into stays adult at least.
  double leastAdultHours;
};

// Plain floor: about half a day, as long as the rules' own fallbacks (7 to 8, 44 to 29)
// stay adult. Straw slows the age but not the 48 hours to old age, so it only asks
// that no pig skips being an adult.
constexpr Flooring kFloorings[] = {{"plain floor", 1.0, 12}, {"straw", 0.75, 1}};

class BreedLife : public MasterDataFixture<PreparedData> {
 protected:
  void SetUp() override {
    MasterDataFixture::SetUp();
    for (const BreedRow& b : Util::getAboutAllData()) breeds_[b.pNo] = b;
  }

  // A piglet of the breed, heavy enough for every breed; with its condition met it ate
  // and grazed as asked, otherwise it never ate and never grazed.
  static PigRow piglet(const BreedRow& breed, bool conditionMet) {
    PigRow pig;
    pig.no = 1;
    pig.bType = breed.pNo;
    pig.nType = PigGrowth::youngBase(breed);
    pig.weight = 60;
    pig.isAlive = 1;
    if (!conditionMet) return pig;
    pig.isExer = 1;
    pig.food = breed.eatable;
    for (int meal = 0; meal < breed.food; ++meal) pig.food += pig.food.empty() ? "1" : " 1";
    return pig;
  }

  // The first whole second the age check finds the piglet anything but a piglet.
  static double firstGrownSecond(const PigRow& pig, const BreedRow& breed, double m) {
    const double readsAdult = std::ceil(101.0 / m) / 100.0;  // the unscaled age at which m scales it past 100 %
    double second = std::floor(breed.lifeSpan * 3600 * readsAdult) - 2;
    while (PigGrowth::decide(pig, breed, m, second).kind == Kind::None ||
           PigGrowth::decide(pig, breed, m, second).kind == Kind::YoungLook)
      ++second;
    return second;
  }

  std::map<int, BreedRow> breeds_;
};

TEST_F(BreedLife, EveryGrownPigStaysAnAdultBeforeItTurnsOld) {
  ASSERT_GE(breeds_.size(), 78u);
  for (const Flooring& floor : kFloorings) {
    for (const auto& [pNo, breed] : breeds_) {
      if (pNo >= 900 && pNo != 903) continue;  // the old, sick and gilded pigs are no piglets
      for (const bool met : {true, false}) {
        SCOPED_TRACE(std::string(floor.name) + ", breed " + std::to_string(pNo) + " (" +
                     std::to_string(breed.lifeSpan) + " h), condition " + (met ? "met" : "missed"));
        const PigRow pig = piglet(breed, met);
        const double grownAt = firstGrownSecond(pig, breed, floor.growthMultiplier);
        const PigGrowth::Change grown = PigGrowth::decide(pig, breed, floor.growthMultiplier, grownAt);
        ASSERT_EQ(grown.kind, Kind::Adult) << "the piglet turns old without growing up";
        if (met) {
          EXPECT_EQ(grown.bType, pNo);
        }
        ASSERT_TRUE(breeds_.count(grown.bType)) << grown.bType;

        PigRow adult = pig;
        adult.bType = adult.nType = grown.bType;
        const BreedRow& becomes = breeds_.at(grown.bType);
        const double lastAdultSecond = grownAt + floor.leastAdultHours * 3600;
        EXPECT_NE(PigGrowth::decide(adult, becomes, floor.growthMultiplier, lastAdultSecond).kind, Kind::Old)
            << "breed " << grown.bType << " (" << becomes.lifeSpan << " h) is old within " << floor.leastAdultHours
            << " h of growing up";
        // And old it does turn, 48 hours past its own life span.
        const double oldAt = std::max(grownAt, becomes.lifeSpan * 3600.0 + PigAge::kOldAfterSeconds) + 1;
        EXPECT_EQ(PigGrowth::decide(adult, becomes, floor.growthMultiplier, oldAt).kind, Kind::Old);
      }
    }
  }
}

// Rarer breeds take at least as long as commoner ones, on the whole: no breed grows
// slower than the slowest of a rarer class.
TEST_F(BreedLife, RarerClassesGrowNoFaster) {
  std::map<int, int> longest;
  std::map<int, int> shortest;
  for (const auto& [pNo, breed] : breeds_) {
    if (pNo > 78) continue;
    longest[breed.rare] = std::max(longest[breed.rare], breed.lifeSpan);
    shortest[breed.rare] = shortest.count(breed.rare) ? std::min(shortest[breed.rare], breed.lifeSpan) : breed.lifeSpan;
  }
  for (int rare = 1; rare < 5; ++rare) {
    SCOPED_TRACE("class " + std::to_string(rare));
    EXPECT_LE(shortest[rare], shortest[rare + 1]);
    EXPECT_LE(longest[rare], longest[rare + 1]);
  }
}

}  // namespace
