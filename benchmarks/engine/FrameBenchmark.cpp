// One frame of a busy scene: 500 sprites, 200 of them running actions (walk loops and
// frame animations), plus the per-frame updates a farm has.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/action/ActionManager.h"

namespace {

// Two 32 x 32 frames lie side by side in one 64 x 32 texture. They are also put in the shared
// cache, because busyScene creates its sprites by frame name.
std::shared_ptr<eng::Animation> walkAnimation() {
  auto texture = std::make_shared<eng::Texture>("bench.png", 64, 32);
  auto a = std::make_shared<eng::SpriteFrame>("bench_1.png", texture, eng::Rect(0, 0, 32, 32));
  auto b = std::make_shared<eng::SpriteFrame>("bench_2.png", texture, eng::Rect(32, 0, 32, 32));
  eng::SpriteFrameCache::shared().addSpriteFrame(a);
  eng::SpriteFrameCache::shared().addSpriteFrame(b);
  return eng::Animation::createWithSpriteFrames({a, b}, 0.2f);
}

class Walker : public eng::Sprite {
 public:
  void update(float dt) override { setPositionY(getPositionY() + dt); }
};

std::shared_ptr<eng::Scene> busyScene(int sprites, int animated) {
  auto scene = eng::Scene::create();
  // Must run before the loop, which looks up "bench_1.png" in the cache; the one animation is
  // shared by the animated sprites.
  const auto walk = walkAnimation();
  for (int i = 0; i < sprites; ++i) {
    auto sprite = std::make_shared<Walker>();
    sprite->initWithSpriteFrameName("bench_1.png");
    // Twenty sprites to a row: number 45 is in column 5 of row 2, at (80, 38).
    sprite->setPosition(static_cast<float>(i % 20) * 16, static_cast<float>(i / 20) * 19);
    scene->addChild(sprite, i % 6, 100 + i);
    // With 500 and 200, sprites 0 to 99 play frames, 100 to 199 run the move loop and the rest
    // have no action.
    if (i < animated / 2) {
      sprite->runAction(eng::RepeatForever::create(eng::Animate::create(walk)));
    } else if (i < animated) {
      // The two moves cancel out, so the sprites do not drift however many iterations run.
      sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
          {eng::MoveBy::create(0.5f, {3, 0}), eng::DelayTime::create(0.1f), eng::MoveBy::create(0.5f, {-3, 0})})));
    }
    // Of 500 sprites, five (0, 100, 200, 300 and 400) also get Walker's update.
    if (i % 100 == 0) sprite->scheduleUpdate();
  }
  return scene;
}

void BM_MainLoopFrame(benchmark::State& state) {
  eng::Director& director = eng::Director::shared();
  director.reset();
  // The scene is built ahead of the timed loop, so its cost stays out of the measurement.
  director.runWithScene(busyScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  for (auto _ : state) director.mainLoop(1.0f / 60.0f);
  state.counters["actions"] = static_cast<double>(director.getActionManager().totalCount());
  director.reset();
}
BENCHMARK(BM_MainLoopFrame)->Args({500, 200})->Unit(benchmark::kMicrosecond);

}  // namespace
