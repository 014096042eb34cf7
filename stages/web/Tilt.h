#pragma once

#include "engine/input/Touch.h"

namespace web {

// How the device leans: from the motion sensors' orientation (degrees, as the browser's
// deviceorientation event gives them) or, on a computer, from the arrow keys held.
class Tilt {
 public:
  // A held arrow key leans the device that far (in g) that way, as on the desktop stage.
  static constexpr double kKeyTilt = 0.5;
  enum Key { Left = 1, Right = 2, Up = 4, Down = 8 };

  // beta: front edge up (+) or down, gamma: right edge down (+) or up; both in degrees.
  static eng::Acceleration fromOrientation(double beta, double gamma);
  // Keys: an or-ed set of Key.
  static eng::Acceleration fromKeys(int keys);
};

}  // namespace web
