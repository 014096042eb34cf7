/*
 * Launches the game inside the test process and steps its frames by hand against scripted answers.
 * The constructor prepares settings, network and clock, then launches; runFor and runUntil both go
 * through frame, which moves the device clock and the director together. Client and director are
 * shared by the process, so they are reset around each run.
 */
#include "SceneRun.h"

#include <time.h>

#include <stdexcept>

#include "ClockTexts.h"
#include "HeadlessLaunch.h"
#include "SettingsValues.h"

#include "engine/base/DeviceClock.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

std::unique_ptr<eng::AppDelegate> makeApplication();

namespace {
constexpr double kFrame = 1.0 / 60;
}

SceneRun::SceneRun(const std::string& language, const nlohmann::json& settings,
                   std::shared_ptr<eng::TableTransport> answers) {
  useTokyoTime();
  writeSettings(data_.str(), settings);
  clearEngine();
  eng::HttpClient::shared().reset();
  eng::HttpClient::shared().setTransport(std::move(answers));
  eng::LaunchOptions options = headlessOptions(data_.str(), language);
  options.clock = "2026-05-10 12:00:00";
  eng::LaunchOptions::setCurrent(options);
  prepareHeadless(options);
  app_ = makeApplication();
  if (!app_->applicationDidFinishLaunching()) throw std::runtime_error("the game did not launch");
}

// The application and the data directory are members and outlive this body, so both still exist
// while the client and the director are reset.
SceneRun::~SceneRun() {
  eng::HttpClient::shared().reset();
  eng::Director::shared().reset();
}

void SceneRun::frame(std::chrono::milliseconds wait) {
  eng::HttpClient& http = eng::HttpClient::shared();
  // The wait is bounded, so an answer held back by a gate delays the frame but does not stop it.
  if (http.inFlight() > 0) http.waitUntilArrived(wait);
  eng::DeviceClock::advance(kFrame);
  eng::Director::shared().mainLoop(static_cast<float>(kFrame));
}

void SceneRun::runFor(double seconds, std::chrono::milliseconds wait) {
  const long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames; ++i) frame(wait);
}

// The condition is tested before each frame and once after the last; if it already holds, no frame
// runs.
bool SceneRun::runUntil(const std::function<bool()>& condition, double seconds) {
  const long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames; ++i) {
    if (condition()) return true;
    frame();
  }
  return condition();
}

std::string SceneRun::sceneName() const {
  const eng::Scene* running = eng::Director::shared().getRunningScene();
  return running ? running->className() : "";
}

eng::Node* SceneRun::scene() const { return eng::Director::shared().getRunningScene(); }

std::string SceneRun::utcIn(double seconds) {
  const time_t when = eng::DeviceClock::nowWhole() + static_cast<time_t>(seconds);
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

void AnswerGate::open() {
  std::lock_guard<std::mutex> lock(mutex_);
  open_ = true;
  opened_.notify_all();
}

void AnswerGate::waitOpen() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The flag lets a gate opened before the wait pass at once, and guards against spurious
  // wake-ups.
  opened_.wait(lock, [this] { return open_; });
}
