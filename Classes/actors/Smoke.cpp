/*
 * Creates a smoke sprite on its first frame and lets LoopingSprite alternate its two frames.
 */
#include "actors/Smoke.h"

#include "actors/LoopingSprite.h"

std::shared_ptr<Smoke> Smoke::create() {
  auto smoke = std::make_shared<Smoke>();
  if (!smoke->initWithSpriteFrameName("smoke_1.png")) return nullptr;
  if (!LoopingSprite::start(*smoke, "smoke_move", "smoke_1.png", "smoke_2.png", 0.8f)) return nullptr;
  return smoke;
}
