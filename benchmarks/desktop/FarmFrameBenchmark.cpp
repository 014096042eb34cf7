// A farm frame on the desktop: the farm's layers, five walking pigs, three foods, ten
// droppings, the food row and the menu bar, updated and drawn in a 480 x 852 window (the
// tall "hd" set; the stage's window on a 1280 x 1024 screen), beside its floor: the same
// quads drawn by a plain SDL program, each picture scaled to its size on screen once.
// Needs a display:   xvfb-run -a desktop_benchmarks   (taskset -c 0,1 for two cores)
// farmFrame argument 0: the stage's choice of renderer (the GPU where there is one);
// 1: SDL's software renderer; 2: SDL's OpenGL renderer whatever it runs on.
// Counters: median and 95th percentile of the frames in milliseconds, and the median over
// the floor's median of the same run. HOG_FRAME_SHOT=FILE.png writes the last measured
// picture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PlainFloor.h"

#include "actors/Food.h"
#include "actors/Pigs.h"
#include "actors/Unchi.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "stages/desktop/SceneRenderer.h"
#include "stages/desktop/SdlSession.h"
#include "stages/desktop/Window.h"

namespace {

const char* const kSheets[] = {"foods.plist", "parts.plist", "parts2.plist", "parts3.plist", "parts4.plist",
                               "pigs.plist",  "pigs2.plist", "pigs3.plist",  "pigs4.plist"};

std::shared_ptr<eng::Scene> buildFarm() {
  eng::FileUtils::shared().setAssetRoot(HOG_ASSETS_DIR);
  eng::FileUtils::shared().setSearchPaths({"hd"});
  eng::Director::shared().reset();
  eng::Director::shared().setContentScaleFactor(2);
  eng::Director::shared().setDesignResolutionSize(320, 568);
  for (const char* sheet : kSheets) eng::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);

  auto scene = eng::Scene::create();
  auto add = [&](const std::shared_ptr<eng::Node>& node, float x, float y, int z) {
    if (!node) return false;
    node->setPosition(x, y);
    scene->addChild(node, z);
    return true;
  };
  // The farm's full-screen layers: sky, ground, the fence behind and the fence in front.
  bool ok = add(eng::Sprite::create("bg_main.png"), 160, 284, -100) &&
            add(eng::Sprite::create("ground00.png"), 160, 284, -90) &&
            add(eng::Sprite::create("fence_00_1.png"), 160, 284, -80) &&
            add(eng::Sprite::create("fence_00_2.png"), 160, 284, 50) &&
            add(eng::Sprite::create("truck.png"), 250, 430, 60) && add(eng::Sprite::create("ptbar.png"), 250, 506, 400);
  for (int i = 0; i < 8; ++i) {
    ok = ok && add(eng::Sprite::create("ficon_0" + std::to_string(i + 1) + "_1.png"), 20.0f + 40 * i, 75, 400);
  }
  for (int i = 0; i < 4; ++i) {
    ok = ok && add(eng::Sprite::create("menu_" + std::to_string(i + 1) + "_1.png"), 50.0f + 73 * i, 540, 5);
  }
  for (int i = 0; i < 10; ++i) ok = ok && add(Unchi::create(), 30.0f + 28 * i, 70.0f + (i % 3) * 40, 1);
  for (int i = 0; i < 3; ++i) ok = ok && add(Food::create(i + 1), 80.0f + 80 * i, 200, 2);
  for (int i = 0; i < 5; ++i) {
    auto pig = Pigs::create(i + 1);
    ok = ok && add(pig, 60.0f + 50 * i, 300.0f + (i % 2) * 60, 3);
    if (!pig) break;
    pig->changePigImage(2, 1, i + 1);
    pig->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveBy::create(1.5f, {40, 10}), eng::MoveBy::create(1.5f, {-40, -10})})));
  }
  if (!ok) return nullptr;
  eng::Director::shared().runWithScene(scene);
  return scene;
}

constexpr int kWidth = 480, kHeight = 852;
double floorMedian = 0;  // of this run, once plainFloor has run

double nearestRank(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
  return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

// Runs `frame` per iteration, timing each; sets the median and 95th percentile counters.
template <typename Frame>
double timeFrames(benchmark::State& state, Frame frame) {
  std::vector<double> times;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    frame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
  }
  const double median = nearestRank(times, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = nearestRank(times, 0.95);
  return median;
}

bool haveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("needs a display (xvfb-run)");
  return false;
}

void plainFloor(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  desktop::SdlSession sdl;
  std::string error;
  if (!sdl.start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  const auto scene = renderer ? buildFarm() : nullptr;
  if (!scene) {
    state.SkipWithError("no window, or the farm's pictures are missing");
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const PlainFloor floor(renderer, *scene, desktop::Viewport({320, 568}, w, h));
    floorMedian = timeFrames(state, [&] { floor.draw(); });
    state.counters["quads"] = static_cast<double>(floor.quads());
  }
  eng::Director::shared().reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
}

void farmFrame(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const char* const drivers[] = {"", "software", "opengl"};
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, drivers[state.range(0)]);
  desktop::SdlSession sdl;
  desktop::Window window;
  std::string error;
  if (!sdl.start(error) || !window.open("farm frame", kWidth, kHeight, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  SDL_ShowWindow(window.window());
  const auto scene = buildFarm();
  if (!scene) {
    state.SkipWithError("the farm's pictures are missing; build hog_assets first");
    return;
  }
  desktop::SceneRenderer renderer(window.renderer());
  // Pictures are decoded on first sight: that frame is loading, not playing.
  renderer.draw(scene.get(), window.viewport({320, 568}));
  window.present();
  const double median = timeFrames(state, [&] {
    eng::Director::shared().mainLoop(1.0f / 60);
    renderer.draw(scene.get(), window.viewport({320, 568}));
    window.present();
  });
  if (floorMedian > 0) state.counters["x_floor"] = median / floorMedian;
  // HOG_FRAME_SHOT=file.png keeps the picture that was measured, to look at.
  if (const char* shot = std::getenv("HOG_FRAME_SHOT")) {
    renderer.draw(scene.get(), window.viewport({320, 568}));
    if (!window.savePng(shot, error)) state.SkipWithError(error.c_str());
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(window.renderer(), &info);
  state.SetLabel(info.name);
  eng::Director::shared().reset();
}

}  // namespace

// The floor first, so that each farm frame can be set against it.
BENCHMARK(plainFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(farmFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
