/*
 * Runs the picture book inside the test process: it sets up the engine, display set, data and
 * headless stage in a fixed order, then opens and drives one scene. A test fills the data first,
 * calls open, and then sends commands and reads the results. The engine's objects are shared by
 * the whole process, so the constructor clears them and the destructor resets the director and the
 * scene maker.
 */
#include "ZukanStage.h"

#include "OnlySceneFlow.h"

#include <stdexcept>

#include "HeadlessLaunch.h"
#include "StageScript.h"
#include "StillApp.h"
#include "engine/app/Application.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/EventLog.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "zukan/ZukanLayer.h"

ZukanStage::ZukanStage(Options options) {
  clearEngine();
  useOnlyScene({SceneKind::Zukan, [] { return ZukanLayer::create(); }});

  // No OS version: the display set is chosen below, by the screen's height.
  eng::LaunchOptions launch = headlessOptions(dir_.str(), options.language, "");
  launch.clock = "2026-05-10 12:00:00";
  prepareHeadless(launch);

  const DisplaySet display = useDisplaySet(options.tall ? "4.1" : "2.3");
  if (const auto missing = loadMainSheets(options.language == "ja"); !missing.empty())
    throw std::runtime_error("no " + missing.front());

  // The master data files sit beside the pictures.
  data_ = std::make_unique<ZukanData>(dir_.str());
  eng::FileUtils::shared().setAssetRoot(HOG_ASSETS_DIR);
  eng::FileUtils::shared().setSearchPaths({display.folder});
  data_->importMasterData(options.language == "ja" ? 8 : 1);

  app_ = std::make_unique<StillApp>();
  stage_ = std::make_unique<HeadlessStage>(*app_, eng::DeviceClock::now());
}

ZukanStage::~ZukanStage() {
  // This body runs before the members are destroyed, so the director is reset while stage_, app_
  // and data_ still exist.
  eng::Director::shared().reset();
  eng::Application::shared().setSceneMaker({});
}

void ZukanStage::open() {
  auto book = ZukanLayer::create();
  if (!book) throw std::runtime_error("the picture book could not be built");
  showScene(book);
  stage_->runFrame();
}

std::string ZukanStage::script(const std::string& commands) { return runScript(*stage_, commands); }

// Null when no scene is running or the running one is not a ZukanLayer.
ZukanLayer* ZukanStage::book() const { return dynamic_cast<ZukanLayer*>(eng::Director::shared().getRunningScene()); }

nlohmann::json ZukanStage::dump() const { return dumpScene(); }

std::vector<std::string> ZukanStage::takeSounds() {
  std::vector<std::string> names;
  for (const auto& line : eng::EventLog::shared().takeRecent())
    if (line.value("type", "") == "sound") names.push_back(line.value("name", ""));
  return names;
}
