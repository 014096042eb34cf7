#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CenterData.h"
#include "StageRun.h"
#include "TempDir.h"

// The game binary on the headless stage, started by a registered player whose data
// folder the test prepared (master tables, pigs, items, settings), answered by a quiet
// server, and walked to the center.
class CenterStage {
 public:
  // language "en" or "ja"; the master tables are imported in that language.
  explicit CenterStage(const std::string& language = "en");

  CenterData& data() { return *data_; }
  std::string folder() const { return dir_.str(); }
  // Written over a registered player's settings (tutorial done, 3000 points).
  void settings(const nlohmann::json& values) { extra_.update(values); }
  // Runs the start, the walk to the center and then `script`.
  int run(const std::string& script);

  nlohmann::json output(const std::string& name) const { return run_->dump(name); }
  std::vector<std::string> scenes() const { return run_->scenes(); }
  std::vector<nlohmann::json> events(const std::string& type) const { return run_->events(type); }

  static constexpr const char* kToCenter = "wait 4\npress menu_1_1.png\nwait 0.5\n";

 private:
  TempDir dir_;
  std::string language_;
  std::unique_ptr<CenterData> data_;
  std::unique_ptr<StageRun> run_;
  nlohmann::json extra_ = nlohmann::json::object();
};
