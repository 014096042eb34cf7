/*
 * Splits elapsed seconds into hours, minutes and seconds: 90061 becomes 25, 1 and 1, while an
 * infinite or undefined time gives 0 for each.
 */
#include "farm/WholeHours.h"

#include <cmath>

namespace {
constexpr long long kHourSeconds = 3600;
constexpr long long kWrapHours = 3600;

long long truncated(double seconds) { return static_cast<long long>(seconds); }

long long floorDiv(long long value, long long by) {
  const long long q = value / by;
  // Integer division rounds towards zero, so -1 second would count as hour 0; the correction makes
  // it -1.
  return (value % by != 0 && value < 0) ? q - 1 : q;
}
}  // namespace

int WholeHours::of(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  return static_cast<int>(floorDiv(truncated(seconds), kHourSeconds) % kWrapHours);
}

int WholeHours::minutesPart(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  return static_cast<int>(truncated(seconds) / 60 % 60);
}

int WholeHours::secondsPart(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  return static_cast<int>(truncated(seconds) % 60);
}
