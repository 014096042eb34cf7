#include "OptionStage.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/network/HttpTransport.h"
#include "engine/stage/Script.h"
#include "engine/stage/ScriptRunner.h"
#include "engine/stage/SceneDump.h"
#include "engine/stage/StageSetup.h"
#include "option/OptionLayer.h"
#include "server/OwnerToken.h"
#include "shell/DisplaySet.h"
#include "store/Util.h"

namespace {

const char* const kSheets[] = {"pigs.plist", "pigs2.plist", "pigs3.plist", "pigs4.plist", "pigs5.plist",
                               "pigs6.plist", "pigs7.plist", "parts.plist", "parts3.plist", "foods.plist"};
const char* const kJapaneseSheets[] = {"parts2.plist", "parts4.plist"};
const char* const kEnglishSheets[] = {"parts2_en.plist", "parts4_en.plist"};

class StillApp : public eng::AppDelegate {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

}  // namespace

// The stage library asks for an application; these tests open the scene themselves.
std::unique_ptr<eng::AppDelegate> makeApplication() { return std::make_unique<StillApp>(); }

OptionStage::OptionStage(const std::string& language) {
  data_ = (work_.path() / "data").string();
  std::filesystem::create_directories(data_);
  eng::Director::shared().reset();
  eng::SpriteFrameCache::shared().removeSpriteFrames();
  eng::HttpClient::shared().reset();
  eng::LaunchOptions options;
  options.headless = true;
  options.dataDir = data_;
  options.assetsDir = HOG_ASSETS_DIR;
  options.language = language;
  options.osVersion = "4.1";
  options.clock = "2026-05-10 12:00:00";
  options.serverUrl = kServer;
  options.eventsFile = (work_.path() / "events.jsonl").string();
  eng::LaunchOptions::setCurrent(options);
  std::string problem;
  if (!eng::prepareDevice(options, true, problem)) throw std::runtime_error(problem);
  const DisplaySet set = DisplaySet::forOsVersion(options.osVersion);
  eng::Director::shared().setContentScaleFactor(set.contentScale);
  eng::Director::shared().setDesignResolutionSize(set.designWidth, set.designHeight);
  eng::FileUtils::shared().setSearchPaths({set.folder});
  const bool japanese = language == "ja";
  for (const char* sheet : kSheets) eng::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
  for (const char* sheet : japanese ? kJapaneseSheets : kEnglishSheets)
    eng::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
  Util::rebuildMasterData(eng::Application::shared().getCurrentLanguage());
  if (!OwnerToken::store(kToken)) throw std::runtime_error("no owner token");
  eng::HttpClient::shared().setTransport(std::make_shared<eng::TableTransport>());
  app_ = std::make_unique<StillApp>();
  stage_ = std::make_unique<HeadlessStage>(*app_, eng::DeviceClock::now());
}

OptionStage::~OptionStage() {
  eng::HttpClient::shared().reset();
  eng::Director::shared().reset();
  eng::EventLog::shared().close();
}

void OptionStage::settings(const nlohmann::json& values) {
  eng::SettingsStore& store = eng::SettingsStore::shared();
  for (const auto& [key, value] : values.items()) {
    if (value.is_boolean()) store.setBool(key, value.get<bool>());
    else if (value.is_number_integer()) store.setInteger(key, value.get<int>());
    else store.setString(key, value.get<std::string>());
  }
  store.flush();
}

void OptionStage::answer(const std::string& path, long status, const std::string& body) {
  auto transport = std::make_shared<eng::TableTransport>();
  // The table sees the whole path, the base's own part included.
  transport->answerWith(std::string(kServerPath) + path, [this, status, body](const eng::HttpRequest& request) {
    {
      std::lock_guard<std::mutex> lock(sentMutex_);
      sent_.push_back(request.getRequestData());
    }
    return eng::HttpResult{status >= 0, status, body, status >= 0 ? "" : "no connection"};
  });
  eng::HttpClient::shared().setTransport(transport);
}

void OptionStage::open() {
  auto scene = OptionLayer::create();
  if (!scene) throw std::runtime_error("the options scene could not be built");
  eng::Director& director = eng::Director::shared();
  director.setAnimationInterval(HeadlessStage::kFrameStep);
  if (director.getRunningScene())
    director.replaceScene(scene);
  else
    director.runWithScene(scene);
  stage_->runFrame();
}

std::string OptionStage::script(const std::string& commands) {
  std::optional<eng::ScriptError> error;
  const auto parsed = eng::parseScript(commands, error);
  if (error) return error->describe();
  eng::ScriptRunner runner(*stage_);
  if (const auto failed = runner.run(parsed)) return failed->describe();
  return "";
}

OptionLayer* OptionStage::scene() const {
  return dynamic_cast<OptionLayer*>(eng::Director::shared().getRunningScene());
}

nlohmann::json OptionStage::dump() const { return nlohmann::json::parse(eng::dumpRunningScene().dump()); }

std::vector<nlohmann::json> OptionStage::events(const std::string& type) const {
  std::vector<nlohmann::json> out;
  std::ifstream in(work_.path() / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto item = nlohmann::json::parse(line, nullptr, false);
    if (!item.is_discarded() && item.value("type", "") == type) out.push_back(item);
  }
  return out;
}

std::vector<std::string> OptionStage::sounds() const {
  std::vector<std::string> out;
  for (const auto& item : events("sound")) out.push_back(item.value("name", ""));
  return out;
}

std::vector<std::string> OptionStage::sentBodies() const {
  std::lock_guard<std::mutex> lock(sentMutex_);
  return sent_;
}

nlohmann::json findTagged(const nlohmann::json& node, int tag) {
  const char* key = node.contains("nodes") ? "nodes" : "children";
  for (const auto& child : node.value(key, nlohmann::json::array())) {
    if (child.value("tag", -1) == tag) return child;
    if (auto found = findTagged(child, tag); !found.is_null()) return found;
  }
  return nullptr;
}

std::vector<std::string> labelTexts(const nlohmann::json& node) {
  std::vector<std::string> out;
  if (node.is_null()) return out;
  if (node.value("kind", "") == "label") out.push_back(node.value("text", ""));
  const char* key = node.contains("nodes") ? "nodes" : "children";
  for (const auto& child : node.value(key, nlohmann::json::array())) {
    const auto more = labelTexts(child);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

std::string pictureOf(const nlohmann::json& node) {
  if (node.is_null()) return "";
  if (node.contains("normal_image")) return node["normal_image"];
  return node.value("frame", "");
}
