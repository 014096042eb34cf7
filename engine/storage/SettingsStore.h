#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// The persistent key-value store: integer, boolean and text values. A missing key
// reads as 0, false or "" unless the caller names another default. flush() writes
// the whole store atomically, so a process killed at any moment leaves either the
// old file or the new one.
class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";

  static SettingsStore& shared();

  // Loads the store kept in the given directory. A file that cannot be parsed is
  // moved aside (".broken") rather than overwritten, and the store starts empty.
  void open(const std::string& directory);
  const std::string& path() const { return path_; }

  int getInteger(const std::string& key, int defaultValue = 0) const;
  bool getBool(const std::string& key, bool defaultValue = false) const;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;
  bool has(const std::string& key) const;

  void setInteger(const std::string& key, int value);
  void setBool(const std::string& key, bool value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);

  // Writes the whole store; false (and a log line) when it could not be written.
  bool flush();

  // Every stored value, for dumps and tests.
  const nlohmann::json& values() const { return values_; }

 private:
  std::string path_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace eng
