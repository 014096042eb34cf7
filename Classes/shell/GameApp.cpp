/*
 * Prepares the display, the push kit and purchase crediting at launch, runs the first scene, and
 * pauses and resumes the animation as the application leaves and returns. The order at launch
 * matters: the ledger and the scene maker are set before the intro is made, because the intro's
 * init() may already ask the store to restore purchases. On a return, the age of the stored login
 * time decides whether a new intro replaces the running scene.
 */
#include "shell/GameApp.h"

#include "bridge/GrowthPush.h"
#include "bridge/InappPurchase.h"
#include "center/PointPackLedger.h"
#include "bridge/InterfaceJNI.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/DisplaySet.h"
#include "shell/SceneFlow.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
// Shorter texts were never written by the game (no owner registered yet).
constexpr size_t kShortestDateText = 10;

}  // namespace

GameApp::GameApp(PushSettings push, eng::Application::SceneMaker scenes)
    : push_(std::move(push)), scenes_(std::move(scenes)) {}

bool GameApp::applicationDidFinishLaunching() {
  eng::Director& director = eng::Director::shared();
  director.setDisplayStats(false);

  const std::string osVersion = InterfaceJNI::getOSVersion();
  eng::log("osis :%s", osVersion.c_str());
  applyDisplaySet(DisplaySet::forOsVersion(osVersion));

  startPushKit();
  // Every store success is credited, whatever scene is shown when it arrives.
  InappPurchase::setLedger(&PointPackLedger::credit);
  director.setAnimationInterval(kFrameInterval);

  eng::Application::shared().setSceneMaker(scenes_);
  auto intro = SceneFlow::make(SceneKind::Intro);
  // IntroLayer::create() gives null when its init() fails, for instance without its background
  // picture; the launch then reports failure and no scene is run.
  if (!intro) {
    eng::log("the start-up scene could not be built");
    return false;
  }
  director.runWithScene(intro);
  return true;
}

void GameApp::applicationDidEnterBackground() { eng::Director::shared().stopAnimation(); }

void GameApp::applicationWillEnterForeground() {
  eng::Director::shared().startAnimation();
  if (loginIsStale()) SceneFlow::replaceWith(SceneKind::Intro);
}

void GameApp::applyDisplaySet(const DisplaySet& set) {
  eng::Director& director = eng::Director::shared();
  // The "sd" set leaves the director's scale factor as it is. For "hd", 320 x 568 points at scale
  // 2 match 640 x 1136 texture pixels.
  if (set.folder == "hd") director.setContentScaleFactor(set.contentScale);
  director.setDesignResolutionSize(set.designWidth, set.designHeight);
  eng::FileUtils::shared().setSearchPaths({set.folder});
}

void GameApp::startPushKit() const {
  GrowthPush& kit = GrowthPush::shared();
  kit.initialize(push_.applicationId, push_.credential, kPushEnvironment, true);
  kit.registerDevice(push_.senderId);
}

bool GameApp::loginIsStale() {
  const std::string loginTime = Settings::get(SettingsKeys::login_time);
  // Without a usable login time the running scene simply stays.
  if (loginTime.size() < kShortestDateText) return false;
  const double away = Util::pastTimeCheck(loginTime);
  eng::log("login_time %s, %.0f s ago", loginTime.c_str(), away);
  // The sign matters as little as the cause: 1800 and -1800 both restart, 1799 does not.
  return needsRestart(away);
}
