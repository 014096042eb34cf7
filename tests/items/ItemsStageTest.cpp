#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FarmStage.h"
#include "farm/GameLayer.h"
#include "farm/ItemDecorations.h"
#include "server/ErrPop.h"
#include "store/Util.h"

namespace {

constexpr int kErrPop = ErrPop::kTag;
constexpr int kGround = GameLayer::kGroundTag;
constexpr int kFenceBack = GameLayer::kFenceBackTag;
constexpr int kTruck = GameLayer::kTruckTag;
constexpr int kFan = ItemDecorations::kFanTag;
constexpr int kAirConditionerSmoke = ItemDecorations::kAirConditionerSmokeTag;
constexpr int kRobotSmoke = ItemDecorations::kRobotSmokeTag;
constexpr int kFieldSign = ItemDecorations::kFieldSignTag;
constexpr int kPenSign = ItemDecorations::kPenSignTag;
constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

std::string frameOf(const nlohmann::json& dump, int tag) {
  const auto node = childTagged(dump, tag);
  return node.is_null() ? "" : node.value("frame", "");
}

bool stored(const FarmStage& farm, int itemNo) {
  for (const ItemRow& row : farm.items())
    if (row.itemNo == itemNo) return true;
  return false;
}

// --- Floorings wear out --------------------------------------------------------------

TEST(ItemsOnTheFarm, SawdustBoughtSixDays23HoursAgoEndsAnHourLaterWithCode5AndThePlainGround) {
  FarmStage farm;
  // Away for two hours: the farm checks the items as it opens.
  farm.settings(FarmStage::clockPlus(-2 * kHour));
  farm.pig(1, 1);
  farm.item(5, FarmStage::clockPlus(-(6 * kDay + 23 * kHour)));
  const auto run = farm.play("dump open.json\nwait 3660\ndump later.json\n");
  ASSERT_TRUE(run);
  const auto open = run->output("open.json");
  EXPECT_TRUE(childTagged(open, kErrPop).is_null());
  EXPECT_EQ(frameOf(open, kGround), "ground01.png");
  const auto later = run->output("later.json");
  EXPECT_TRUE(containsText(labelsOfChild(later, kErrPop), "Sawdust flooring expired"));
  EXPECT_EQ(frameOf(later, kGround), "ground00.png");
  EXPECT_FALSE(stored(farm, 5));
}

// --- Scene values from the items -------------------------------------------------------

struct ValuesCase {
  const char* name;
  std::vector<int> items;
  const char* ground;
  const char* fence;
  const char* look;  // a pig of breed 1 (life span 4 h) that arrived an hour ago
};

class ItemValuesStage : public testing::TestWithParam<ValuesCase> {};

// The hour-old pig stands at 25 % of its life: any multiplier above 1.0 takes it
// past the first stage.
TEST_P(ItemValuesStage, GroundFenceAndGrowth) {
  FarmStage farm;
  farm.settings();
  farm.pig(1, 700, FarmStage::clockPlus(-kHour));
  for (const int item : GetParam().items) farm.item(item);
  const auto run = farm.play("dump open.json\n");
  ASSERT_TRUE(run);
  const auto open = run->output("open.json");
  EXPECT_EQ(frameOf(open, kGround), GetParam().ground);
  EXPECT_EQ(frameOf(open, kFenceBack), GetParam().fence);
  EXPECT_EQ(frameOf(open, 1).rfind(GetParam().look, 0), 0u) << frameOf(open, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemValuesStage,
    testing::Values(
        ValuesCase{"BothFlooringsAndTheSecondExpansionAlone", {5, 6, 9}, "ground02.png", "fence_00_1.png", "pig700_"},
        ValuesCase{"Sawdust", {5}, "ground01.png", "fence_00_1.png", "pig701_"},
        ValuesCase{"BothExpansions", {8, 9}, "ground00.png", "fence_03_1.png", "pig700_"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Machines break from their third day ------------------------------------------

struct MachineCase {
  const char* name;
  int itemNo;
  double age;
  const char* message;  // "" when it must not break
  int smokeTag;
};

class MachineBreakdownStage : public testing::TestWithParam<MachineCase> {};

// An hour of checks, twice a minute: a four-day-old machine all but surely breaks,
// and its message stops the checks until it is closed.
TEST_P(MachineBreakdownStage, BreaksOnlyFromTheThirdDay) {
  const MachineCase& c = GetParam();
  const bool breaks = *c.message != '\0';
  FarmStage farm;
  farm.settings();
  farm.pig(1, 1);
  farm.item(c.itemNo, FarmStage::clockPlus(-c.age));
  const auto run = farm.play("wait 3600\ndump later.json\n");
  ASSERT_TRUE(run);
  const auto later = run->output("later.json");
  EXPECT_EQ(childTagged(later, kErrPop).is_null(), !breaks);
  if (breaks) {
    EXPECT_TRUE(containsText(labelsOfChild(later, kErrPop), c.message));
  }
  EXPECT_EQ(childTagged(later, c.smokeTag).is_null(), !breaks);
  EXPECT_EQ(stored(farm, c.itemNo), !breaks);
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineBreakdownStage,
                         testing::Values(MachineCase{"AirConditionerTwoDays", 4, 2 * kDay, "", kAirConditionerSmoke},
                                         MachineCase{"AirConditionerFourDays", 4, 4 * kDay, "AC is not working anymore",
                                                     kAirConditionerSmoke},
                                         MachineCase{"RobotTwoDays", 1, 2 * kDay, "", kRobotSmoke},
                                         MachineCase{"RobotFourDays", 1, 4 * kDay, "Poop Robot\nnot working again",
                                                     kRobotSmoke}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The grazing field ------------------------------------------------------------------

// Two pen pigs and the grazing field; pig 1 is the first pig.
void grazingFarm(FarmStage& farm) {
  farm.settings();
  farm.pig(1, 1, FarmStage::kClock);
  farm.pig(1, 1, FarmStage::clockPlus(-1));
  farm.item(7);
}

TEST(GrazingField, APigDraggedPastTheRightEdgeGrazesInTheFieldAndComesBackPastTheLeftEdge) {
  // Up to 300 points in the pen first, then across the edge in a touch of its own.
  const Played out = playWhenCalm({grazingFarm, "en", "", 1,
                                   [](Point pig) {
                                     return dragLine(pig, {300, pig.y}, 0.3) + "dump dragged.json\n" +
                                            dragLine({300, pig.y}, {318, pig.y}, 0.1) +
                                            "wait 0.5\ndump field.json\nwait 3660\ndump grazed.json\n";
                                   },
                                   [](Point pig) {
                                     return Point{300, pig.y};
                                   }});
  ASSERT_TRUE(out.run);
  const int first = Util::getPigNo(FarmStage::kClock);
  const auto field = out.run->output("field.json");
  EXPECT_FALSE(childTagged(field, kPenSign).is_null());
  EXPECT_TRUE(childTagged(field, kFieldSign).is_null());
  EXPECT_TRUE(childTagged(field, kTruck).is_null());
  EXPECT_EQ(frameOf(field, kGround), "ground03.png");
  // Only the pig in the field is shown there.
  EXPECT_FALSE(childTagged(field, 1).is_null());
  EXPECT_TRUE(childTagged(field, 2).is_null());
  EXPECT_EQ(out.farm->pigsIn(1), std::vector<int>{first});
  EXPECT_EQ(out.farm->pigsIn(0).size(), 1u);
  EXPECT_EQ(out.farm->pigRow(first).value_or(PigRow{}).isExer, 1);
  EXPECT_EQ(out.farm->pigRow(out.farm->pigsIn(0).front()).value_or(PigRow{}).isExer, 0);

  // Back past the left edge: the pen again, with both pigs.
  const Played back =
      playWhenCalm({grazingFarm, "en", out.script, 1,
                    [](Point pig) {
                      return dragLine(pig, {2, pig.y}, 0.3) + "dump dragged.json\nwait 0.5\ndump pen.json\n";
                    },
                    [](Point pig) {
                      return Point{2, pig.y};
                    }});
  ASSERT_TRUE(back.run);
  const auto pen = back.run->output("pen.json");
  EXPECT_FALSE(childTagged(pen, kFieldSign).is_null());
  EXPECT_FALSE(childTagged(pen, 1).is_null());
  EXPECT_FALSE(childTagged(pen, 2).is_null());
  EXPECT_TRUE(back.farm->pigsIn(1).empty());
  EXPECT_EQ(back.farm->pigsIn(0).size(), 2u);
  EXPECT_EQ(back.farm->pigRow(first).value_or(PigRow{}).isExer, 1);
}

TEST(GrazingField, TheSignsOpenTheFieldAndBringThePenBack) {
  FarmStage farm;
  grazingFarm(farm);
  const auto run = farm.play("tap 272 150\nwait 0.5\ndump field.json\ntap 48 150\nwait 0.5\ndump pen.json\n");
  ASSERT_TRUE(run);
  const auto field = run->output("field.json");
  EXPECT_FALSE(childTagged(field, kPenSign).is_null());
  // Nobody has been put in the field.
  EXPECT_TRUE(childTagged(field, 1).is_null());
  const auto pen = run->output("pen.json");
  EXPECT_FALSE(childTagged(pen, kFieldSign).is_null());
  EXPECT_FALSE(childTagged(pen, 2).is_null());
  EXPECT_EQ(run->scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer", "GameLayer"}));
}

// A machine that breaks while the field is shown says so, but leaves nothing of
// itself on the field: the pen gets its still fan when it is rebuilt.
TEST(GrazingField, AnAirConditionerBreakingInTheFieldLeavesNoFanThere) {
  FarmStage farm;
  grazingFarm(farm);
  farm.item(4, FarmStage::clockPlus(-4 * kDay));
  const auto run = farm.play("tap 272 150\nwait 0.5\ndump field.json\nwait 3600\ndump later.json\n");
  ASSERT_TRUE(run);
  EXPECT_TRUE(childTagged(run->output("field.json"), kFan).is_null());
  const auto later = run->output("later.json");
  EXPECT_TRUE(containsText(labelsOfChild(later, kErrPop), "AC is not working anymore"));
  EXPECT_FALSE(childTagged(later, kPenSign).is_null());
  EXPECT_TRUE(childTagged(later, kFan).is_null());
  EXPECT_TRUE(childTagged(later, kAirConditionerSmoke).is_null());
  EXPECT_FALSE(stored(farm, 4));
}

}  // namespace
