/*
 * Creates a dropping sprite and has LoopingSprite swap its two pictures every half second.
 */
#include "actors/Unchi.h"

#include "actors/LoopingSprite.h"

std::shared_ptr<Unchi> Unchi::create() {
  auto unchi = std::make_shared<Unchi>();
  if (!unchi->initWithSpriteFrameName("unchi_1_1.png")) return nullptr;
  if (!LoopingSprite::start(*unchi, "unchi_move", "unchi_1_1.png", "unchi_1_2.png", 0.5f)) return nullptr;
  return unchi;
}
