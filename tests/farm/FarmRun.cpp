/*
 * Plays a farm script through StageRun between a start-up wait and a closing settings dump, and
 * derives the pigs' allowed area from a dump.
 */
#include "FarmRun.h"

#include <sstream>

FarmRun::FarmRun(const FarmData& data, const std::string& clock, const std::string& language)
    : run_(data.dir(), language, clock), clock_(clock) {}

int FarmRun::run(const std::string& farmScript) {
  run_.answers(quietStartAnswers(clock_));
  std::ostringstream script;
  script << "wait " << kStartup << "\n" << farmScript << "\nsettings settings.json\n";
  return run_.run(script.str());
}

AreaBounds AreaBounds::fromDump(const nlohmann::json& dump) {
  const nlohmann::json box = childTagged(dump, 1)["box"];
  const double width = box["width"], height = box["height"];
  // Half the box insets each side: 60 wide by 40 high gives x 30 to 290, y 110 to 360.
  return {height * 0.5 + 90, 380 - height * 0.5, width * 0.5, 320 - width * 0.5};
}

bool AreaBounds::holds(const nlohmann::json& pig) const {
  const double x = pig["x"], y = pig["y"];
  return x >= left && x <= right && y >= bottom && y <= top;
}
