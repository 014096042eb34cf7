#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClockTexts.h"
#include "DumpQueries.h"
#include "HogmireRun.h"
#include "RegisteredStart.h"

// The game binary on the headless stage, in Tokyo time, answered from a scripted table
// (or a real server): a device of a given language at a given clock.
class StageRun {
 public:
  static constexpr const char* kClock = "2026-05-10 12:00:00";

  // `data` is the writable directory, kept between runs of the same test.
  StageRun(const std::string& data, const std::string& language, const std::string& clock = kClock);

  // Answers per path: {"pig/ntimer.php": {"status": 200, "body": "..."}, ...}.
  StageRun& answers(const nlohmann::json& table);
  StageRun& server(const std::string& baseUrl);
  // Further options of the game binary, e.g. {"--crash-after-write", "3"}.
  StageRun& with(const std::vector<std::string>& options);
  int run(const std::string& script);

  nlohmann::json settings(const std::string& name = "settings.json") const { return run_.output(name); }
  nlohmann::json dump(const std::string& name) const { return run_.output(name); }
  // Event lines of one type ("music", "sound", ...).
  std::vector<nlohmann::json> events(const std::string& type) const { return run_.events(type); }
  std::vector<nlohmann::json> http() const { return events("http"); }
  std::vector<std::string> httpPaths() const;
  std::vector<std::string> scenes() const { return run_.scenes(); }
  // The whole event log, a line each.
  std::string eventText() const;

 private:
  HogmireRun run_;
};
