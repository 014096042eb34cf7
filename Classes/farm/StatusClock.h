#pragma once

#include <string>

// The running clock of the status popup: how long the pig has been on the farm,
// as hours, minutes and seconds with the language's unit words; 0 until the
// arrival time is reached.
class StatusClock {
 public:
  static std::string text(double secondsSinceArrival, bool japanese);
};
