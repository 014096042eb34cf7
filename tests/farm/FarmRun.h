#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FarmData.h"
#include "StageRun.h"

// One run of the game binary that starts as a registered owner (the start-up
// requests answered from a table) and lands on the farm, then plays a script.
class FarmRun {
 public:
  // Seconds the start-up scene takes before the farm is running.
  static constexpr double kStartup = 4;

  FarmRun(const FarmData& data, const std::string& clock = FarmData::kClock, const std::string& language = "en");
  // Runs "wait kStartup" and then `farmScript`; the exit status.
  int run(const std::string& farmScript);

  nlohmann::json dump(const std::string& name) const { return run_.dump(name); }
  nlohmann::json settings(const std::string& name = "settings.json") const { return run_.settings(name); }
  std::vector<std::string> scenes() const { return run_.scenes(); }
  // Event lines of one type ("music", "sound", ...).
  std::vector<nlohmann::json> events(const std::string& type) const { return run_.events(type); }

 private:
  StageRun run_;
  std::string clock_;
};

// The pig area as the farm computes it from pig 1's box in a dump (tall screen).
struct AreaBounds {
  double bottom, top, left, right;
  static AreaBounds fromDump(const nlohmann::json& dump);
  bool holds(const nlohmann::json& pig) const;
};
