/*
 * Keeps the settings as one JSON object in memory and mirrors it to a single file. open() fills
 * the object from disk, the getters and setters work on memory alone, and changes reach the disk
 * only with flush(). Reading a value of the wrong type gives the caller's default instead of an
 * error.
 */
#include "engine/storage/SettingsStore.h"

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

SettingsStore& SettingsStore::shared() {
  static SettingsStore instance;
  return instance;
}

void SettingsStore::open(const std::string& directory) {
  std::filesystem::path dir(directory.empty() ? "." : directory);
  path_ = (dir / kFileName).string();
  // Starting from an empty object means a missing or broken file leaves no values from an earlier
  // open().
  values_ = nlohmann::json::object();
  const auto text = FileUtils::readWholeFile(path_);
  if (!text) return;  // first start
  // With exceptions off, bad text gives a discarded value. That fails the object test below, as
  // does valid JSON of another kind, such as a list.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_object()) {
    values_ = std::move(parsed);
    return;
  }
  log("settings file %s is unreadable; kept as %s.broken", path_.c_str(), path_.c_str());
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".broken", ec);
}

bool SettingsStore::has(const std::string& key) const { return values_.contains(key); }

int SettingsStore::getInteger(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Booleans also read as 1 or 0, but a fraction such as 2.5 gives the default.
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  return defaultValue;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (it->is_boolean()) return it->get<bool>();
  // Any integer other than 0 reads as true, matching the conversion in getInteger().
  if (it->is_number_integer()) return it->get<int>() != 0;
  return defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return defaultValue;
  return it->get<std::string>();
}

void SettingsStore::setInteger(const std::string& key, int value) { values_[key] = value; }
void SettingsStore::setBool(const std::string& key, bool value) { values_[key] = value; }
void SettingsStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }
void SettingsStore::remove(const std::string& key) { values_.erase(key); }

bool SettingsStore::flush() {
  if (path_.empty()) open(FileUtils::shared().getWritablePath());
  // Invalid UTF-8 in a value must not make the store unwritable.
  const std::string text = values_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  return FileUtils::writeFileAtomically(path_, text + "\n");
}

}  // namespace eng
