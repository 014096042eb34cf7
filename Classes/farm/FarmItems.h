#pragma once

#include <vector>

#include "farm/FarmConditions.h"
#include "store/ItemRow.h"

// What the bought items make of the farm when it is built.
struct FarmItems {
  static constexpr int kPoopRobot = 1;
  static constexpr int kCleaningPig = 2;
  static constexpr int kVaccine = 3;
  static constexpr int kGrazingField = 7;
  static constexpr int kFirstExpansion = 8;
  static constexpr int kSecondExpansion = 9;
  static constexpr int kPostBox = 12;

  std::vector<int> inUse;  // item numbers of the rows in use
  FarmConditions conditions;
  int groundKind = 0;  // 0 plain, 1 sawdust, 2 straw (3: the field view)
  int fenceKind = 0;   // 0; 2 first expansion; 3 both expansions
  bool robotPresent = false;
  bool cleaningPigPresent = false;
  bool hasVaccine = false;  // any vaccine row, in use or not
  bool grazingField = false;
  bool newspaper = false;

  static FarmItems fromRows(const std::vector<ItemRow>& rows);
  bool uses(int itemNo) const;
};
