/*
 * Turns lists of item rows into the values the farm scene uses, and checks how each depends on the
 * item number and on whether the row is in use. FarmItems::fromRows gets the rows directly, so the
 * tests store nothing and set no clock. The rows share one date, since only the item and its use
 * differ between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/FarmItems.h"

namespace {

struct ItemsCase {
  const char* name;
  std::vector<ItemRow> rows;
  double multiplier;
  int groundKind;
  int fenceKind;
};

ItemRow inUse(int itemNo) { return {0, itemNo, "2026-06-10 12:00:00", 1}; }
ItemRow stored(int itemNo) { return {0, itemNo, "2026-06-10 12:00:00", 0}; }

class FarmItemsTest : public testing::TestWithParam<ItemsCase> {};

TEST_P(FarmItemsTest, SceneValuesFromTheItemsInUse) {
  const FarmItems items = FarmItems::fromRows(GetParam().rows);
  EXPECT_DOUBLE_EQ(items.conditions.growthMultiplier, GetParam().multiplier);
  EXPECT_EQ(items.groundKind, GetParam().groundKind);
  EXPECT_EQ(items.fenceKind, GetParam().fenceKind);
}

// The floorings' effects add up: 1.0 + 0.25 - 0.25 = 1.0, where multiplying 1.25 by 0.75 would
// give 0.9375. Item 9 changes the fence only together with item 8, which gives kind 2 alone and
// kind 3 with it.
INSTANTIATE_TEST_SUITE_P(Items, FarmItemsTest,
                         testing::Values(ItemsCase{"Nothing", {}, 1.0, 0, 0},
                                         ItemsCase{"Sawdust", {inUse(5)}, 1.25, 1, 0},
                                         ItemsCase{"Straw", {inUse(6)}, 0.75, 2, 0},
                                         // The shop keeps this from happening; the later flooring shows.
                                         ItemsCase{"BothFloorings", {inUse(5), inUse(6)}, 1.0, 2, 0},
                                         ItemsCase{"StoredFlooringDoesNothing", {stored(5)}, 1.0, 0, 0},
                                         ItemsCase{"FirstExpansion", {inUse(8)}, 1.0, 0, 2},
                                         ItemsCase{"BothExpansions", {inUse(9), inUse(8)}, 1.0, 0, 3},
                                         ItemsCase{"SecondExpansionAlone", {inUse(9)}, 1.0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FarmItemsFlagsTest, MachinesFieldPostBoxAndAStoredVaccine) {
  const FarmItems items = FarmItems::fromRows({inUse(1), inUse(4), inUse(7), inUse(12), stored(3)});
  EXPECT_TRUE(items.robotPresent);
  EXPECT_FALSE(items.cleaningPigPresent);
  EXPECT_TRUE(items.conditions.airConditionerWorking);
  EXPECT_TRUE(items.grazingField);
  EXPECT_TRUE(items.newspaper);
  // The vaccine icon shows for any vaccine row, in use or not.
  EXPECT_TRUE(items.hasVaccine);
  // A stored field item opens nothing, unlike the stored vaccine, which still counts.
  EXPECT_FALSE(FarmItems::fromRows({stored(4), stored(7)}).grazingField);
}

}  // namespace
