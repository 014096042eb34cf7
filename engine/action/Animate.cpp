/*
 * Shows an animation on a sprite by turning progress from 0 to 1 into a frame index across all
 * loops. A start records the sprite's current frame, update() changes the picture, and stop() can
 * put the recorded one back.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/Sprite.h"

namespace eng {

std::shared_ptr<Animate> Animate::create(const std::shared_ptr<Animation>& animation) {
  if (!animation || animation->getFrames().empty()) return nullptr;
  return std::make_shared<Animate>(animation);
}

std::shared_ptr<Animate> Animate::createWithName(const std::string& animationName) {
  return create(AnimationCache::shared().getAnimation(animationName));
}

Animate::Animate(const std::shared_ptr<Animation>& animation)
    : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  const auto* sprite = dynamic_cast<Sprite*>(target);
  originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
  // No frame has index -1, so the first update sets one.
  lastIndex_ = -1;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  // Two frames with two loops give 4 units: t = 0.5 is unit 2, index 0. At t = 1 the cap holds
  // unit 3, index 1, instead of wrapping to the first frame.
  const long units = static_cast<long>(frames.size() * std::max(1u, animation_->getLoops()));
  // A frame change due exactly on a frame boundary shows in that frame, not one later.
  const long unit = std::min(units - 1, static_cast<long>(std::floor(t * static_cast<float>(units) + 1e-4f)));
  const int index = static_cast<int>(unit % static_cast<long>(frames.size()));
  if (index == lastIndex_) return;
  lastIndex_ = index;
  sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

void Animate::stop() {
  if (animation_->getRestoreOriginalFrame() && originalFrame_) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(originalFrame_);
  }
  // This clears target_, so the frame has to be restored before it.
  ActionInterval::stop();
}

std::shared_ptr<Action> Animate::clone() const {
  auto copy = std::make_shared<Animate>(animation_);
  copy->setTag(tag_);
  return copy;
}

}  // namespace eng
