/*
 * Runs the options scene inside the test process: the constructor makes a temporary data folder
 * and prepares the engine, settings() and answer() set up a case, open() shows the scene and
 * script() drives it. Results are read back from the scene dump, the event log and the bodies
 * collected by the table of answers. The engine's shared objects outlive a stage, so the
 * destructor resets those it used.
 */
#include "OptionStage.h"

#include "OnlySceneFlow.h"

#include <filesystem>
#include <stdexcept>

#include "EventLines.h"
#include "HeadlessLaunch.h"
#include "SettingsValues.h"
#include "StageScript.h"
#include "StillApp.h"
#include "engine/Engine.h"
#include "engine/network/HttpTransport.h"
#include "option/OptionLayer.h"
#include "server/OwnerToken.h"
#include "store/Util.h"

OptionStage::OptionStage(const std::string& language) {
  data_ = (work_.path() / "data").string();
  std::filesystem::create_directories(data_);
  clearEngine();
  useOnlyScene({SceneKind::Option, [] { return OptionLayer::create(); }});
  eng::HttpClient::shared().reset();
  eng::LaunchOptions options = headlessOptions(data_, language);
  options.clock = "2026-05-10 12:00:00";
  options.serverUrl = kServer;
  options.eventsFile = (work_.path() / "events.jsonl").string();
  eng::LaunchOptions::setCurrent(options);
  prepareHeadless(options);
  useDisplaySet(options.osVersion);
  loadMainSheets(language == "ja");
  Util::rebuildMasterData(eng::Application::shared().getCurrentLanguage());
  if (!OwnerToken::store(kToken)) throw std::runtime_error("no owner token");
  eng::HttpClient::shared().setTransport(std::make_shared<eng::TableTransport>());
  app_ = std::make_unique<StillApp>();
  stage_ = std::make_unique<HeadlessStage>(*app_, eng::DeviceClock::now());
}

OptionStage::~OptionStage() {
  // This body runs before the members are destroyed, so the client is reset while sent_ and
  // sentMutex_, which the answer handler uses, still exist.
  eng::HttpClient::shared().reset();
  eng::Director::shared().reset();
  eng::EventLog::shared().close();
  eng::Application::shared().setSceneMaker({});
}

void OptionStage::settings(const nlohmann::json& values) { storeSettings(values); }

// Installs a new table each time, so a later call drops the answers set before, while sent_ keeps
// growing.
void OptionStage::answer(const std::string& path, long status, const std::string& body) {
  auto transport = std::make_shared<eng::TableTransport>();
  // The table sees the whole path, the base's own part included.
  transport->answerWith(std::string(kServerPath) + path, [this, status, body](const eng::HttpRequest& request) {
    {
      std::lock_guard<std::mutex> lock(sentMutex_);
      sent_.push_back(request.getRequestData());
    }
    // A status of 500 still counts as a delivered answer; only a negative one such as -1 gives
    // false and "no connection".
    return eng::HttpResult{status >= 0, status, body, status >= 0 ? "" : "no connection"};
  });
  eng::HttpClient::shared().setTransport(transport);
}

void OptionStage::open() {
  auto scene = OptionLayer::create();
  if (!scene) throw std::runtime_error("the options scene could not be built");
  eng::Director::shared().setAnimationInterval(HeadlessStage::kFrameStep);
  showScene(scene);
  stage_->runFrame();
}

std::string OptionStage::script(const std::string& commands) { return runScript(*stage_, commands); }

// Asks the Director each time, because closing the settings replaces the scene. The result is null
// when the running scene is of another type.
OptionLayer* OptionStage::scene() const {
  return dynamic_cast<OptionLayer*>(eng::Director::shared().getRunningScene());
}

nlohmann::json OptionStage::dump() const { return dumpScene(); }

std::vector<nlohmann::json> OptionStage::events(const std::string& type) const {
  return eventsOfType(readEventLines(work_.path() / "events.jsonl"), type);
}

std::vector<std::string> OptionStage::sounds() const { return fieldOf(events("sound"), "name"); }

std::vector<std::string> OptionStage::sentBodies() const {
  std::lock_guard<std::mutex> lock(sentMutex_);
  return sent_;
}
