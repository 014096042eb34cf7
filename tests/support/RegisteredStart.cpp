/*
 * Builds the JSON for a start of the game: the settings of a registered owner, a variant of them,
 * and a table of server answers by path.
 */
#include "RegisteredStart.h"

#include "ClockTexts.h"
#include "store/SettingsKeys.h"

nlohmann::json registeredOwner() {
  return {{"ownerNo", 42},
          {"owner", "Taro"},
          {"point_key", 3000},
          {"version_key", SettingsKeys::kMasterDataVersion},
          {"countryNo", 1},
          {"login_count", 1},
          {"login_time", "2026-05-10 11:00:00"},
          {"isSound", true},
          {"isPush", true}};
}

nlohmann::json plainFarmOwner(const std::string& loginTime) {
  nlohmann::json values = registeredOwner();
  // countryNo and login_time replace values of registeredOwner; the tutorial keys are new.
  values["countryNo"] = 2;
  values["login_time"] = loginTime;
  values["tutorial_step"] = 99;
  values["unchi_tutorial"] = true;
  values["shipment_tutorial"] = true;
  return values;
}

nlohmann::json quietStartAnswers(const std::string& clock, const std::string& eventAnswer) {
  // The time answer is worked out from the clock passed in, so a test that moves its clock moves
  // the server's time with it.
  return {{"pig/ntimer.php", {{"status", 200}, {"body", utcAfter(clock, 1)}}},
          {"pig/news.php", {{"status", 200}, {"body", "0,0,0,0,0"}}},
          {"pig/notice_and_new.php", {{"status", 200}, {"body", "0"}}},
          {"pig/owabi.php", {{"status", 200}, {"body", "0"}}},
          {"pig/adChange.php", {{"status", 200}, {"body", eventAnswer}}}};
}
