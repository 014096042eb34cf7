/*
 * Builds one JSON line per event, stamped with the Director's total time, then appends it to the
 * open file and to a bounded list in memory. The line is composed before the mutex is taken; the
 * mutex guards the file and the list.
 */
#include "engine/base/EventLog.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
constexpr size_t kRecentLimit = 4096;
}

EventLog& EventLog::shared() {
  static EventLog instance;
  return instance;
}

bool EventLog::open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
  // An empty path is a successful close, which is how close() uses it.
  if (path.empty()) return true;
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) log("cannot open the event log %s", path.c_str());
  return file_ != nullptr;
}

void EventLog::close() { open(""); }

bool EventLog::isOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return file_ != nullptr;
}

void EventLog::record(const std::string& type, nlohmann::json fields) {
  // Microseconds are plenty and keep 1/60 s steps readable.
  const double t = std::round(Director::shared().getTotalTime() * 1e6) / 1e6;
  nlohmann::ordered_json line;
  line["t"] = t;
  line["type"] = type;
  // Fields that aren't a JSON object are dropped. A field named "t" or "type" replaces the value
  // set above.
  if (fields.is_object()) {
    // Texts that are not UTF-8 (a label from a server answer) are written with U+FFFD.
    for (auto& [key, value] : fields.items())
      line[key] = nlohmann::ordered_json::parse(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) {
    std::fwrite(text.data(), 1, text.size(), file_);
    // Flushing hands the line to the system at once, so it survives the death of the process.
    std::fflush(file_);
  }
  // When nobody calls takeRecent, the oldest entry makes room for the newest.
  if (recent_.size() >= kRecentLimit) recent_.erase(recent_.begin());
  recent_.push_back(nlohmann::json::parse(text));
}

std::vector<nlohmann::json> EventLog::takeRecent() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<nlohmann::json> taken;
  taken.swap(recent_);
  return taken;
}

}  // namespace eng
