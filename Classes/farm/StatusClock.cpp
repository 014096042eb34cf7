#include "farm/StatusClock.h"

#include <cstdio>

#include "farm/WholeHours.h"

std::string StatusClock::text(double secondsSinceArrival, bool japanese) {
  // A device clock set back puts the arrival ahead; the pig has not been here yet.
  if (secondsSinceArrival < 0) secondsSinceArrival = 0;
  char line[96];
  std::snprintf(line, sizeof line, "%d%s%02d%s%02d%s", WholeHours::of(secondsSinceArrival), japanese ? "時間" : "h",
                WholeHours::minutesPart(secondsSinceArrival), japanese ? "分" : "m",
                WholeHours::secondsPart(secondsSinceArrival), japanese ? "秒" : "s");
  return line;
}
