/*
 * Folds the item rows into the farm's flags: one pass collects the numbers in use, then lookups in
 * that list set the rest.
 */
#include "farm/FarmItems.h"

#include <algorithm>

bool FarmItems::uses(int itemNo) const { return std::find(inUse.begin(), inUse.end(), itemNo) != inUse.end(); }

FarmItems FarmItems::fromRows(const std::vector<ItemRow>& rows) {
  FarmItems items;
  for (const ItemRow& row : rows) {
    if (row.itemNo == kVaccine) items.hasVaccine = true;
    if (row.isUse == 1) items.inUse.push_back(row.itemNo);
  }
  items.conditions = FarmConditions::fromItemsInUse(items.inUse);
  // The straw floor wins when both are down.
  if (items.uses(FarmConditions::kSawdustFlooring)) items.groundKind = 1;
  if (items.uses(FarmConditions::kStrawFlooring)) items.groundKind = 2;
  // The second expansion counts only on top of the first: item 9 alone leaves the fence at 0, 8
  // alone gives 2, both give 3.
  if (items.uses(kFirstExpansion)) items.fenceKind = items.uses(kSecondExpansion) ? 3 : 2;
  items.robotPresent = items.uses(kPoopRobot);
  items.cleaningPigPresent = items.uses(kCleaningPig);
  items.grazingField = items.uses(kGrazingField);
  items.newspaper = items.uses(kPostBox);
  return items;
}
