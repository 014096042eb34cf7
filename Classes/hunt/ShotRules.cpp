/*
 * Decides what a dart hits and counts down the time and shots of a hunt; the two parts share no
 * state.
 */
#include "hunt/ShotRules.h"

ShotResult ShotRules::resolve(const eng::Vec2& aim, const std::vector<eng::Rect>& obstacles,
                              const std::vector<eng::Rect>& piglets) {
  ShotResult result;
  for (const auto& box : obstacles) result.blocked = result.blocked || box.containsPoint(aim);
  if (result.blocked) return result;
  for (size_t i = 0; i < piglets.size(); ++i) {
    if (piglets[i].containsPoint(aim)) {
      result.hit = static_cast<int>(i) + 1;
      break;
    }
  }
  return result;
}

ShotClock::Tick ShotClock::tick(bool paused, bool locked) {
  if (paused) return Tick::Nothing;
  time_ -= kTick;
  // The time has already dropped here, so a locked tick still uses it up.
  if (locked) return Tick::Nothing;
  if (time_ <= 0) return Tick::TimeOver;
  // The running sum drifts off whole numbers in double; in single precision it lands.
  const float shown = static_cast<float>(time_);
  if (shown == 3.0f || shown == 2.0f || shown == 1.0f) return Tick::Beep;
  return Tick::Nothing;
}

bool ShotClock::nextShot() {
  // Read before the decrement: starting from 2, the calls return true, true, then false with the
  // count at -1.
  const bool more = shotsLeft_ > 0;
  --shotsLeft_;
  time_ = kShotSeconds;
  return more;
}
