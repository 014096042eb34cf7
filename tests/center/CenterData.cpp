/*
 * Puts pigs, bought items and points into the prepared data folder through the store's own Util
 * and TamperCheck calls.
 */
#include "CenterData.h"

#include "store/TamperCheck.h"
#include "store/Util.h"

void CenterData::livingPigs(int count) {
  for (int i = 0; i < count; ++i) Util::regData(nextArrival(), 1, 700, 0, 5, 1);
}

void CenterData::item(int itemNo, int isUse) const {
  // A bought item starts in use.
  Util::regBuyItemData(itemNo);
  if (isUse != 1) Util::changeBuyItemStatus(itemNo, isUse);
}

void CenterData::points(int points) const { TamperCheck::forThisDevice().storePoints(points); }
