#include "ZukanStage.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "engine/base/DeviceClock.h"
#include "engine/base/EventLog.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/stage/SceneDump.h"
#include "engine/stage/Script.h"
#include "engine/stage/StageSetup.h"
#include "shell/DisplaySet.h"
#include "zukan/ZukanLayer.h"

namespace {

// The stage only needs something to tell about the background; the book is opened by hand.
class QuietApp : public eng::AppDelegate {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// What the start-up scene leaves loaded for the main scenes.
std::vector<std::string> sheets(bool japanese) {
  return {"pigs.plist",  "pigs2.plist", "pigs3.plist", "pigs4.plist",
          "pigs5.plist", "pigs6.plist", "pigs7.plist", "parts.plist",
          japanese ? "parts2.plist" : "parts2_en.plist", "parts3.plist",
          japanese ? "parts4.plist" : "parts4_en.plist", "foods.plist"};
}

}  // namespace

// The headless stage asks for the application when it launches one itself; here the
// test launches nothing.
std::unique_ptr<eng::AppDelegate> makeApplication() { return std::make_unique<QuietApp>(); }

ZukanStage::ZukanStage(Options options) {
  char pattern[] = "/tmp/hog_zukan_stage_XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
  dir_ = pattern;
  eng::Director::shared().reset();
  eng::SpriteFrameCache::shared().removeSpriteFrames();

  eng::LaunchOptions launch;
  launch.headless = true;
  launch.dataDir = dir_;
  launch.assetsDir = HOG_ASSETS_DIR;
  launch.language = options.language;
  launch.clock = "2026-05-10 12:00:00";
  std::string problem;
  if (!eng::prepareDevice(launch, true, problem)) throw std::runtime_error(problem);

  const DisplaySet display = DisplaySet::forOsVersion(options.tall ? "4.1" : "2.3");
  eng::Director& director = eng::Director::shared();
  director.setContentScaleFactor(display.contentScale);
  director.setDesignResolutionSize(display.designWidth, display.designHeight);
  eng::FileUtils::shared().setSearchPaths({display.folder});
  for (const std::string& sheet : sheets(options.language == "ja"))
    if (!eng::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) throw std::runtime_error("no " + sheet);

  // The master data files sit beside the pictures.
  data_ = std::make_unique<ZukanData>(dir_);
  eng::FileUtils::shared().setAssetRoot(HOG_ASSETS_DIR);
  eng::FileUtils::shared().setSearchPaths({display.folder});
  data_->importMasterData(options.language == "ja" ? 8 : 1);

  app_ = std::make_unique<QuietApp>();
  stage_ = std::make_unique<HeadlessStage>(*app_, eng::DeviceClock::now());
}

ZukanStage::~ZukanStage() {
  eng::Director::shared().reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void ZukanStage::open() {
  auto book = ZukanLayer::create();
  if (!book) throw std::runtime_error("the picture book could not be built");
  eng::Director& director = eng::Director::shared();
  if (director.getRunningScene())
    director.replaceScene(book);
  else
    director.runWithScene(book);
  stage_->runFrame();
}

std::string ZukanStage::script(const std::string& commands) {
  std::optional<eng::ScriptError> error;
  const auto parsed = eng::parseScript(commands, error);
  if (error) return error->describe();
  eng::ScriptRunner runner(*stage_);
  if (const auto failed = runner.run(parsed)) return failed->describe();
  return "";
}

ZukanLayer* ZukanStage::book() const { return dynamic_cast<ZukanLayer*>(eng::Director::shared().getRunningScene()); }

nlohmann::json ZukanStage::dump() const { return nlohmann::json::parse(eng::dumpRunningScene().dump()); }

std::vector<std::string> ZukanStage::takeSounds() {
  std::vector<std::string> names;
  for (const auto& line : eng::EventLog::shared().takeRecent())
    if (line.value("type", "") == "sound") names.push_back(line.value("name", ""));
  return names;
}

nlohmann::json findTagged(const nlohmann::json& node, int tag) {
  const nlohmann::json& children = node.contains("nodes") ? node["nodes"] : node["children"];
  for (const auto& child : children) {
    if (child.value("tag", -1) == tag) return child;
    if (auto found = findTagged(child, tag); !found.is_null()) return found;
  }
  return nullptr;
}

std::vector<std::string> labelTexts(const nlohmann::json& node) {
  std::vector<std::string> out;
  if (node.is_null()) return out;
  if (node.value("kind", "") == "label") out.push_back(node.value("text", ""));
  for (const auto& child : node.value("children", nlohmann::json::array())) {
    const auto more = labelTexts(child);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}
