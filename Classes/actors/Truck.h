#pragma once

#include <memory>

#include "engine/sprite/Sprite.h"

// The shipping truck.
class Truck : public eng::Sprite {
 public:
  // nullptr when "truck.png" is missing.
  static std::shared_ptr<Truck> create();
};
