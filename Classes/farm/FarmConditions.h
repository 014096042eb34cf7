#pragma once

#include <vector>

// The farm-wide inputs the pig rules read, fixed from the items in use when the
// farm scene is built.
struct FarmConditions {
  static constexpr int kAirConditioner = 4;
  static constexpr int kSawdustFlooring = 5;
  static constexpr int kStrawFlooring = 6;

  // 1.0; +0.25 with sawdust flooring, -0.25 with straw flooring.
  double growthMultiplier = 1.0;
  // The air conditioner is in use and has not broken.
  bool airConditionerWorking = false;

  // From the item numbers whose rows are in use (a broken machine's rows are
  // already deleted). Both floorings cancel out.
  static FarmConditions fromItemsInUse(const std::vector<int>& itemsInUse);
};
