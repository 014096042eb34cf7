#pragma once

#include <memory>

#include "engine/sprite/Sprite.h"

// A dropping on the farm, wobbling between its two frames for ever.
class Unchi : public eng::Sprite {
 public:
  // nullptr when a frame is missing.
  static std::shared_ptr<Unchi> create();
};
