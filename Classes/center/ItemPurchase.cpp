#include "center/ItemPurchase.h"

#include <algorithm>

#include "center/ItemShop.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "store/PurchaseRecord.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

constexpr int kStored = 0;

const IntKey& ticketKey(int item) {
  return item == ItemShop::kNormalTicket ? SettingsKeys::nomal_chiket : SettingsKeys::rare_chiket;
}

}  // namespace

ItemPurchaseResult ItemPurchase::buy(int item, int pigsRaised) {
  ItemPurchaseResult result;
  const int points = Settings::get(SettingsKeys::point_key);
  result.points = points;
  const auto kinds = Util::getItemAllAbout();
  if (item < 1 || item > static_cast<int>(kinds.size())) {
    eng::log("item %d is not in the item list", item);
    result.code = kCodeNotNow;
    return result;
  }
  const int price = kinds[static_cast<size_t>(item - 1)].price;
  result.price = price;
  if (points < price) {
    result.code = kCodeNoPoints;
    return result;
  }
  if (ItemShop::isTicket(item)) return buyTicket(item, points, price);
  if (ItemShop::owns(Util::getItemAllData(), item)) {
    // A second row would count twice (an expansion would add a place it never built).
    eng::log("item %d is owned already", item);
    result.code = kCodeNotNow;
    return result;
  }
  return buyItem(item, points, price, pigsRaised);
}

ItemPurchaseResult ItemPurchase::buyTicket(int item, int points, int price) {
  ItemPurchaseResult result{0, ItemTexts::Outcome::Bought, points - price, price};
  const IntKey& key = ticketKey(item);
  const int stored = Settings::get(key);
  // The map shows a negative count as none; counting up from it would swallow the ticket.
  const int tickets = std::max(stored, 0);
  Settings::set(key, tickets + 1);
  // One flush writes the ticket, the points and their seal together.
  if (!TamperCheck::forThisDevice().storePoints(points - price)) {
    eng::log("ticket %d could not be stored; nothing bought", item);
    Settings::set(key, stored);
    TamperCheck::forThisDevice().storePoints(points);
    result = ItemPurchaseResult{kCodeNotNow, ItemTexts::Outcome::Bought, points, price};
  }
  return result;
}

ItemPurchaseResult ItemPurchase::buyItem(int item, int points, int price, int pigsRaised) {
  ItemPurchaseResult result{kCodeNotNow, ItemTexts::Outcome::Installed, points, price};
  const bool full = ItemShop::farmFull(pigsRaised, Util::getItemAllData());
  // The row, its effect on the other items and the price go together (see PurchaseRecord).
  ItemTexts::Outcome outcome = ItemTexts::Outcome::Installed;
  const bool bought = PurchaseRecord::make(price, [&] {
    Util::regBuyItemData(item);
    if (!ItemShop::owns(Util::getItemAllData(), item)) return false;
    outcome = settle(item, full);
    return true;
  });
  if (!bought) {
    eng::log("item %d was not stored; nothing charged", item);
    return result;
  }
  result.code = 0;
  result.points = Settings::get(SettingsKeys::point_key);
  result.outcome = outcome;
  return result;
}

ItemTexts::Outcome ItemPurchase::settle(int item, bool farmFull) {
  switch (item) {
    case ItemShop::kPoopRobot:
      Util::changeBuyItemStatus(ItemShop::kCleaningPig, kStored);
      return ItemTexts::Outcome::Installed;
    case ItemShop::kCleaningPig:
      if (farmFull) {
        // No place for it: it waits in the store room until one frees up.
        Util::changeBuyItemStatus(ItemShop::kCleaningPig, kStored);
        return ItemTexts::Outcome::Bought;
      }
      Util::changeBuyItemStatus(ItemShop::kPoopRobot, kStored);
      return ItemTexts::Outcome::Installed;
    case ItemShop::kVaccine: Util::changeBuyItemStatus(ItemShop::kVaccine, kStored); return ItemTexts::Outcome::Bought;
    case ItemShop::kSawdustFloor:
    case ItemShop::kStrawFloor:
      Util::changeBuyItemStatus(ItemShop::excludedBy(item), kStored);
      return ItemTexts::Outcome::Installed;
    default: return ItemTexts::Outcome::Installed;
  }
}
