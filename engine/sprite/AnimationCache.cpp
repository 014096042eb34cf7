/*
 * Keeps one process-wide map from name to shared animation; adding a null leaves an existing entry
 * in place, and an unknown name gives nullptr.
 */
#include "engine/sprite/AnimationCache.h"

namespace eng {

AnimationCache& AnimationCache::shared() {
  static AnimationCache instance;
  return instance;
}

void AnimationCache::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& name) {
  if (animation) animations_[name] = animation;
}

std::shared_ptr<Animation> AnimationCache::getAnimation(const std::string& name) const {
  const auto found = animations_.find(name);
  return found == animations_.end() ? nullptr : found->second;
}

}  // namespace eng
