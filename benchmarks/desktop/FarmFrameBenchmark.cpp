// A farm frame on the desktop: the farm's layers, five walking pigs, three foods, ten
// droppings, the food row and the menu bar, updated and drawn in a 480 x 852 window (the
// tall "hd" set).
// Needs a display:   xvfb-run -a -s "-screen 0 1280x1024x24" desktop_benchmarks
// Argument 0: SDL's default renderer; 1: its software renderer. HOG_FRAME_SHOT=FILE.png
// writes the last measured picture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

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
  bool ok = add(eng::Sprite::create("bg_main.png"), 160, 284, -100) && add(eng::Sprite::create("ground00.png"), 160, 284, -90) &&
            add(eng::Sprite::create("fence_00_1.png"), 160, 284, -80) &&
            add(eng::Sprite::create("fence_00_2.png"), 160, 284, 50) && add(eng::Sprite::create("truck.png"), 250, 430, 60) &&
            add(eng::Sprite::create("ptbar.png"), 250, 506, 400);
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
    pig->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(1.5f, {40, 10}), eng::MoveBy::create(1.5f, {-40, -10})})));
  }
  if (!ok) return nullptr;
  eng::Director::shared().runWithScene(scene);
  return scene;
}

void farmFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (xvfb-run)");
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, state.range(0) == 1 ? "software" : "");
  desktop::SdlSession sdl;
  desktop::Window window;
  std::string error;
  if (!sdl.start(error) || !window.open("farm frame", 480, 852, error)) {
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
  for (auto _ : state) {
    eng::Director::shared().mainLoop(1.0f / 60);
    renderer.draw(scene.get(), window.viewport({320, 568}));
    window.present();
  }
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

BENCHMARK(farmFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
