// The farm with five pigs, three placed foods and ten droppings: its own per-frame
// update (pigs, bumping, the food search, the cleaners' check), and a whole frame of
// the running scene (timers, actions and the update together).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "FarmData.h"
#include "engine/app/AppDelegate.h"
#include "engine/base/DeviceClock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/stage/StageSetup.h"
#include "shell/SceneFlow.h"
#include "stages/headless/HeadlessStage.h"
#include "store/Util.h"

namespace {

const char* const kSheets[] = {"pigs2.plist",  "parts.plist",     "parts2_en.plist",
                               "parts3.plist", "parts4_en.plist", "foods.plist"};

class Farm {
 public:
  Farm() {
    // Fed a minute ago: full pigs walk over the foods without starting a meal.
    const std::string fed = FarmData::clockPlus(-60);
    for (int i = 0; i < 5; ++i) data_.pig(1, 700, FarmData::kClock, fed);
    for (int i = 0; i < 3; ++i) data_.food(i + 1, 100 + 60 * i, 220);
    for (int i = 0; i < 10; ++i) data_.unchi(0, 40 + 25 * i, 160 + 10 * (i % 4));
    data_.settings(FarmData::clockPlus(-60));

    eng::Director::shared().reset();
    eng::LaunchOptions options;
    options.headless = true;
    options.dataDir = data_.dir();
    options.assetsDir = HOG_ASSETS_DIR;
    options.language = "en";
    options.osVersion = "4.1";
    options.clock = FarmData::kClock;
    std::string problem;
    if (!eng::prepareDevice(options, true, problem)) throw std::runtime_error(problem);
    app_ = makeApplication();
    app_->applicationDidFinishLaunching();
    for (const char* sheet : kSheets) eng::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    stage_ = std::make_unique<HeadlessStage>(*app_, eng::DeviceClock::now());
    if (!SceneFlow::replaceWith(SceneKind::Farm)) throw std::runtime_error("no farm");
    stage_->runFrame();
    // A tap on each food places it, so the pigs consider it.
    for (const eng::Vec2 at : {eng::Vec2(100, 220), eng::Vec2(160, 220), eng::Vec2(220, 220)}) {
      eng::Director::shared().dispatchTouch(eng::TouchPhase::Began, at);
      eng::Director::shared().dispatchTouch(eng::TouchPhase::Ended, at);
      stage_->runFrame();
    }
  }
  ~Farm() { eng::Director::shared().reset(); }

  eng::Scene& scene() const { return *eng::Director::shared().getRunningScene(); }
  void frame() { stage_->runFrame(); }

 private:
  FarmData data_;
  std::unique_ptr<eng::AppDelegate> app_;
  std::unique_ptr<HeadlessStage> stage_;
};

void BM_FarmUpdate(benchmark::State& state) {
  Farm farm;
  eng::Node& scene = farm.scene();
  if (scene.getChildByTag(701) == nullptr || scene.getChildByTag(303) == nullptr) {
    state.SkipWithError("the farm did not show its droppings and foods");
    return;
  }
  for (auto _ : state) scene.update(1.0f / 60);
}
BENCHMARK(BM_FarmUpdate);

void BM_FarmWholeFrame(benchmark::State& state) {
  Farm farm;
  for (auto _ : state) farm.frame();
}
BENCHMARK(BM_FarmWholeFrame);

}  // namespace

BENCHMARK_MAIN();
