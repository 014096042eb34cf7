#include "center/ItemSwitch.h"

#include "center/ItemShop.h"
#include "engine/base/Log.h"
#include "store/Util.h"

namespace {

constexpr int kStored = 0;
constexpr int kInstalled = 1;

}  // namespace

ItemSwitch::Result ItemSwitch::toggle(int item, int pigsRaised) {
  const auto rows = Util::getItemAllData();
  if (!ItemShop::owns(rows, item)) {
    eng::log("item %d is not owned; nothing to switch", item);
    return {kCodeNotOwned, false};
  }
  const bool wasInstalled = ItemShop::installed(rows, item);
  // The cleaning pig needs a pig's place only to go in; taking it out is always allowed.
  if (!wasInstalled && item == ItemShop::kCleaningPig && ItemShop::farmFull(pigsRaised, rows))
    return {kCodeNoRoom, false};
  Util::changeBuyItemStatus(item, wasInstalled ? kStored : kInstalled);
  if (!wasInstalled && ItemShop::excludedBy(item) != 0) Util::changeBuyItemStatus(ItemShop::excludedBy(item), kStored);
  return {0, !wasInstalled};
}
