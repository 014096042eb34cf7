/*
 * Prepares a farm's settings and plays a script on it; the caller's extra settings and scripted
 * answers replace the defaults with the same key.
 */
#include "NoticeFarm.h"

#include <sstream>

void NoticeFarm::settings(const std::string& loginTime, const nlohmann::json& extra) const {
  nlohmann::json values = {{"readPaper_time", FarmData::kClock}, {"isResultRead", true}, {"isResult2Read", true}};
  for (const auto& [key, value] : extra.items()) values[key] = value;
  data.settings(loginTime, values);
}

int NoticeFarm::run(const std::string& farmScript, const std::string& clock) {
  // `dump`, `stored` and `events` read through last_, so they need a run first.
  last_ = std::make_unique<StageRun>(data.dir(), "en", clock);
  nlohmann::json answers = quietStartAnswers(clock, eventAnswer_);
  for (const auto& [path, reply] : extra_.items()) answers[path] = reply;
  last_->answers(answers);
  std::ostringstream script;
  script << "wait " << kStartup << "\n" << farmScript << "\nsettings settings.json\n";
  return last_->run(script.str());
}
