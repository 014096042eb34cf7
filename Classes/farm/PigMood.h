#pragma once

#include "engine/base/Random48.h"

// The random moods of a pig, drawn every behaviour tick.
class PigMood {
 public:
  enum class Start { Nothing, FallAsleep, StandStill, WalkAway };
  enum class Stop { Nothing, WakeUp, WalkOn };

  // The pig flags the moods look at (the pig actor keeps them).
  struct Flags {
    bool asleep = false;
    bool standing = false;
    bool walkingAway = false;
    bool chosenForShipment = false;
    bool eating = false;
    // Busy pigs end the tick's mood visit and take no random step.
    bool busy() const { return walkingAway || asleep || standing || eating; }
    bool free() const { return !busy() && !chosenForShipment; }
  };

  // r = int(u * 50): 0 sleep, 1..5 stand, 6..7 walk away (not when chosen).
  static Start startFor(int draw, const Flags& flags);
  static Start drawStart(const Flags& flags, eng::Random48& random);
  // r = int(u * 100): 0 wakes a sleeper, 1..4 sets a standing pig walking.
  static Stop stopFor(int draw, const Flags& flags);
  static Stop drawStop(const Flags& flags, eng::Random48& random);
};
