/*
 * Checks which farm items wear out or break, first on rows made up in memory and then on stored
 * items. The first group calls ItemCheck::find with ages from a map and a seeded generator, and
 * compares that generator with a copy to see how many random numbers were taken. The second group
 * calls ItemCheck::run in a temporary folder under a virtual clock, where an event also deletes
 * the item's rows.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random48.h"
#include "engine/storage/SettingsStore.h"
#include "farm/ItemCheck.h"
#include "store/Util.h"

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

using Outcome = ItemCheck::Outcome;

// Rows whose use dates are named by their age in seconds.
struct AgedRows {
  std::vector<ItemRow> rows;
  std::map<std::string, double> ages;

  AgedRows& add(int itemNo, double age, int isUse = 1) {
    // The row's index makes each date text unique, so rows of the same item can have different
    // ages. It is not a real date: only the lookup in check() gives it a meaning.
    const std::string date = "age-" + std::to_string(rows.size());
    rows.push_back({static_cast<int>(rows.size()) + 1, itemNo, date, isUse});
    ages[date] = age;
    return *this;
  }
  ItemCheck::Found check(eng::Random48& random) const {
    // The map stands in for the clock. at() throws on a date that add() didn't make, so an unknown
    // row can't pass as brand new.
    return ItemCheck::find(
        rows, [this](const std::string& date) { return ages.at(date); }, random);
  }
};

eng::Random48 seeded(long seed) {
  eng::Random48 random;
  random.seed(seed);
  return random;
}

struct ExpiryCase {
  const char* name;
  int itemNo;
  double age;
  int isUse;
  Outcome outcome;
  int code;
};

class FlooringExpiryTest : public testing::TestWithParam<ExpiryCase> {};

TEST_P(FlooringExpiryTest, EndsAfterAWeekAndTakesNoDraw) {
  const ExpiryCase& c = GetParam();
  eng::Random48 random = seeded(3);
  // The copy starts in the same state, so an equal next number at the end shows that the check
  // drew nothing.
  eng::Random48 untouched = random;
  const ItemCheck::Found found = AgedRows().add(c.itemNo, c.age, c.isUse).check(random);
  EXPECT_EQ(found.outcome, c.outcome);
  EXPECT_EQ(found.errorCode, c.code);
  if (found.any()) {
    EXPECT_EQ(found.itemNo, c.itemNo);
  }
  EXPECT_EQ(random.next(), untouched.next());
}

// The limit is inclusive: exactly 7 days ends the sawdust, an hour less doesn't. Use makes no
// difference to floorings, unlike machines, which break only while in use.
INSTANTIATE_TEST_SUITE_P(
    Floorings, FlooringExpiryTest,
    testing::Values(ExpiryCase{"SawdustSixDays23Hours", 5, 6 * kDay + 23 * kHour, 1, Outcome::None, 0},
                    ExpiryCase{"SawdustSevenDays", 5, 7 * kDay, 1, Outcome::SawdustExpired, 5},
                    ExpiryCase{"StrawSevenDays", 6, 7 * kDay + 1, 1, Outcome::StrawExpired, 6},
                    ExpiryCase{"StoredStrawStillRunsOut", 6, 8 * kDay, 0, Outcome::StrawExpired, 6},
                    // Only floorings run out; a week-old field or vaccine stays.
                    ExpiryCase{"FieldNeverExpires", 7, 30 * kDay, 1, Outcome::None, 0},
                    ExpiryCase{"VaccineNeverExpires", 3, 30 * kDay, 0, Outcome::None, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct MachineCase {
  const char* name;
  int itemNo;
  double age;
  int isUse;
  // Whether the check takes a random number for this row; breaks and code are compared only if it
  // does and the machine breaks.
  bool draws;
  Outcome breaks;
  int code;
};

class MachineBreakageTest : public testing::TestWithParam<MachineCase> {};

// Over many seeds: a machine that may break takes one draw and breaks exactly
// when it is 8 of 0..8; one that may not takes no draw at all.
TEST_P(MachineBreakageTest, OneChanceInNineFromTheThirdDay) {
  const MachineCase& c = GetParam();
  int broke = 0;
  for (long seed = 1; seed <= 300; ++seed) {
    eng::Random48 random = seeded(seed);
    eng::Random48 expected = random;
    // The && skips pick() for a machine that may not break, so expected moves on only when the
    // check should draw, and comparing next() below catches a missing or extra draw.
    const bool draw = c.draws && expected.pick(9) == 8;
    const ItemCheck::Found found = AgedRows().add(c.itemNo, c.age, c.isUse).check(random);
    EXPECT_EQ(found.outcome, draw ? c.breaks : Outcome::None) << seed;
    if (draw) {
      EXPECT_EQ(found.errorCode, c.code);
    }
    EXPECT_EQ(random.next(), expected.next()) << "draws taken, seed " << seed;
    broke += found.any() ? 1 : 0;
  }
  // One in nine of 300 seeds is about 33, so 10 and 60 leave room for chance but still catch a
  // rate that is far off. The seeds are fixed, so the count is the same on each run.
  if (c.draws) {
    EXPECT_GT(broke, 10);
    EXPECT_LT(broke, 60);
  } else {
    EXPECT_EQ(broke, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, MachineBreakageTest,
    testing::Values(MachineCase{"AirConditionerTwoDays", 4, 2 * kDay, 1, false, Outcome::None, 0},
                    MachineCase{"AirConditionerJustUnderThreeDays", 4, 3 * kDay - 1, 1, false, Outcome::None, 0},
                    MachineCase{"AirConditionerThreeDays", 4, 3 * kDay, 1, true, Outcome::AirConditionerBroken, 7},
                    MachineCase{"AirConditionerFourDays", 4, 4 * kDay, 1, true, Outcome::AirConditionerBroken, 7},
                    MachineCase{"StoredAirConditioner", 4, 4 * kDay, 0, false, Outcome::None, 0},
                    MachineCase{"RobotFourDays", 1, 4 * kDay, 1, true, Outcome::RobotBroken, 8},
                    MachineCase{"StoredRobot", 1, 9 * kDay, 0, false, Outcome::None, 0},
                    MachineCase{"CleaningPigNeverBreaks", 2, 9 * kDay, 1, false, Outcome::None, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemCheckOrderTest, FirstRowWithAnEventEndsTheCheck) {
  AgedRows rows;
  // The robot comes first as the only row that draws. The straw has run out too, but must stay
  // unreported behind the sawdust.
  rows.add(1, 5 * kDay).add(5, 8 * kDay).add(6, 8 * kDay);
  for (long seed = 1; seed <= 60; ++seed) {
    eng::Random48 random = seeded(seed);
    eng::Random48 expected = random;
    const bool robotBreaks = expected.pick(9) == 8;
    const ItemCheck::Found found = rows.check(random);
    EXPECT_EQ(found.outcome, robotBreaks ? Outcome::RobotBroken : Outcome::SawdustExpired) << seed;
    // Nothing is drawn after the robot's row, whichever way it went.
    EXPECT_EQ(random.next(), expected.next()) << seed;
  }
}

// On the stored items against the device clock.
class StoredItemCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() writes the final name into its argument, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/hog_items_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // The folder, the settings store and the clock are shared by the whole process, so they are
    // set up before init_app() and before a test stores anything.
    eng::FileUtils::shared().setWritablePath(dir_);
    eng::SettingsStore::shared().open(dir_);
    eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate("2026-06-10 12:00:00")));
    Util::init_app();
  }
  void TearDown() override {
    // Without this the virtual clock would stay on for later tests in the same process.
    eng::DeviceClock::useRealTime();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static std::vector<int> storedItems() {
    std::vector<int> items;
    for (const ItemRow& row : Util::getItemAllData()) items.push_back(row.itemNo);
    return items;
  }
  std::string dir_;
};

TEST_F(StoredItemCheckTest, SawdustMessageOnceAnHourAfterSixDays23Hours) {
  Util::regBuyItemData(5);
  Util::regBuyItemData(7);
  eng::DeviceClock::advance(6 * kDay + 23 * kHour);
  // The seed has no effect here: neither the flooring nor the field takes a draw.
  eng::Random48 random = seeded(1);
  EXPECT_FALSE(ItemCheck::run(random).any());
  EXPECT_EQ(storedItems(), (std::vector<int>{5, 7}));

  // This hour brings the age to exactly 7 days, the first moment at which the sawdust ends.
  eng::DeviceClock::advance(kHour);
  const ItemCheck::Found found = ItemCheck::run(random);
  EXPECT_EQ(found.outcome, Outcome::SawdustExpired);
  EXPECT_EQ(found.errorCode, 5);
  // Deleted with its message: the next check finds nothing to tell.
  EXPECT_EQ(storedItems(), std::vector<int>{7});
  EXPECT_FALSE(ItemCheck::run(random).any());
}

TEST_F(StoredItemCheckTest, BrokenMachineRowsAllGoAndOtherItemsStay) {
  Util::regBuyItemData(4);
  // The second row of the same item shows that a breakdown deletes by item number, not just the
  // row that broke.
  Util::regBuyItemData(4);
  Util::regBuyItemData(12);
  eng::DeviceClock::advance(4 * kDay);
  ItemCheck::Found found;
  // Each seed gives another chance of a breakdown. The loop has to stop at the first one: its rows
  // are then gone, and a further run would replace found with an empty result.
  for (long seed = 1; seed <= 200 && !found.any(); ++seed) {
    eng::Random48 random = seeded(seed);
    found = ItemCheck::run(random);
  }
  ASSERT_EQ(found.outcome, Outcome::AirConditionerBroken);
  EXPECT_EQ(storedItems(), std::vector<int>{12});
}

}  // namespace
