/*
 * Works out what each shop slot shows and does from the bought rows passed in, without touching
 * the store. slotMark and press first send the item through slotItem, so the expansions' slot is
 * judged as item 9 once item 8 is owned. A row's presence means owned; installed also needs isUse
 * to be 1.
 */
#include "center/ItemShop.h"

#include <algorithm>
#include <cstdio>

#include "center/PigletShop.h"

// Item 9 is on no page, because slotItem puts it in item 8's place.
std::vector<int> ItemShop::pageItems(int page) {
  switch (page) {
    case 1: return {1, 2, 3, 4};
    case 2: return {5, 6, 7, 8};
    case 3: return {10, 11, 12};
    default: return {};
  }
}

int ItemShop::pageAfter(int page, int step) { return std::clamp(page + step, 1, kPages); }

bool ItemShop::owns(const std::vector<ItemRow>& rows, int item) {
  return std::any_of(rows.begin(), rows.end(), [item](const ItemRow& row) { return row.itemNo == item; });
}

bool ItemShop::installed(const std::vector<ItemRow>& rows, int item) {
  return std::any_of(rows.begin(), rows.end(),
                     [item](const ItemRow& row) { return row.itemNo == item && row.isUse == 1; });
}

int ItemShop::slotItem(int item, const std::vector<ItemRow>& rows) {
  return item == kFirstExpansion && owns(rows, kFirstExpansion) ? kSecondExpansion : item;
}

ItemShop::Mark ItemShop::slotMark(int item, const std::vector<ItemRow>& rows) {
  const int shown = slotItem(item, rows);
  if (!owns(rows, shown)) return Mark::None;
  return installed(rows, shown) ? Mark::Installed : Mark::Stored;
}

// For the expansions' slot, owning only item 8 gives Buy, now for item 9; owning both gives
// Nothing.
ItemShop::Press ItemShop::press(int item, const std::vector<ItemRow>& rows, bool rankAUnlocked) {
  const int shown = slotItem(item, rows);
  if (owns(rows, shown)) {
    // The vaccine is used up on the farm, the field and the expansions cannot be taken down.
    const bool fixed = shown == kVaccine || shown == kGrazingField || shown == kSecondExpansion;
    return fixed ? Press::Nothing : Press::Switch;
  }
  // Reached only while the field is not owned, so an owned field gives Nothing even if Rank A is
  // locked.
  if (shown == kGrazingField && !rankAUnlocked) return Press::NeedsRankA;
  return Press::Buy;
}

std::string ItemShop::picture(int item) {
  if (isTicket(item)) return "ticket" + std::to_string(item - 9) + ".png";
  if (item == kPostBox) return "post.png";
  char name[24];
  // Both expansions show itemicon08.png, as slotItem can swap one for the other.
  std::snprintf(name, sizeof name, "itemicon%02d.png", item == kSecondExpansion ? kFirstExpansion : item);
  return name;
}

int ItemShop::excludedBy(int item) {
  switch (item) {
    case kPoopRobot: return kCleaningPig;
    case kCleaningPig: return kPoopRobot;
    case kSawdustFloor: return kStrawFloor;
    case kStrawFloor: return kSawdustFloor;
    default: return 0;
  }
}

bool ItemShop::farmFull(int pigsRaised, const std::vector<ItemRow>& rows) {
  return pigsRaised >= PigletShop::farmCapacity(rows);
}
