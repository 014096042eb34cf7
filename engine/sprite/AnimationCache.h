#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/sprite/Animation.h"

namespace eng {

// Named animations for the life of the process.
class AnimationCache {
 public:
  static AnimationCache& shared();
  // Registers or replaces.
  void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& name);
  std::shared_ptr<Animation> getAnimation(const std::string& name) const;
  void removeAnimation(const std::string& name) { animations_.erase(name); }
  void removeAll() { animations_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<Animation>> animations_;
};

}  // namespace eng
