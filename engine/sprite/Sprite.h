#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

// A picture: a frame of a sprite sheet or a standalone image file. Anchor (0.5, 0.5);
// content size = the frame's pixel size / the content scale factor.
class Sprite : public Node {
 public:
  // nullptr when no loaded sheet has the frame.
  static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
  // A standalone picture; when no such file exists but a loaded frame has that name, the frame.
  // nullptr when neither exists.
  static std::shared_ptr<Sprite> create(const std::string& fileName);
  static std::shared_ptr<Sprite> createWithSpriteFrame(const std::shared_ptr<SpriteFrame>& frame);

  Sprite();
  const char* kind() const override { return "sprite"; }

  // For subclasses' create(): false when the frame / file is missing.
  bool initWithSpriteFrameName(const std::string& frameName);
  bool initWithFile(const std::string& fileName);
  void initWithSpriteFrame(const std::shared_ptr<SpriteFrame>& frame);

  // Shows another frame (by frame name, else as a file); false and unchanged when missing.
  bool setSpriteFrame(const std::string& frameName);
  void setSpriteFrame(const std::shared_ptr<SpriteFrame>& frame);
  const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
  // The frame name or file name the sprite shows.
  const std::string& getSpriteFrameName() const;

 private:
  std::shared_ptr<SpriteFrame> frame_;
};

}  // namespace eng
