/*
 * Starts the game binary with a list of options and reads back what the run left behind. The
 * constructor, answers and server only collect options, so they must be called before run, which
 * hands the list over. The free functions search node dumps and build times and settings for the
 * tests.
 */
#include "StageRun.h"

#include <stdlib.h>
#include <time.h>

#include <fstream>

StageRun::StageRun(const std::string& data, const std::string& language, const std::string& clock) : run_(data) {
  // The stage's clock and the scripted server times are both read in Tokyo time.
  setenv("TZ", "JST-9", 1);
  tzset();
  options_ = {"--lang", language, "--clock", clock, "--os-version", "4.1"};
}

StageRun& StageRun::answers(const nlohmann::json& table) {
  const std::string file = (work_.path() / "answers.json").string();
  // The stream is a temporary, so the file is closed and complete when this statement ends.
  std::ofstream(file) << table.dump();
  options_.insert(options_.end(), {"--answers", file});
  return *this;
}

StageRun& StageRun::server(const std::string& baseUrl) {
  options_.insert(options_.end(), {"--server", baseUrl});
  return *this;
}

int StageRun::run(const std::string& script) {
  run_.with(options_);
  // Emptied so that a second run does not hand the same options over again.
  options_.clear();
  return run_.run(script);
}

std::vector<nlohmann::json> StageRun::http() const {
  std::vector<nlohmann::json> out;
  for (const auto& line : run_.events())
    if (line.value("type", "") == "http") out.push_back(line);
  return out;
}

std::vector<std::string> StageRun::httpPaths() const {
  std::vector<std::string> out;
  for (const auto& line : http()) out.push_back(line.value("path", ""));
  return out;
}

std::string StageRun::eventText() const {
  std::string out;
  for (const auto& line : run_.events()) out += line.dump() + "\n";
  return out;
}

nlohmann::json findTagged(const nlohmann::json& dump, int tag) {
  // The top of a dump lists "nodes", each node below it "children"; one of the two keys must be
  // there.
  const nlohmann::json& nodes = dump.contains("nodes") ? dump["nodes"] : dump["children"];
  for (const auto& node : nodes) {
    if (node.value("tag", -1) == tag) return node;
    if (auto found = findTagged(node, tag); !found.is_null()) return found;
  }
  return nullptr;
}

std::vector<std::string> labelTexts(const nlohmann::json& node) {
  std::vector<std::string> out;
  // Lets the null of an unsuccessful findTagged be passed straight in.
  if (node.is_null()) return out;
  if (node.value("kind", "") == "label") out.push_back(node.value("text", ""));
  for (const auto& child : node.value("children", nlohmann::json::array())) {
    const auto more = labelTexts(child);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

// In Tokyo time, "2026-05-10 12:00:00" and 60 seconds give "2026-05-10 03:01:00".
std::string utcAfter(const std::string& localText, double seconds) {
  std::tm local{};
  strptime(localText.c_str(), "%Y-%m-%d %H:%M:%S", &local);
  local.tm_isdst = -1;
  const time_t when = mktime(&local) + static_cast<time_t>(seconds);
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// The last login is an hour before kClock, on the same day.
nlohmann::json registeredOwner() {
  return {{"ownerNo", 42},           {"owner", "Taro"},      {"point_key", 3000},
          {"version_key", 2},        {"countryNo", 1},       {"login_count", 1},
          {"login_time", "2026-05-10 11:00:00"}, {"isSound", true}, {"isPush", true}};
}
