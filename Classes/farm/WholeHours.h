#pragma once

// Whole hours of an elapsed time, the unit most pig rules count in.
class WholeHours {
 public:
  // floor(int(seconds) / 3600) modulo 3600: a pig left 150 days or more counts
  // from 0 again. A negative time (a clock set back) stays negative.
  static int of(double seconds);
  // int(seconds) / 60 modulo 60.
  static int minutesPart(double seconds);
  // int(seconds) modulo 60.
  static int secondsPart(double seconds);
};
