#include "CenterStage.h"

#include <algorithm>
#include <functional>
#include <sstream>

CenterStage::CenterStage(const std::string& language) : language_(language) {
  data_ = std::make_unique<CenterData>(dir_.str());
  data_->importMasterData(language == "ja" ? 8 : 1);
}

int CenterStage::run(const std::string& script) {
  nlohmann::json values = registeredOwner();
  values["countryNo"] = language_ == "ja" ? 1 : 2;
  values["tutorial_step"] = 11;
  values.update(extra_);
  // Last, over whatever the preparation flushed: no seal yet, as after an update.
  writeSettings(dir_.str(), values);
  run_ = std::make_unique<StageRun>(dir_.str(), language_);
  const std::string clock = StageRun::kClock;
  run_->answers({{"pig/ntimer.php", {{"status", 200}, {"body", utcAfter(clock, 1)}}},
                 {"pig/news.php", {{"status", 200}, {"body", "0,0,0,0,0"}}},
                 {"pig/notice_and_new.php", {{"status", 200}, {"body", "0"}}},
                 {"pig/owabi.php", {{"status", 200}, {"body", "0"}}},
                 {"pig/adChange.php", {{"status", 200}, {"body", "1"}}}});
  return run_->run(std::string(kToCenter) + script);
}

std::vector<nlohmann::json> CenterStage::events(const std::string& type) const {
  std::vector<nlohmann::json> out;
  std::istringstream lines(run_->eventText());
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("type", "") == type) out.push_back(event);
  }
  return out;
}

std::vector<nlohmann::json> nodesWhere(const nlohmann::json& dump, const std::function<bool(const nlohmann::json&)>& test) {
  std::vector<nlohmann::json> out;
  const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& nodes) {
    for (const auto& node : nodes) {
      if (test(node)) out.push_back(node);
      // A button's pictures are its own children; the button stands for them.
      if (node.value("kind", "") != "menu_item") walk(node.value("children", nlohmann::json::array()));
    }
  };
  walk(dump.contains("nodes") ? dump["nodes"] : dump.value("children", nlohmann::json::array()));
  return out;
}

std::vector<nlohmann::json> nodesShowing(const nlohmann::json& dump, const std::string& picture) {
  return nodesWhere(dump, [&](const nlohmann::json& node) {
    return node.value("frame", "") == picture || node.value("normal_image", "") == picture;
  });
}

bool hasLabel(const nlohmann::json& node, const std::string& text) {
  return !nodesWhere(node, [&](const nlohmann::json& n) {
            return n.value("kind", "") == "label" && n.value("text", "") == text;
          }).empty() ||
         (node.value("kind", "") == "label" && node.value("text", "") == text);
}
