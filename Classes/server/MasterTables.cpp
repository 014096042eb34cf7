/*
 * Maps the engine's language to a country number and lets that number and the stored data version
 * decide on a rebuild. The settings written along the way reach the disk together in the one flush
 * at the end of refresh.
 */
#include "server/MasterTables.h"

#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

int MasterTables::countryNo(int engineLanguage) { return Util::isJapanese(engineLanguage) ? kJapaneseNo : kEnglishNo; }

bool MasterTables::needsRebuild(int versionKey, int storedCountryNo, int currentCountryNo) {
  if (versionKey != SettingsKeys::kMasterDataVersion) return true;
  return storedCountryNo != 0 && storedCountryNo != currentCountryNo;
}

void MasterTables::rebuild(int engineLanguage) { Util::rebuildMasterData(engineLanguage); }

bool MasterTables::refresh(int engineLanguage) {
  const int current = countryNo(engineLanguage);
  const bool rebuilt =
      needsRebuild(Settings::get(SettingsKeys::version_key), Settings::get(SettingsKeys::countryNo), current);
  if (rebuilt) {
    rebuild(engineLanguage);
    if (Settings::get(SettingsKeys::tamper_seal).empty()) TamperCheck::forThisDevice().reseal();
    Settings::set(SettingsKeys::isPush, true);
  }
  // Set on both paths, so a stored 0 becomes 1 or 2 and a later start can notice a language
  // change.
  Settings::set(SettingsKeys::countryNo, current);
  eng::SettingsStore::shared().flush();
  return rebuilt;
}
