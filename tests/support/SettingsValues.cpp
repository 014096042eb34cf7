#include "SettingsValues.h"

#include <filesystem>
#include <fstream>

#include "engine/storage/SettingsStore.h"

void storeSettings(const nlohmann::json& values) {
  eng::SettingsStore& store = eng::SettingsStore::shared();
  for (const auto& [key, value] : values.items()) {
    if (value.is_boolean()) store.setBool(key, value.get<bool>());
    else if (value.is_number_integer()) store.setInteger(key, value.get<int>());
    else store.setString(key, value.get<std::string>());
  }
  store.flush();
}

void writeSettings(const std::string& dataDir, const nlohmann::json& values) {
  std::ofstream(std::filesystem::path(dataDir) / "settings.json") << values.dump();
}
