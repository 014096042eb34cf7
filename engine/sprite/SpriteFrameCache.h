#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite/SpriteFrame.h"

namespace eng {

// Every frame of the loaded sprite sheets, by frame name.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& shared();

  // Loads a sheet (plist + its texture, found through FileUtils). False, with a log line,
  // when the sheet or its texture is missing or malformed; then nothing is added.
  bool addSpriteFramesWithFile(const std::string& plistName);
  void addSpriteFrame(const std::shared_ptr<SpriteFrame>& frame);
  // nullptr when no loaded sheet has the frame.
  std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  void removeSpriteFrames() {
    frames_.clear();
    loadedSheets_.clear();
  }
  size_t frameCount() const { return frames_.size(); }

 private:
  std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
  std::vector<std::string> loadedSheets_;
};

}  // namespace eng
