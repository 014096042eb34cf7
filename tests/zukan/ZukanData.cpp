#include "ZukanData.h"

#include <cstdio>

#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/Util.h"
#include "zukan/ZukanBook.h"

namespace {

// Each pig its own arrival second, so its number can be found again.
std::string arrivalText(int index) {
  char text[32];
  std::snprintf(text, sizeof text, "2026-05-01 %02d:%02d:%02d", index / 3600 % 24, index / 60 % 60, index % 60);
  return text;
}

}  // namespace

ZukanData::ZukanData(const std::string& dataDir) : dir_(dataDir) {
  eng::FileUtils::shared().setWritablePath(dataDir);
  eng::FileUtils::shared().setAssetRoot(HOG_RESOURCES_DIR);
  eng::FileUtils::shared().setSearchPaths({});
  eng::SettingsStore::shared().open(dataDir);
}

void ZukanData::importMasterData(int language) const { Util::rebuildMasterData(language); }

void ZukanData::shipped(const std::vector<int>& breeds, int price) {
  for (const int breed : breeds) {
    const std::string arrival = arrivalText(nextArrival_++);
    Util::regData(arrival, breed, 700, 0, 30, 1);
    Util::shipmentPig(Util::getPigNo(arrival), price);
  }
}

void ZukanData::living(int breed) { Util::regData(arrivalText(nextArrival_++), breed, 700, 0, 30, 1); }

void ZukanData::shippedPage(int page) { shipped(ZukanBook::breedsOnPage(page, false)); }

void ZukanData::setBool(const std::string& key, bool value) const {
  eng::SettingsStore::shared().setBool(key, value);
  eng::SettingsStore::shared().flush();
}

void ZukanData::setInt(const std::string& key, int value) const {
  eng::SettingsStore::shared().setInteger(key, value);
  eng::SettingsStore::shared().flush();
}
