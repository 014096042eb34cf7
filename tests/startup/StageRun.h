#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HogmireRun.h"
#include "TempDir.h"

// The game binary on the headless stage, in Tokyo time, answered from a scripted table
// (or a real server), for the start-up scene's end-to-end checks.
class StageRun {
 public:
  static constexpr const char* kClock = "2026-05-10 12:00:00";

  // `data` is the writable directory, kept between runs of the same test.
  StageRun(const std::string& data, const std::string& language, const std::string& clock = kClock);

  // Answers per path: {"pig/ntimer.php": {"status": 200, "body": "..."}, ...}.
  StageRun& answers(const nlohmann::json& table);
  StageRun& server(const std::string& baseUrl);
  int run(const std::string& script);

  nlohmann::json settings(const std::string& name = "settings.json") const { return run_.output(name); }
  nlohmann::json dump(const std::string& name) const { return run_.output(name); }
  std::vector<nlohmann::json> http() const;
  std::vector<std::string> httpPaths() const;
  std::vector<std::string> scenes() const { return run_.scenes(); }
  std::string eventText() const;

 private:
  TempDir work_;
  HogmireRun run_;
  std::vector<std::string> options_;
};

// The first node of a dump (depth first) carrying the tag; null when none.
nlohmann::json findTagged(const nlohmann::json& dump, int tag);
// Every label text under a node.
std::vector<std::string> labelTexts(const nlohmann::json& node);
// The UTC date-time text `seconds` after a local date-time text (in the process's zone).
std::string utcAfter(const std::string& localText, double seconds);
// The settings a registered owner has after a finished start.
nlohmann::json registeredOwner();
