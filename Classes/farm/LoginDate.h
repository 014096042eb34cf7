#pragma once

#include <string>

// The farm's login date rule, run each time the farm is built: on the same day
// the stored "login_time" simply moves to now; on a later day the login bonus is
// due ("login_bool") as well; on an earlier day the clock was set back and
// nothing is stored, so no bonus can be had by moving the clock.
class LoginDate {
 public:
  enum class Day { Same, Later, Earlier };

  // Compares the dates (first ten characters) of two date-time texts.
  static Day compare(const std::string& now, const std::string& stored);
  // Applies the rule to the settings store and flushes; returns the day found.
  static Day apply(const std::string& now);

 private:
  static long dateNumber(const std::string& text);
};
