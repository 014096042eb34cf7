#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FarmData.h"
#include "StageRun.h"

// A farm for the notice tests: a prepared data directory (kept across runs, so a
// second run sees what the first stored) played by the game binary from a chosen
// clock. The start-up finds today's paper already fetched, so the paper, notice
// and gift settings the test prepares reach the farm as they are.
class NoticeFarm {
 public:
  static constexpr double kStartup = 4;

  FarmData data;

  // An owner past the tutorial who last saw the farm at `loginTime`, with `extra`.
  void settings(const std::string& loginTime, const nlohmann::json& extra = nlohmann::json::object()) const;
  // The start-up's answer to "pig/adChange.php" ("1": no event, "2" running, "4" results).
  void eventState(const std::string& answer) { eventAnswer_ = answer; }
  // A further scripted answer: path -> body (status 200).
  void answer(const std::string& path, const std::string& body) { extra_[path] = {{"status", 200}, {"body", body}}; }

  // One run from `clock`: the start-up, `farmScript`, then "settings.json".
  int run(const std::string& farmScript, const std::string& clock = FarmData::kClock);

  nlohmann::json dump(const std::string& name) const { return last_->dump(name); }
  nlohmann::json stored(const std::string& name = "settings.json") const { return last_->settings(name); }
  std::vector<nlohmann::json> events(const std::string& type) const { return last_->events(type); }

 private:
  std::string eventAnswer_ = "1";
  nlohmann::json extra_ = nlohmann::json::object();
  std::unique_ptr<StageRun> last_;
};
