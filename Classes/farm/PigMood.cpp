/*
 * Maps a random number and the pig's flags to a mood change. The rules are apart from the draws,
 * so one number and one set of flags give one answer.
 */
#include "farm/PigMood.h"

PigMood::Start PigMood::startFor(int draw, const Flags& flags) {
  if (draw == 0) return Start::FallAsleep;
  if (draw >= 1 && draw <= 5) return Start::StandStill;
  // For a chosen pig 6 and 7 join 8 to 49.
  if ((draw == 6 || draw == 7) && !flags.chosenForShipment) return Start::WalkAway;
  return Start::Nothing;
}

PigMood::Start PigMood::drawStart(const Flags& flags, eng::Random48& random) {
  return startFor(random.pick(50), flags);
}

PigMood::Stop PigMood::stopFor(int draw, const Flags& flags) {
  if (draw == 0 && flags.asleep) return Stop::WakeUp;
  if (draw >= 1 && draw <= 4 && flags.standing) return Stop::WalkOn;
  return Stop::Nothing;
}

PigMood::Stop PigMood::drawStop(const Flags& flags, eng::Random48& random) { return stopFor(random.pick(100), flags); }
