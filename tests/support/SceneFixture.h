#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/app/AppDelegate.h"
#include "shell/SceneFlow.h"
#include "stages/headless/HeadlessStage.h"

// The game launched in this process on the headless stage, with the shared sprite sheets
// loaded as the start-up scene leaves them, so any scene of the flow can be opened.
class SceneFixture {
 public:
  // language "en" or "ja"; settings are written before the launch.
  explicit SceneFixture(const std::string& language = "en", const nlohmann::json& settings = {});
  ~SceneFixture();

  void open(SceneKind kind);
  // Runs script commands; "" on success, else the failing line.
  std::string script(const std::string& commands);

  std::string runningScene() const;
  // How many children of the running scene carry the tag.
  int countTagged(int tag) const;
  // Event lines of that type since the last call.
  std::vector<nlohmann::json> takeEvents(const std::string& type);

 private:
  TempDir data_;
  std::unique_ptr<eng::AppDelegate> app_;
  std::unique_ptr<HeadlessStage> stage_;
  std::vector<nlohmann::json> pending_;
};
