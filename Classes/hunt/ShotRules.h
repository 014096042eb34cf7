#pragma once

#include <vector>

#include "engine/base/Geometry.h"

// Where a dart lands: trees and the fence stop it; otherwise the lowest-numbered
// piglet under the aim point is hit and every other piglet flees.
struct ShotResult {
  bool blocked = false;  // the dart hit an obstacle
  int hit = 0;           // piglet number 1 to 5, 0 for none
};

class ShotRules {
 public:
  // `piglets[i]` is the box of piglet i + 1.
  static ShotResult resolve(const eng::Vec2& aim, const std::vector<eng::Rect>& obstacles,
                            const std::vector<eng::Rect>& piglets);
};

// The shots and the ten seconds of each: three shots, the timer ticking every 0.1 s.
class ShotClock {
 public:
  static constexpr double kShotSeconds = 10.0;
  static constexpr double kTick = 0.1;
  static constexpr int kExtraShots = 2;

  enum class Tick { Nothing, Beep, TimeOver };

  // One 0.1 s tick. Paused (the tutorial) stops the time; locked (a shot being
  // resolved) lets it fall but decides nothing.
  Tick tick(bool paused, bool locked);
  // Starts the next shot; false when there was none left (the hunt ends).
  bool nextShot();

  // A resumed practice run starts with the shots it had left.
  void resumeWith(int shotsLeft) { shotsLeft_ = shotsLeft; }

  double timeLeft() const { return time_; }
  int shotsLeft() const { return shotsLeft_; }
  // The last three seconds are shown in red.
  bool warning() const { return time_ <= 3; }

 private:
  double time_ = kShotSeconds;
  int shotsLeft_ = kExtraShots;
};
