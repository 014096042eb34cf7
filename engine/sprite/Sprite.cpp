/*
 * Gives a node its picture. The create functions build a sprite and run the matching init
 * function, and each of these ends in setSpriteFrame() with a frame pointer, the one place that
 * stores the frame and sets the content size. Names are resolved through the shared texture and
 * frame caches, but in different orders: create() tries a file first, setSpriteFrame() a loaded
 * frame first.
 */
#include "engine/sprite/Sprite.h"

#include "engine/sprite/SpriteFrameCache.h"
#include "engine/sprite/TextureCache.h"

namespace eng {
namespace {

// Wraps a whole picture as a frame named after the file. Each call makes a new frame object, while
// the texture behind it comes from the cache.
std::shared_ptr<SpriteFrame> frameOfFile(const std::string& fileName) {
  const auto texture = TextureCache::shared().addImage(fileName);
  if (!texture) return nullptr;
  return std::make_shared<SpriteFrame>(
      fileName, texture,
      Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
}

// A file first, then a loaded frame of that name.
std::shared_ptr<SpriteFrame> fileOrFrame(const std::string& name) {
  if (auto frame = frameOfFile(name)) return frame;
  return SpriteFrameCache::shared().getSpriteFrameByName(name);
}

// Runs init on a new sprite and hands the sprite out only when init returns true; on failure the
// caller gets nullptr and the sprite is destroyed.
template <typename Init>
std::shared_ptr<Sprite> make(Init init) {
  auto sprite = std::make_shared<Sprite>();
  return init(*sprite) ? sprite : nullptr;
}

// getSpriteFrameName() returns a reference, so the empty name needs an object that outlives the
// call.
const std::string kNoFrame;

}  // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return make([&](Sprite& s) { return s.initWithSpriteFrameName(frameName); });
}

std::shared_ptr<Sprite> Sprite::create(const std::string& fileName) {
  return make([&](Sprite& s) { return s.initWithFile(fileName); });
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const std::shared_ptr<SpriteFrame>& frame) {
  if (!frame) return nullptr;
  return make([&](Sprite& s) {
    s.initWithSpriteFrame(frame);
    return true;
  });
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  const auto frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
  if (!frame) return false;
  initWithSpriteFrame(frame);
  return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
  const auto frame = fileOrFrame(fileName);
  if (!frame) return false;
  initWithSpriteFrame(frame);
  return true;
}

void Sprite::initWithSpriteFrame(const std::shared_ptr<SpriteFrame>& frame) { setSpriteFrame(frame); }

bool Sprite::setSpriteFrame(const std::string& frameName) {
  auto frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
  // The file is only a fallback here, so a loaded frame wins over a picture file of the same name.
  if (!frame) frame = frameOfFile(frameName);
  if (!frame) return false;
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(const std::shared_ptr<SpriteFrame>& frame) {
  // A null frame leaves the current picture and size as they are.
  if (!frame) return;
  frame_ = frame;
  // The size uses the content scale at this moment, so the scale should be set before frames are
  // shown.
  setContentSize(frame->getDesignSize());
}

const std::string& Sprite::getSpriteFrameName() const { return frame_ ? frame_->getName() : kNoFrame; }

}  // namespace eng
