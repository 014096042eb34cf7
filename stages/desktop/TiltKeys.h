#pragma once

#include <SDL.h>

#include "engine/input/Touch.h"

namespace desktop {

// The arrow keys (or WASD) as a phone held upright in front of the player, its top
// leaning slightly back. Up and Down pitch it (top toward or away from the player),
// Left and Right turn it like a steering wheel; the opposite key cancels, and with no
// key held it rests in that upright posture, which the hunt takes as its level.
class TiltKeys {
 public:
  // The resting lean back from upright, and how far a held key pitches or turns the
  // device, in degrees: all the way, so a held key can beat the hunt's drift to an edge.
  static constexpr double kRestPitch = 5;
  static constexpr double kPitch = 85;
  static constexpr double kTurn = 90;

  // True when the key is a tilt key (its press or release changes the tilt).
  bool press(SDL_Keycode key) { return set(key, true); }
  bool release(SDL_Keycode key) { return set(key, false); }
  void releaseAll() { left_ = right_ = up_ = down_ = false; }
  // Gravity in the device's axes (x to the right, y to the top of the screen, z out of
  // it), 1 g long: at rest (0, -0.996, -0.087).
  eng::Acceleration current() const;

 private:
  bool set(SDL_Keycode key, bool held);
  bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace desktop
