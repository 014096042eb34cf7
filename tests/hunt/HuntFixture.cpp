/*
 * Writes the stored state a hunt starts from, or builds the same kind of setup directly in memory.
 */
#include "HuntFixture.h"

#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"

void HuntFixture::storeSetup(int area, int ticket, int completePages) const {
  Settings::set(SettingsKeys::area_key, area);
  Settings::set(SettingsKeys::use_chiket, ticket);
  // Pages after completePages are stored as false, so an earlier complete book cannot linger.
  for (int page = 1; page <= HuntSetup::kBookPages; ++page)
    Settings::set(SettingsKeys::page, page, page <= completePages);
  eng::SettingsStore::shared().flush();
}

HuntSetup huntSetup(int area, bool rare, bool grazing, bool pages) {
  HuntSetup setup;
  setup.area = area;
  setup.rareTicket = rare;
  setup.withGrazing = grazing;
  setup.allPages = pages;
  return setup;
}
