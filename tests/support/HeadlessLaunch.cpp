/*
 * Sets up the engine for tests that run without a window: launch options, device, display set and
 * sprite sheets. The engine parts it changes are shared objects, so their state carries over from
 * one test to the next until clearEngine() resets the director and drops the loaded frames.
 */
#include "HeadlessLaunch.h"

#include <stdexcept>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace {

const char* const kSheets[] = {"pigs.plist",  "pigs2.plist", "pigs3.plist", "pigs4.plist",  "pigs5.plist",
                               "pigs6.plist", "pigs7.plist", "parts.plist", "parts3.plist", "foods.plist"};
const char* const kJapaneseSheets[] = {"parts2.plist", "parts4.plist"};
const char* const kEnglishSheets[] = {"parts2_en.plist", "parts4_en.plist"};

}  // namespace

eng::LaunchOptions headlessOptions(const std::string& dataDir, const std::string& language,
                                   const std::string& osVersion) {
  eng::LaunchOptions options;
  options.headless = true;
  options.dataDir = dataDir;
  options.assetsDir = HOG_ASSETS_DIR;
  options.language = language;
  options.osVersion = osVersion;
  return options;
}

void clearEngine() {
  eng::Director::shared().reset();
  eng::SpriteFrameCache::shared().removeSpriteFrames();
}

// Turns the reported problem into an exception, so a failed setup cannot pass unnoticed.
void prepareHeadless(const eng::LaunchOptions& options) {
  std::string problem;
  if (!eng::prepareDevice(options, true, problem)) throw std::runtime_error(problem);
}

DisplaySet useDisplaySet(const std::string& osVersion) {
  const DisplaySet set = DisplaySet::forOsVersion(osVersion);
  eng::Director::shared().setContentScaleFactor(set.contentScale);
  eng::Director::shared().setDesignResolutionSize(set.designWidth, set.designHeight);
  eng::FileUtils::shared().setSearchPaths({set.folder});
  return set;
}

// Loads ten common sheets and the two for the language. A sheet that fails does not stop the rest,
// so the result names all the failures at once and is empty when everything loaded.
std::vector<std::string> loadMainSheets(bool japanese) {
  std::vector<std::string> missing;
  const auto load = [&missing](const char* sheet) {
    if (!eng::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) missing.push_back(sheet);
  };
  for (const char* sheet : kSheets) load(sheet);
  for (const char* sheet : japanese ? kJapaneseSheets : kEnglishSheets) load(sheet);
  return missing;
}
