#include "HuntFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "store/SettingsKeys.h"

void HuntFixture::SetUp() {
  char pattern[] = "/tmp/hog_hunt_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  eng::setLogFile(dir_ + "/log.txt");
  data_ = std::make_unique<CenterData>(dir_ + "/data");
  data_->importMasterData(1);
}

void HuntFixture::TearDown() {
  eng::setLogFile("");
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void HuntFixture::storeSetup(int area, int ticket, int completePages) const {
  Settings::set(SettingsKeys::area_key, area);
  Settings::set(SettingsKeys::use_chiket, ticket);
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
