#include "FarmRun.h"

#include <sstream>

namespace {
// A registered owner's start: the server's clock agrees, no paper, no notices, no
// gift, no event.
nlohmann::json startAnswers(const std::string& clock) {
  return {{"pig/ntimer.php", {{"status", 200}, {"body", utcAfter(clock, 1)}}},
          {"pig/news.php", {{"status", 200}, {"body", "0,0,0,0,0"}}},
          {"pig/notice_and_new.php", {{"status", 200}, {"body", "0"}}},
          {"pig/owabi.php", {{"status", 200}, {"body", "0"}}},
          {"pig/adChange.php", {{"status", 200}, {"body", "1"}}}};
}
}  // namespace

FarmRun::FarmRun(const FarmData& data, const std::string& clock, const std::string& language)
    : run_(data.dir(), language, clock), clock_(clock) {}

int FarmRun::run(const std::string& farmScript) {
  run_.answers(startAnswers(clock_));
  std::ostringstream script;
  script << "wait " << kStartup << "\n" << farmScript << "\nsettings settings.json\n";
  return run_.run(script.str());
}

std::vector<nlohmann::json> FarmRun::events(const std::string& type) const {
  std::vector<nlohmann::json> found;
  std::istringstream lines(run_.eventText());
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("type", "") == type) found.push_back(event);
  }
  return found;
}

std::vector<nlohmann::json> childrenTagged(const nlohmann::json& dump, int tag) {
  std::vector<nlohmann::json> found;
  if (!dump.is_object() || !dump.contains("nodes")) return found;
  for (const auto& node : dump["nodes"])
    if (node.value("tag", -1) == tag) found.push_back(node);
  return found;
}

nlohmann::json childTagged(const nlohmann::json& dump, int tag) {
  const auto found = childrenTagged(dump, tag);
  return found.empty() ? nlohmann::json() : found.front();
}

AreaBounds AreaBounds::fromDump(const nlohmann::json& dump) {
  const nlohmann::json box = childTagged(dump, 1)["box"];
  const double width = box["width"], height = box["height"];
  return {height * 0.5 + 90, 380 - height * 0.5, width * 0.5, 320 - width * 0.5};
}

bool AreaBounds::holds(const nlohmann::json& pig) const {
  const double x = pig["x"], y = pig["y"];
  return x >= left && x <= right && y >= bottom && y <= top;
}
