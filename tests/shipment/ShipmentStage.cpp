/*
 * Sets up the engine's shared objects in this process for a shipment test, runs a script against
 * the scene and reads back what came out. The constructor fixes where data, events and log go, and
 * the destructor resets the shared state, so stages are meant to live one after another. In
 * between, a test chooses where answers come from, stores settings and a pig, calls run and reads
 * the results. Data may lie in a directory the caller passes in, while events, log and dumps stay
 * in the stage's own work directory.
 */
#include "ShipmentStage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "ClockTexts.h"
#include "EventLines.h"
#include "HeadlessLaunch.h"
#include "SettingsValues.h"
#include "StandInScenes.h"
#include "StillApp.h"
#include "engine/Engine.h"
#include "engine/network/AnswerTable.h"
#include "engine/stage/Script.h"
#include "engine/stage/ScriptRunner.h"
#include "engine/stage/StageSetup.h"
#include "server/Endpoint.h"
#include "server/OwnerRegistration.h"
#include "server/ServerCall.h"
#include "shell/DisplaySet.h"
#include "shell/SceneFlow.h"
#include "shipment/PigByeLayer.h"
#include "stages/headless/HeadlessStage.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

ShipmentStage::ShipmentStage(const std::string& language, const std::string& clock, const std::string& dataDir) {
  useTokyoTime();
  const bool fresh = dataDir.empty();
  data_ = fresh ? (work_.path() / "data").string() : dataDir;
  std::filesystem::create_directories(data_);
  clearEngine();
  eng::Application::shared().setSceneMaker(SceneFlow::maker(standInScene));
  eng::HttpClient::shared().reset();
  eng::LaunchOptions options = headlessOptions(data_, language);
  options.clock = clock;
  // Events and log go to work_ even when the caller gave the data directory, so two stages that
  // share one directory keep separate records.
  options.eventsFile = (work_.path() / "events.jsonl").string();
  eng::LaunchOptions::setCurrent(options);
  prepareHeadless(options);
  eng::setLogFile((work_.path() / "log.txt").string());
  useDisplaySet(options.osVersion);
  // A given directory keeps the tables it has, which lets a second stage go on from what an
  // earlier one left.
  if (fresh) Util::rebuildMasterData(eng::Application::shared().getCurrentLanguage());
}

ShipmentStage::~ShipmentStage() {
  // For looking at a run's dumps by hand: HOG_KEEP_STAGE=/some/dir keeps a copy.
  if (const char* keep = std::getenv("HOG_KEEP_STAGE")) {
    // With an error code a failed copy is ignored instead of thrown; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::copy(work_.path(), keep,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
  }
  // Members are destroyed after this body, so the event log and log file are let go while work_
  // still exists.
  eng::HttpClient::shared().reset();
  eng::Director::shared().reset();
  eng::EventLog::shared().close();
  eng::setLogFile("");
  eng::Application::shared().setSceneMaker({});
}

void ShipmentStage::answers(const nlohmann::json& table) {
  std::string problem;
  auto transport = eng::loadAnswerTable(table.dump(), problem);
  // A table that cannot be loaded stops the test here with the loader's own text, not later at a
  // missing answer.
  if (!transport) throw std::runtime_error(problem);
  eng::HttpClient::shared().setTransport(std::move(transport));
}

void ShipmentStage::server(const std::string& baseUrl) {
  // The current options are copied and set back with one field changed, so the clock and paths
  // from the constructor stay. The transport replaces one set by answers(): the later call wins.
  eng::LaunchOptions options = eng::LaunchOptions::current();
  options.serverUrl = baseUrl;
  eng::LaunchOptions::setCurrent(options);
  eng::HttpClient::shared().setTransport(std::make_shared<eng::CurlTransport>());
}

void ShipmentStage::settings(const nlohmann::json& values) { storeSettings(values); }

namespace {

// Runs frames until the receiver has run (at most about half a minute).
void answerNow(const Endpoint& endpoint, const FormBody& body, const ServerCall::Receiver& receiver) {
  bool answered = false;
  // No scene asks: the answer is always handed over.
  ServerCall::send(endpoint, body, nullptr, eng::LateAnswer::Deliver, [&](const ServerAnswer& answer) {
    receiver(answer);
    answered = true;
  });
  // 600 rounds of up to 50 ms make the 30 seconds. A frame runs in each round, because no script
  // is driving the director here.
  for (int i = 0; i < 600 && !answered; ++i) {
    eng::HttpClient::shared().waitUntilArrived(std::chrono::milliseconds(50));
    eng::Director::shared().mainLoop(static_cast<float>(HeadlessStage::kFrameStep));
  }
}

}  // namespace

bool ShipmentStage::registerOwner(const std::string& name) {
  // Stays false when no answer comes in time, as it does for an outcome other than Registered.
  bool registered = false;
  const int language = eng::Application::shared().getCurrentLanguage();
  answerNow(Endpoints::owners, OwnerRegistration::body("shipment-test-device", name), [&](const ServerAnswer& answer) {
    registered =
        OwnerRegistration::receive(answer, name, language).kind == OwnerRegistration::Outcome::Kind::Registered;
  });
  return registered;
}

std::optional<std::string> ShipmentStage::post(const Endpoint& endpoint, const FormBody& body) {
  // Stays empty both for an unusable answer and for none within the time limit.
  std::optional<std::string> text;
  answerNow(endpoint, body, [&](const ServerAnswer& answer) {
    if (answer.usable()) text = answer.text();
  });
  return text;
}

std::string ShipmentStage::localIn(double seconds) {
  // The cast drops the fraction towards zero: 1.9 adds one second and -0.5 adds nothing.
  return Util::formatDate(eng::DeviceClock::nowWhole() + static_cast<std::time_t>(seconds), false);
}

int ShipmentStage::handOver(const std::string& arrival, int bType, int storedWeight, const std::string& food) {
  Util::regData(arrival, bType, 3, 0, storedWeight, 1);
  // The row is found again by its arrival text, so give each pig in a data directory its own
  // arrival.
  const int no = Util::getPigNo(arrival);
  // Passing the stored weight again records the food and leaves the weight as it was.
  if (!food.empty()) Util::eatPigFood(no, storedWeight, food);
  Settings::set(SettingsKeys::pigNo_key, no);
  Settings::set(SettingsKeys::pigType_key, bType);
  eng::SettingsStore::shared().flush();
  return no;
}

std::string ShipmentStage::run(const std::string& script) {
  std::optional<eng::ScriptError> error;
  const auto commands = eng::parseScript(script, error);
  // A script that does not parse returns before a scene is built, so the director is untouched.
  if (error) return error->describe();
  loadMainSheets(Util::isJapanese(eng::Application::shared().getCurrentLanguage()));
  auto scene = PigByeLayer::create();
  if (!scene) return "the shipment scene could not be built";
  eng::Director::shared().setAnimationInterval(HeadlessStage::kFrameStep);
  eng::Director::shared().runWithScene(scene);
  // Gives up the local reference, so this function does not keep the scene alive once the director
  // replaces it.
  scene.reset();
  StillApp app;
  HeadlessStage stage(app, eng::DeviceClock::now());
  eng::ScriptRunner runner(stage);
  const std::filesystem::path here = std::filesystem::current_path();
  // Relative file names in the script now land in work_, where output() looks for them. The old
  // directory is put back after the run.
  std::filesystem::current_path(work_.path());
  const auto failed = runner.run(commands);
  std::filesystem::current_path(here);
  return failed ? failed->describe() : "";
}

void ShipmentStage::leave() {
  SceneFlow::replaceWith(SceneKind::Intro);
  eng::Director::shared().mainLoop(static_cast<float>(HeadlessStage::kFrameStep));
}

nlohmann::json ShipmentStage::output(const std::string& name) const {
  std::ifstream in(work_.path() / name);
  // With exceptions off, a missing or malformed file gives a discarded json value, which the
  // caller can test for.
  return nlohmann::json::parse(in, nullptr, false);
}

std::vector<nlohmann::json> ShipmentStage::events() const { return readEventLines(work_.path() / "events.jsonl"); }

std::vector<nlohmann::json> ShipmentStage::events(const std::string& type) const {
  return eventsOfType(events(), type);
}

std::vector<std::string> ShipmentStage::requestPaths() const { return fieldOf(events("http"), "path"); }

std::string ShipmentStage::logText() const {
  std::ifstream in(work_.path() / "log.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ShipmentStage::utcAfter(const std::string& localText, double seconds) {
  // Called before any stage is made, e.g. for a test's constant.
  useTokyoTime();
  // The leading colons pick the free function; without them this method would call itself.
  return ::utcAfter(localText, seconds);
}
