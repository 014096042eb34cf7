/*
 * Launches the game's application in this process and drives it through a headless stage. The
 * constructor's order matters: settings file, emptied engine, prepared device, launch, sprite
 * sheet, stage. Events move from the shared log into pending_, from which takeEvents hands out one
 * type at a time. The engine is shared by the process, so two fixtures must not live at once.
 */
#include "SceneFixture.h"

#include <fstream>
#include <stdexcept>

#include "HeadlessLaunch.h"
#include "StageScript.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/EventLog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"

SceneFixture::SceneFixture(const std::string& language, const nlohmann::json& settings) {
  // Null settings, the default, write no file; others must be on disk before prepareHeadless sets
  // up the device.
  if (!settings.is_null()) std::ofstream(data_.path() / "settings.json") << settings.dump();
  clearEngine();
  prepareHeadless(headlessOptions(data_.str(), language));
  app_ = makeApplication();
  if (!app_->applicationDidFinishLaunching()) throw std::runtime_error("the game did not launch");
  const char* sheet = language == "ja" ? "parts2.plist" : "parts2_en.plist";
  if (!eng::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) throw std::runtime_error("no parts2 sheet");
  stage_ = std::make_unique<HeadlessStage>(*app_, eng::DeviceClock::now());
  stage_->runFrame();
  // Drops the events of the launch and the first frame.
  eng::EventLog::shared().takeRecent();
}

SceneFixture::~SceneFixture() { eng::Director::shared().reset(); }

void SceneFixture::open(SceneKind kind) {
  if (!SceneFlow::replaceWith(kind))
    throw std::runtime_error(std::string("cannot build ") + SceneFlow::className(kind));
  // The frame runs before the events are dropped, so those of the scene's opening are gone too.
  stage_->runFrame();
  eng::EventLog::shared().takeRecent();
  pending_.clear();
}

std::string SceneFixture::script(const std::string& commands) { return runScript(*stage_, commands); }

std::string SceneFixture::runningScene() const {
  const eng::Scene* scene = eng::Director::shared().getRunningScene();
  return scene ? scene->className() : "";
}

int SceneFixture::countTagged(int tag) const {
  const eng::Scene* scene = eng::Director::shared().getRunningScene();
  int count = 0;
  if (scene)
    for (const auto& child : scene->getChildren()) count += child->getTag() == tag ? 1 : 0;
  return count;
}

std::vector<nlohmann::json> SceneFixture::takeEvents(const std::string& type) {
  for (auto& line : eng::EventLog::shared().takeRecent()) pending_.push_back(std::move(line));
  std::vector<nlohmann::json> taken, kept;
  // Lines of other types are kept for later calls: with a scene and a sound line waiting, asking
  // for "scene" leaves the sound line in pending_.
  for (auto& line : pending_) (line["type"] == type ? taken : kept).push_back(std::move(line));
  pending_ = std::move(kept);
  return taken;
}
