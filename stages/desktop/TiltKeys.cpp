#include "stages/desktop/TiltKeys.h"

#include <cmath>
#include <numbers>

namespace desktop {

bool TiltKeys::set(SDL_Keycode key, bool held) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a: left_ = held; return true;
    case SDLK_RIGHT:
    case SDLK_d: right_ = held; return true;
    case SDLK_UP:
    case SDLK_w: up_ = held; return true;
    case SDLK_DOWN:
    case SDLK_s: down_ = held; return true;
    default: return false;
  }
}

eng::Acceleration TiltKeys::current() const {
  constexpr double kRadians = std::numbers::pi / 180;
  // Pitch: back from upright (the screen turns up, z falls); Up brings the top forward.
  const double pitch = (kRestPitch + ((down_ ? kPitch : 0) - (up_ ? kPitch : 0))) * kRadians;
  // Turn about the screen's normal: gravity swings toward the lower side.
  const double turn = ((right_ ? kTurn : 0) - (left_ ? kTurn : 0)) * kRadians;
  eng::Acceleration a;
  a.x = std::sin(turn) * std::cos(pitch);
  a.y = -std::cos(turn) * std::cos(pitch);
  a.z = -std::sin(pitch);
  return a;
}

}  // namespace desktop
