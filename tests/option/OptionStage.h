#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DumpQueries.h"
#include "TempDir.h"
#include "engine/app/AppDelegate.h"
#include "stages/headless/HeadlessStage.h"

class OptionLayer;

// The options scene on the headless stage in this process: a fresh data folder with the
// master tables, the sheets the start-up leaves loaded, a server base URL whose answers
// come from a table, and script commands run against the open scene.
class OptionStage {
 public:
  static constexpr const char* kServer = "http://game.test/hog/";
  static constexpr const char* kServerPath = "hog/";
  static constexpr const char* kToken = "option-test-token";

  explicit OptionStage(const std::string& language = "en");
  ~OptionStage();
  OptionStage(const OptionStage&) = delete;
  OptionStage& operator=(const OptionStage&) = delete;

  void settings(const nlohmann::json& values);
  // Every request of this endpoint path (under the base URL) is answered with `status` and `body` (-1: no connection);
  // the bodies as really sent (token included) are kept.
  void answer(const std::string& path, long status, const std::string& body);

  // Opens a new options scene as the menu bar does and runs one frame.
  void open();
  // "" on success, else the failing line.
  std::string script(const std::string& commands);

  OptionLayer* scene() const;
  nlohmann::json dump() const;
  std::vector<nlohmann::json> events(const std::string& type) const;
  std::vector<std::string> sounds() const;
  std::vector<std::string> sentBodies() const;
  std::string dataDir() const { return data_; }

 private:
  TempDir work_;
  std::string data_;
  std::unique_ptr<eng::AppDelegate> app_;
  std::unique_ptr<HeadlessStage> stage_;
  mutable std::mutex sentMutex_;
  std::vector<std::string> sent_;
};
