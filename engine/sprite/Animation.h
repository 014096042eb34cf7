#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite/SpriteFrame.h"

namespace eng {

// A sequence of frames with one time per frame, played `loops` times by Animate.
class Animation {
 public:
  static std::shared_ptr<Animation> create(float delayPerUnit = 0.1f, unsigned loops = 1);
  static std::shared_ptr<Animation> createWithSpriteFrames(std::vector<std::shared_ptr<SpriteFrame>> frames,
                                                           float delayPerUnit, unsigned loops = 1);

  // False (and nothing added) when no loaded sheet has the frame.
  bool addSpriteFrameWithName(const std::string& frameName);
  void addSpriteFrame(const std::shared_ptr<SpriteFrame>& frame) { frames_.push_back(frame); }
  const std::vector<std::shared_ptr<SpriteFrame>>& getFrames() const { return frames_; }
  void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  // Go back to the frame shown before, when the animation ends.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size() * loops_); }

 private:
  std::vector<std::shared_ptr<SpriteFrame>> frames_;
  float delayPerUnit_ = 0.1f;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace eng
