#include "CenterStage.h"

CenterStage::CenterStage(const std::string& language) : language_(language) {
  data_ = std::make_unique<CenterData>(dir_.str());
  data_->importMasterData(language == "ja" ? 8 : 1);
}

int CenterStage::run(const std::string& script) {
  nlohmann::json values = registeredOwner();
  values["countryNo"] = language_ == "ja" ? 1 : 2;
  values["tutorial_step"] = 11;
  // Past the farm's side steps too, so its tutorial lets the way to the center open.
  for (const char* done : {"unchi_tutorial", "shipment_tutorial", "zukan_tutorial", "wakuchin_tutorial"})
    values[done] = true;
  values.update(extra_);
  // Last, over whatever the preparation flushed: no seal yet, as after an update.
  writeSettings(dir_.str(), values);
  run_ = std::make_unique<StageRun>(dir_.str(), language_);
  run_->answers(quietStartAnswers(StageRun::kClock));
  return run_->run(std::string(kToCenter) + script);
}
