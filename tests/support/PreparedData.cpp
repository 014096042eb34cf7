/*
 * Points the shared file utilities and the shared settings store at a data folder, then fills it
 * through the game's own store functions. The object keeps only a pig counter: setBool and setInt
 * write to whichever folder the shared store was last opened on.
 */
#include "PreparedData.h"

#include <cstdio>

#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/Util.h"

PreparedData::PreparedData(const std::string& dataDir, const std::string& assets) {
  eng::FileUtils::shared().setWritablePath(dataDir);
  eng::FileUtils::shared().setAssetRoot(assets);
  eng::FileUtils::shared().setSearchPaths({});
  eng::SettingsStore::shared().open(dataDir);
}

void PreparedData::importMasterData(int language) const { Util::rebuildMasterData(language); }

std::string PreparedData::arrivalText(int index) {
  char text[32];
  // Index 3661 gives 01:01:01. The hour wraps at 24, so texts repeat from index 86400 on.
  std::snprintf(text, sizeof text, "2026-05-01 %02d:%02d:%02d", index / 3600 % 24, index / 60 % 60, index % 60);
  return text;
}

void PreparedData::shipped(const std::vector<int>& breeds, int price) {
  for (const int breed : breeds) {
    // The pig's number is looked up by its arrival text right after storing, so two pigs must not
    // share one.
    const std::string arrival = nextArrival();
    Util::regData(arrival, breed, 700, 0, 30, 1);
    Util::shipmentPig(Util::getPigNo(arrival), price);
  }
}

void PreparedData::shippedBreeds(int count) {
  std::vector<int> breeds;
  for (int breed = 1; breed <= count; ++breed) breeds.push_back(breed);
  shipped(breeds);
}

void PreparedData::setBool(const std::string& key, bool value) const {
  eng::SettingsStore::shared().setBool(key, value);
  eng::SettingsStore::shared().flush();
}

void PreparedData::setInt(const std::string& key, int value) const {
  eng::SettingsStore::shared().setInteger(key, value);
  eng::SettingsStore::shared().flush();
}
