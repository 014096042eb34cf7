#pragma once

#include <cstdint>

namespace eng {

// The POSIX 48-bit linear congruential generator (the lrand48 family), kept
// in-process so a recorded seed reproduces a run on every platform.
class Random48 {
 public:
  // Like srand48: the seed's low 32 bits become the high bits of the state.
  void seed(long value);
  // Like lrand48: a value in [0, 2^31).
  long next();
  // A uniform fraction in [0, 1), in single precision: next() * 2^-31.
  float uniform();
  // The whole part of uniform() * n.
  int pick(int n);

  // The generator the whole game shares.
  static Random48& shared();
  // What every scene and every new pig actor does when created: reseed from
  // the device clock in whole seconds and discard one value.
  static void reseedFromClock();

 private:
  uint64_t state_ = 0x1234ABCD330EULL;
};

}  // namespace eng
