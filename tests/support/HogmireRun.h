#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SettingsValues.h"
#include "TempDir.h"

// One run of the game binary on the headless stage, in a directory of its own.
class HogmireRun {
 public:
  // `dataDir` is the writable directory (prepared by the test or left empty).
  explicit HogmireRun(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  // Extra options, e.g. {"--os-version", "4.1"}.
  HogmireRun& with(std::vector<std::string> options);
  // Scripted server answers, path -> {"status", "body"} (see the stage's --answers).
  HogmireRun& answers(const nlohmann::json& table);
  // Runs the script; the exit status, or -1 when the binary could not be run.
  int run(const std::string& script);

  // The JSON a `dump NAME` / `settings NAME` command wrote in the run's directory.
  nlohmann::json output(const std::string& name) const;
  // Every line of the event log.
  std::vector<nlohmann::json> events() const;
  // The lines of one type ("scene", "sound", "http", ...).
  std::vector<nlohmann::json> events(const std::string& type) const;
  // The names of the scenes started, in order.
  std::vector<std::string> scenes() const;

 private:
  std::string dataDir_;
  std::vector<std::string> options_;
  TempDir work_;
};
