#pragma once

#include <memory>

#include "engine/sprite/Sprite.h"

// A puff of smoke over a broken machine, for ever.
class Smoke : public eng::Sprite {
 public:
  // nullptr when a frame is missing.
  static std::shared_ptr<Smoke> create();
};
