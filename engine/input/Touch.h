#pragma once

#include "engine/base/Geometry.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The single touch, in design coordinates.
struct Touch {
  Vec2 location;       // where the finger is now
  Vec2 startLocation;  // where it went down
  Vec2 previousLocation;
  const Vec2& getLocation() const { return location; }
  const Vec2& getStartLocation() const { return startLocation; }
  const Vec2& getPreviousLocation() const { return previousLocation; }
};

// One accelerometer sample, in g; x to the right, y to the top of the screen, z out of it.
struct Acceleration {
  double x = 0;
  double y = 0;
  double z = 0;
  double timestamp = 0;  // device clock seconds
};

}  // namespace eng
