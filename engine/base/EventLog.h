#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// What the game did that a test wants to check afterwards: one JSON object a line,
// {"t": virtual seconds, "type": "...", ...}, appended to the stage's --events file.
// Types in use: "sound", "music", "music_stop", "messagebox", "http", "scene",
// "purchase_result"; other parts of the application add their own.
class EventLog {
 public:
  static EventLog& shared();

  // Appends to this file from now on; "" stops. False when it cannot be opened.
  bool open(const std::string& path);
  void close();
  bool isOpen() const;
  // Adds "t" and "type" to the fields and writes the line at once (a crash loses nothing).
  void record(const std::string& type, nlohmann::json fields = nlohmann::json::object());
  // Lines recorded since the last call (also when no file is open), for tests.
  std::vector<nlohmann::json> takeRecent();

 private:
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::vector<nlohmann::json> recent_;
};

}  // namespace eng
