/*
 * Wraps a HogmireRun with the options of one device. The chained setters add to that run's option
 * list, and the queries read what its last run wrote.
 */
#include "StageRun.h"

#include "EventLines.h"

StageRun::StageRun(const std::string& data, const std::string& language, const std::string& clock) : run_(data) {
  // The stage's clock and the scripted server times are both read in Tokyo time.
  useTokyoTime();
  // Options added later follow these on the command line.
  run_.with({"--lang", language, "--clock", clock, "--os-version", "4.1"});
}

StageRun& StageRun::answers(const nlohmann::json& table) {
  // Returning this object, not run_, keeps a chain on StageRun.
  run_.answers(table);
  return *this;
}

StageRun& StageRun::server(const std::string& baseUrl) {
  run_.with({"--server", baseUrl});
  return *this;
}

StageRun& StageRun::with(const std::vector<std::string>& options) {
  run_.with(options);
  return *this;
}

int StageRun::run(const std::string& script) { return run_.run(script); }

std::vector<std::string> StageRun::httpPaths() const { return fieldOf(http(), "path"); }

std::string StageRun::eventText() const {
  std::string out;
  for (const auto& line : run_.events()) out += line.dump() + "\n";
  return out;
}
