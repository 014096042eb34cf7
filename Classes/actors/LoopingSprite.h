#pragma once

#include <memory>
#include <string>

#include "engine/sprite/Sprite.h"

// Builds the two-frame endless animations of the small farm actors: registers
// `name` in the shared cache and runs it on the sprite.
class LoopingSprite {
 public:
  // False (and nothing run) when a frame is missing.
  static bool start(eng::Sprite& sprite, const std::string& name, const std::string& firstFrame,
                    const std::string& secondFrame, float delay);
};
