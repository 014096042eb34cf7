/*
 * Builds shared animations from a frame list, a time per frame and a loop count. Frames come
 * ready-made or are looked up by name in the shared SpriteFrameCache, so a sheet must be loaded
 * before its frames can be added by name.
 */
#include "engine/sprite/Animation.h"

#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

std::shared_ptr<Animation> Animation::create(float delayPerUnit, unsigned loops) {
  auto animation = std::make_shared<Animation>();
  animation->delayPerUnit_ = delayPerUnit;
  animation->loops_ = loops;
  return animation;
}

std::shared_ptr<Animation> Animation::createWithSpriteFrames(std::vector<std::shared_ptr<SpriteFrame>> frames,
                                                             float delayPerUnit, unsigned loops) {
  auto animation = create(delayPerUnit, loops);
  // Null entries are dropped, which also shortens getDuration(): 4 entries with one null at 0.1 s,
  // played once, last 0.3 s.
  std::erase(frames, nullptr);
  animation->frames_ = std::move(frames);
  return animation;
}

bool Animation::addSpriteFrameWithName(const std::string& frameName) {
  auto frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
  if (!frame) return false;
  frames_.push_back(std::move(frame));
  return true;
}

}  // namespace eng
