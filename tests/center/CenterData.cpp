#include "CenterData.h"

#include <cstdio>

#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

CenterData::CenterData(const std::string& dataDir, const std::string& assets) : dir_(dataDir) {
  eng::FileUtils::shared().setWritablePath(dataDir);
  eng::FileUtils::shared().setAssetRoot(assets);
  eng::FileUtils::shared().setSearchPaths({});
  eng::SettingsStore::shared().open(dataDir);
}

void CenterData::importMasterData(int language) const { Util::rebuildMasterData(language); }

std::string CenterData::arrivalText(int index) {
  char text[32];
  std::snprintf(text, sizeof text, "2026-05-01 %02d:%02d:%02d", index / 3600 % 24, index / 60 % 60, index % 60);
  return text;
}

void CenterData::livingPigs(int count) {
  for (int i = 0; i < count; ++i) Util::regData(arrivalText(nextArrival_++), 1, 700, 0, 5, 1);
}

void CenterData::shippedPigs(const std::vector<int>& breeds) {
  for (const int breed : breeds) {
    const std::string arrival = arrivalText(nextArrival_++);
    Util::regData(arrival, breed, 700, 0, 30, 1);
    Util::shipmentPig(Util::getPigNo(arrival), 800);
  }
}

void CenterData::shippedBreeds(int count) {
  std::vector<int> breeds;
  for (int breed = 1; breed <= count; ++breed) breeds.push_back(breed);
  shippedPigs(breeds);
}

void CenterData::item(int itemNo, int isUse) const {
  // A bought item starts in use.
  Util::regBuyItemData(itemNo);
  if (isUse != 1) Util::changeBuyItemStatus(itemNo, isUse);
}

void CenterData::points(int points) const { TamperCheck::forThisDevice().storePoints(points); }

void CenterData::setInt(const std::string& key, int value) const {
  eng::SettingsStore::shared().setInteger(key, value);
  eng::SettingsStore::shared().flush();
}
