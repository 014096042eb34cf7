/*
 * Builds a two-frame animation, stores it in the shared cache under a name and repeats it
 * endlessly on the given sprite.
 */
#include "actors/LoopingSprite.h"

#include "engine/action/Animate.h"
#include "engine/action/CompositeActions.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/AnimationCache.h"

bool LoopingSprite::start(eng::Sprite& sprite, const std::string& name, const std::string& firstFrame,
                          const std::string& secondFrame, float delay) {
  auto animation = eng::Animation::create(delay, 1);
  // Both frames are looked up before anything is cached or run, so a missing one leaves cache and
  // sprite untouched.
  if (!animation->addSpriteFrameWithName(firstFrame) || !animation->addSpriteFrameWithName(secondFrame)) return false;
  eng::AnimationCache::shared().addAnimation(animation, name);
  auto animate = eng::Animate::create(animation);
  if (!animate) return false;
  sprite.runAction(eng::RepeatForever::create(animate));
  return true;
}
