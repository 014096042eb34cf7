/*
 * Plays a script against the application with no window and turns the outcome into an exit code.
 * runHeadlessStage checks its inputs and sets up the device, transport and crash counter before it
 * makes the application; a ScriptRunner then drives a HeadlessStage. The stage keeps its own count
 * of frames and time away, and syncClock turns these into the device clock before the director
 * steps.
 */
#include "stages/headless/HeadlessStage.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/DeviceClock.h"
#include "engine/base/EventLog.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/network/AnswerTable.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/stage/Script.h"
#include "engine/stage/StageSetup.h"
#include "engine/storage/DurableWrites.h"
#include "stages/CommandLine.h"
#include "stages/Stage.h"

namespace {
// Longer than any transfer may take (the HTTP client gives up well before).
constexpr auto kAnswerWait = std::chrono::minutes(3);
}  // namespace

// Rounds to the nearest whole frame: 0.5 s is 30 frames, 0.01 s is 0.6 of one and runs 1, 0.008 s
// runs none. An ended director stops the loop early.
void HeadlessStage::runFor(double seconds) {
  const long frames = std::lround(seconds / kFrameStep);
  for (long i = 0; i < frames && !eng::Director::shared().hasEnded(); ++i) runFrame();
}

void HeadlessStage::runFrame() {
  eng::HttpClient& http = eng::HttpClient::shared();
  // The wait comes before the frame is counted, so it adds no virtual time. When it runs out, the
  // frame still goes ahead after the log line.
  if (http.inFlight() > 0 && !http.waitUntilArrived(kAnswerWait)) eng::log("headless: an HTTP answer never came");
  ++frames_;
  syncClock();
  eng::Director& director = eng::Director::shared();
  if (director.isAnimating()) director.mainLoop(static_cast<float>(kFrameStep));
}

void HeadlessStage::enterBackground() { app_.applicationDidEnterBackground(); }
void HeadlessStage::enterForeground() { app_.applicationWillEnterForeground(); }
void HeadlessStage::timeAway(double seconds) {
  away_ += seconds;
  syncClock();
}

void HeadlessStage::syncClock() {
  // After 90 frames and 10 s away the target is start_ + 11.5. advance takes a difference, so what
  // the clock already shows is subtracted.
  const double target = start_ + away_ + static_cast<double>(frames_) / 60.0;
  eng::DeviceClock::advance(target - eng::DeviceClock::now());
}

// Returns 2 when the options, files or device set-up fail, 1 when the application does not start
// or the script fails, else 0.
int runHeadlessStage(const eng::LaunchOptions& options) {
  if (!options.extra.empty()) {
    std::fprintf(stderr, "hogmire: unknown option %s\n%s", options.extra.front().c_str(), CommandLine::usage().c_str());
    return 2;
  }
  if (options.scriptFile.empty()) {
    std::fprintf(stderr, "hogmire: the headless stage needs --script FILE\n");
    return 2;
  }
  const auto text = eng::FileUtils::readWholeFile(options.scriptFile);
  if (!text) {
    std::fprintf(stderr, "hogmire: cannot read the script %s\n", options.scriptFile.c_str());
    return 2;
  }
  std::optional<eng::ScriptError> error;
  const auto commands = eng::parseScript(*text, error);
  if (error) {
    std::fprintf(stderr, "hogmire: %s: %s\n", options.scriptFile.c_str(), error->describe().c_str());
    return 2;
  }
  std::string problem;
  if (!eng::prepareDevice(options, true, problem)) {
    std::fprintf(stderr, "hogmire: %s\n", problem.c_str());
    return 2;
  }
  if (!options.answersFile.empty()) {
    const auto table = eng::FileUtils::readWholeFile(options.answersFile);
    // Null for an unreadable file as well as for a table that does not load; only the second has
    // its reason in problem, so the message picks by table.
    auto transport = table ? eng::loadAnswerTable(*table, problem) : nullptr;
    if (!transport) {
      std::fprintf(stderr, "hogmire: %s: %s\n", options.answersFile.c_str(), table ? problem.c_str() : "cannot read");
      return 2;
    }
    eng::HttpClient::shared().setTransport(std::move(transport));
  }
  if (!options.crashAfterWrite.empty())
    eng::DurableWrites::shared().crashAfter(std::atoi(options.crashAfterWrite.c_str()));
  eng::Director::shared().setAnimationInterval(HeadlessStage::kFrameStep);
  const auto app = makeApplication();
  if (!app->applicationDidFinishLaunching()) {
    std::fprintf(stderr, "hogmire: the application did not start\n");
    return 1;
  }
  eng::Director::shared().setFrameSize(eng::Director::shared().getDesignResolutionSize().width,
                                       eng::Director::shared().getDesignResolutionSize().height);
  // The clock is read after launch, so start-up uses up none of the script's time: frame 1 falls
  // 1/60 s after this reading.
  HeadlessStage stage(*app, eng::DeviceClock::now());
  eng::ScriptRunner runner(stage);
  const auto failed = runner.run(commands);
  // How many durable writes the run made, for the tests that crash a run after each.
  eng::EventLog::shared().record("durable_writes", {{"count", eng::DurableWrites::shared().count()}});
  if (failed) {
    std::fprintf(stderr, "hogmire: %s: %s\n", options.scriptFile.c_str(), failed->describe().c_str());
    return 1;
  }
  return 0;
}
