#pragma once

#include <memory>
#include <string>

#include "engine/action/Action.h"
#include "engine/sprite/Animation.h"

namespace eng {

// Plays an animation on a Sprite: frame i shows from i * delay to (i + 1) * delay.
class Animate : public ActionInterval {
 public:
  // nullptr for a missing or empty animation.
  static std::shared_ptr<Animate> create(const std::shared_ptr<Animation>& animation);
  // From the shared animation cache; nullptr when not registered.
  static std::shared_ptr<Animate> createWithName(const std::string& animationName);
  explicit Animate(const std::shared_ptr<Animation>& animation);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  std::shared_ptr<Action> clone() const override;
  const std::shared_ptr<Animation>& getAnimation() const { return animation_; }

 private:
  std::shared_ptr<Animation> animation_;
  std::shared_ptr<SpriteFrame> originalFrame_;
  int lastIndex_ = -1;
};

}  // namespace eng
