#include "NoticeFarm.h"

#include <algorithm>
#include <sstream>

#include "FarmRun.h"

void NoticeFarm::settings(const std::string& loginTime, const nlohmann::json& extra) const {
  nlohmann::json values = {{"readPaper_time", FarmData::kClock}, {"isResultRead", true}, {"isResult2Read", true}};
  for (const auto& [key, value] : extra.items()) values[key] = value;
  data.settings(loginTime, values);
}

int NoticeFarm::run(const std::string& farmScript, const std::string& clock) {
  last_ = std::make_unique<StageRun>(data.dir(), "en", clock);
  last_->answers({{"pig/ntimer.php", {{"status", 200}, {"body", utcAfter(clock, 1)}}},
                  {"pig/news.php", {{"status", 200}, {"body", "0,0,0,0,0"}}},
                  {"pig/notice_and_new.php", {{"status", 200}, {"body", "0"}}},
                  {"pig/owabi.php", {{"status", 200}, {"body", "0"}}},
                  {"pig/adChange.php", {{"status", 200}, {"body", eventAnswer_}}}});
  std::ostringstream script;
  script << "wait " << kStartup << "\n" << farmScript << "\nsettings settings.json\n";
  return last_->run(script.str());
}

std::vector<nlohmann::json> NoticeFarm::events(const std::string& type) const {
  std::vector<nlohmann::json> found;
  std::istringstream lines(last_->eventText());
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("type", "") == type) found.push_back(event);
  }
  return found;
}

std::vector<std::string> labelsUnder(const nlohmann::json& dump, int tag) {
  const nlohmann::json node = childTagged(dump, tag);
  return node.is_object() ? labelTexts(node) : std::vector<std::string>{};
}

bool shows(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}
