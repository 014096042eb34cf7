#pragma once

#include <string>

// Whether a pig out in the grazing field has been there long enough to count
// as grazed.
class Grazing {
 public:
  // One whole hour or more since it was put in the field.
  static bool hasGrazed(double secondsInField);
  // A stored field time that can be measured (the date-time text, not empty).
  static bool hasFieldTime(const std::string& placeIn) { return placeIn.size() >= 10; }
};
