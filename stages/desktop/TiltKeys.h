#pragma once

#include <SDL.h>

#include "engine/input/Touch.h"

namespace desktop {

// The arrow keys (or WASD) as a tilted device: a held key leans the device that way, the
// opposite key cancels it, and with no key held the device lies level, face up.
class TiltKeys {
 public:
  // How far a held key tilts, in g (about 30 degrees).
  static constexpr double kTilt = 0.5;

  // True when the key is a tilt key (its press or release changes the tilt).
  bool press(SDL_Keycode key) { return set(key, true); }
  bool release(SDL_Keycode key) { return set(key, false); }
  void releaseAll() { left_ = right_ = up_ = down_ = false; }
  // x to the right, y to the top of the screen, z out of it: level is (0, 0, -1).
  eng::Acceleration current() const;

 private:
  bool set(SDL_Keycode key, bool held);
  bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace desktop
