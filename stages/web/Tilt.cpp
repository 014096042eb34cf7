#include "stages/web/Tilt.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {
constexpr double kDegree = 3.14159265358979323846 / 180;
}

// Gravity in the device's axes (x right, y up the screen, z out of it): lying flat it is
// (0, 0, -1); standing upright, facing the player, (0, -1, 0).
eng::Acceleration Tilt::fromOrientation(double beta, double gamma) {
  const double b = std::clamp(beta, -180.0, 180.0) * kDegree;
  const double g = std::clamp(gamma, -90.0, 90.0) * kDegree;
  eng::Acceleration a;
  a.x = std::sin(g) * std::cos(b);
  a.y = -std::sin(b);
  a.z = -std::cos(b) * std::cos(g);
  return a;
}

eng::Acceleration Tilt::fromKeys(int keys) {
  eng::Acceleration a;
  a.x = ((keys & Right) ? kKeyTilt : 0) - ((keys & Left) ? kKeyTilt : 0);
  a.y = ((keys & Up) ? kKeyTilt : 0) - ((keys & Down) ? kKeyTilt : 0);
  // Gravity keeps its length of 1 g whatever the lean.
  a.z = -std::sqrt(std::max(0.0, 1.0 - a.x * a.x - a.y * a.y));
  return a;
}

}  // namespace web
