#pragma once

#include "farm/PigMood.h"

// What the farm scene does with the pigs' sprites when the behaviour tick
// decides a mood. PigHerd makes the decisions and the draws, in order; the scene
// implements this to animate, and keeps the flags on its pig sprites
// (asleep = isSleep, standing = isStop, walkingAway = isAway,
// chosenForShipment = isBye, eating = isEat).
class PigMoodActions {
 public:
  virtual ~PigMoodActions() = default;
  // The flags of pig `index` as they are now (1-based).
  virtual PigMood::Flags moodFlags(int index) const = 0;
  // Sleep animation, bubble 6 pulsing; sets asleep.
  virtual void fallAsleep(int index) = 0;
  // Stop animation; sets standing; may leave a dropping.
  virtual void standStill(int index) = 0;
  // Walks to a new random spot in 2 s; sets walking away until it arrives.
  virtual void walkAway(int index) = 0;
  // One random step (the pig actor's pigMove).
  virtual void takeStep(int index) = 0;
  // Walk animation, bubble removed; clears asleep.
  virtual void wakeUp(int index) = 0;
  // Walk animation; clears standing.
  virtual void walkOn(int index) = 0;
};
