#include "stages/desktop/TiltKeys.h"

#include <cmath>

namespace desktop {

bool TiltKeys::set(SDL_Keycode key, bool held) {
  switch (key) {
    case SDLK_LEFT: case SDLK_a: left_ = held; return true;
    case SDLK_RIGHT: case SDLK_d: right_ = held; return true;
    case SDLK_UP: case SDLK_w: up_ = held; return true;
    case SDLK_DOWN: case SDLK_s: down_ = held; return true;
    default: return false;
  }
}

eng::Acceleration TiltKeys::current() const {
  eng::Acceleration a;
  a.x = (right_ ? kTilt : 0) - (left_ ? kTilt : 0);
  a.y = (up_ ? kTilt : 0) - (down_ ? kTilt : 0);
  // Gravity keeps its length of 1 g whatever the lean.
  a.z = -std::sqrt(std::max(0.0, 1.0 - a.x * a.x - a.y * a.y));
  return a;
}

}  // namespace desktop
