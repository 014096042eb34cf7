/*
 * Puts a test's settings into the live store or into a settings file; both ways end in
 * storeOwnerKey, so an owner named there gets a key file as well.
 */
#include "SettingsValues.h"

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "server/OwnerToken.h"

void storeOwnerKey(const std::string& dataDir, const nlohmann::json& values) {
  const int ownerNo = values.value("ownerNo", 0);
  // An absent ownerNo counts as 0 and stores nothing; a key file in any state but Missing stays as
  // it is.
  if (ownerNo <= 0 || OwnerToken::readFrom(dataDir).state != OwnerToken::State::Missing) return;
  std::filesystem::create_directories(dataDir);
  OwnerToken::storeIn(dataDir, OwnerKey{ownerNo, "test-owner-token"});
}

void storeSettings(const nlohmann::json& values) {
  eng::SettingsStore& store = eng::SettingsStore::shared();
  for (const auto& [key, value] : values.items()) {
    // What is neither boolean nor integer must be text: a fraction, null or list throws.
    if (value.is_boolean())
      store.setBool(key, value.get<bool>());
    else if (value.is_number_integer())
      store.setInteger(key, value.get<int>());
    else
      store.setString(key, value.get<std::string>());
  }
  store.flush();
  storeOwnerKey(eng::FileUtils::shared().getWritablePath(), values);
}

void writeSettings(const std::string& dataDir, const nlohmann::json& values) {
  std::ofstream(std::filesystem::path(dataDir) / "settings.json") << values.dump();
  storeOwnerKey(dataDir, values);
}
