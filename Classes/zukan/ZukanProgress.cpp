/*
 * Decides which rewards and badges of the book are still owed, from flags in the settings store,
 * and records them as settled. The due checks only read; claimPageBonus and
 * markFullCompletionShown write the flag that turns the matching check false from then on.
 * Migration belongs before the page checks, since it changes the flags they read.
 */
#include "zukan/ZukanProgress.h"

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"
#include "zukan/ZukanBook.h"

namespace {

// The page an older version used for what is now the last page's bonus.
constexpr int kOldLastPage = 12;

void flush() {
  if (!eng::SettingsStore::shared().flush()) eng::log("zukan: settings could not be written");
}

}  // namespace

void ZukanProgress::migratePageFlags() {
  if (Settings::get(SettingsKeys::v130)) return;
  if (Settings::get(SettingsKeys::page, kOldLastPage)) {
    Settings::set(SettingsKeys::page, kOldLastPage, false);
    Settings::set(SettingsKeys::page, ZukanBook::kPageCount, true);
  }
  // Set even when nothing was moved; otherwise a page 12 bonus earned later would be carried over
  // to page 14 as well.
  Settings::set(SettingsKeys::v130, true);
  flush();
}

bool ZukanProgress::isPageBonusReceived(int page) { return Settings::get(SettingsKeys::page, page); }

bool ZukanProgress::allPagesComplete() {
  for (int page = 1; page <= ZukanBook::kPageCount; ++page)
    if (!isPageBonusReceived(page)) return false;
  return true;
}

bool ZukanProgress::isPageBonusDue(int page, const std::vector<int>& breedsShown, const std::set<int>& discovered) {
  // The empty test keeps a page that shows no breeds from ever being due, whatever isPageComplete
  // makes of an empty list.
  return !breedsShown.empty() && ZukanBook::isPageComplete(breedsShown, discovered) && !isPageBonusReceived(page);
}

bool ZukanProgress::claimPageBonus(int page) {
  if (page < 1 || page > ZukanBook::kPageCount || isPageBonusReceived(page)) return false;
  Settings::set(SettingsKeys::rare_chiket, Settings::get(SettingsKeys::rare_chiket) + 1);
  Settings::set(SettingsKeys::page, page, true);
  flush();
  return true;
}

bool ZukanProgress::isFullCompletionDue(bool allPagesCompleteAtOpen) {
  return allPagesCompleteAtOpen && !Settings::get(SettingsKeys::page_all);
}

void ZukanProgress::markFullCompletionShown() {
  Settings::set(SettingsKeys::page_all, true);
  flush();
}

bool ZukanProgress::isNew(int breed) { return Settings::get(SettingsKeys::virgin, breed); }

void ZukanProgress::markSeen(int breed) {
  // A badge already cleared costs neither a write nor a flush.
  if (!isNew(breed)) return;
  Settings::set(SettingsKeys::virgin, breed, false);
  flush();
}

std::set<int> ZukanProgress::discoveredBreeds() {
  const std::vector<int> shipped = Util::getPigAllShipmentType(true);
  return {shipped.begin(), shipped.end()};
}
