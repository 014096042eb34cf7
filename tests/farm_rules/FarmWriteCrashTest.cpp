#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "CrashChild.h"
#include "FarmFixture.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "farm/PigHerd.h"
#include "store/GameDb.h"
#include "store/Util.h"

namespace {

// A farm change of two rows, and what must hold after a kill after any of its writes
// and a fresh look at the farm (what the next start does).
struct TwoRowCase {
  const char* name;
  std::function<void()> prepare;
  std::function<void()> change;
  std::function<void()> check;
};

void PrintTo(const TwoRowCase& c, std::ostream* os) { *os << c.name; }

int foodRows() { return static_cast<int>(Util::getAllFoodPosiData().size()); }
int meals(const PigRow& pig) { return static_cast<int>(Util::split(pig.food, ' ').size()); }
PigRow firstPig() { return Util::getAllPigData(true, 5).at(0); }

std::vector<TwoRowCase> twoRowCases() {
  return {
      {"breed_fifty_bonus", [] { eng::DeviceClock::advance(10.1 * 3600); },  // it grows up
       [] {
         PigHerd herd(FarmFixture::farm());
         herd.initStatusSet();
       },
       [] {
         PigHerd herd(FarmFixture::farm());
         herd.initStatusSet();
         const PigRow pig = firstPig();
         EXPECT_EQ(pig.bType, 50);
         EXPECT_EQ(pig.weight, 220) << "the bonus is counted once";
       }},
      {"meal_end", [] {},
       [] {
         eng::Random48 random;
         PigHerd herd(FarmFixture::farm(), random);
         herd.initStatusSet();
         herd.pigEating(1, 3);
         herd.pigEatEnd(1, 3, Util::getAllFoodPosiData().at(0).no);
       },
       [] {
         // The food is on the farm, or eaten and in the pig's history: never neither.
         EXPECT_EQ(foodRows() + meals(firstPig()), 1 + 1);
       }},
  };
}

class FarmWriteCrash : public FarmFixture, public testing::WithParamInterface<TwoRowCase> {};

// On a farm of one breed-50 pig of 40 kg that has eaten once, and one food.
TEST_P(FarmWriteCrash, KilledAfterAnyWriteLeavesOneWholeChange) {
  const TwoRowCase& c = GetParam();
  Breed fifty(50);
  fifty.young("712-713").meals(0);
  addBreed(fifty);
  const int no = addPig(50, 712, 40);
  feed(no, 40, "1");
  Util::regFoodPosiData(3, 100, 200);
  c.prepare();
  const std::string folder = eng::FileUtils::shared().getWritablePath();
  const std::string saved = std::filesystem::path(folder).parent_path().parent_path().string() + "/saved";
  std::filesystem::copy(folder, saved, std::filesystem::copy_options::recursive);

  const int writes = runInCrashingChild(c.change, 0);
  ASSERT_GT(writes, 0);
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("killed after write " + std::to_string(n) + " of " + std::to_string(writes));
    restoreDataFolder(saved, folder);
    ASSERT_EQ(runInCrashingChild(c.change, n), -1);
    GameDb::close();
    c.check();
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, FarmWriteCrash, testing::ValuesIn(twoRowCases()),
                         [](const testing::TestParamInfo<TwoRowCase>& info) { return std::string(info.param.name); });

}  // namespace
