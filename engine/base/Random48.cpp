/*
 * Steps a 48-bit state and derives integers, fractions and picks from it, so the same seed and the
 * same order of calls repeat the same values.
 */
#include "engine/base/Random48.h"

#include "engine/base/DeviceClock.h"

namespace eng {
namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void Random48::seed(long value) {
  state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(value)) << 16) | 0x330EULL) & kMask;
}

long Random48::next() {
  state_ = (kMultiplier * state_ + kIncrement) & kMask;
  // Returns the upper 31 of the 48 bits.
  return static_cast<long>(state_ >> 17);
}

float Random48::uniform() { return static_cast<float>(next()) * (1.0f / 2147483648.0f); }

int Random48::pick(int n) {
  // In single precision the largest draws round up to exactly 1.0; keep the pick in range.
  const int whole = static_cast<int>(uniform() * static_cast<float>(n));
  // With n = 6, a draw of 2147483647 becomes 1.0 and whole is 6, so 5 is returned. n must be at
  // least 1, as 0 would give -1.
  return whole >= n ? n - 1 : whole;
}

Random48& Random48::shared() {
  static Random48 instance;
  return instance;
}

void Random48::reseedFromClock() {
  Random48& r = shared();
  // Two calls within the same second restart the same sequence.
  r.seed(static_cast<long>(DeviceClock::nowWhole()));
  r.next();
}

}  // namespace eng
