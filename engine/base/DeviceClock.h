#pragma once

#include <ctime>

namespace eng {

// The one place the device's wall clock is read. The headless stage runs it on
// virtual time that only moves with frames (and "away" jumps); the desktop stage
// runs it on real time, optionally shifted to a chosen start.
class DeviceClock {
 public:
  // Seconds since the epoch, with fractions.
  static double now();
  // Whole seconds since the epoch.
  static std::time_t nowWhole();

  static void useRealTime(double offsetSeconds = 0.0);
  static void useVirtualTime(double startEpochSeconds);
  static bool isVirtual();
  // Moves virtual time forward; ignored on real time.
  static void advance(double seconds);
};

}  // namespace eng
