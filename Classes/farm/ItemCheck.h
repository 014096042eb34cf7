#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Random48.h"
#include "store/ItemRow.h"

// How bought items wear out: the floorings end a week after purchase, and from
// the third day the air conditioner and the poop robot break with one chance in
// nine per check. The first item found ends a check.
class ItemCheck {
 public:
  static constexpr double kFlooringLifeSeconds = 604800.0;  // 7 days
  static constexpr double kWearFromSeconds = 259200.0;      // 3 days
  static constexpr int kBreakChances = 9;

  enum class Outcome { None, SawdustExpired, StrawExpired, AirConditionerBroken, RobotBroken };
  struct Found {
    Outcome outcome = Outcome::None;
    int itemNo = 0;     // whose rows go
    int errorCode = 0;  // the farm's error popup to show
    bool any() const { return outcome != Outcome::None; }
  };

  // Seconds from a purchase date-time text to now.
  using AgeOf = std::function<double(const std::string& useDate)>;

  // `rows` in ascending no. A machine's break draw is taken only for a machine
  // in use and old enough.
  static Found find(const std::vector<ItemRow>& rows, const AgeOf& ageOf, eng::Random48& random);
  // The check on the stored items against the device clock. The rows of the item
  // found are deleted here, before its message shows, so it cannot repeat.
  static Found run(eng::Random48& random);

 private:
  static Found expired(const ItemRow& row, double age);
  static Found broken(const ItemRow& row, double age, eng::Random48& random);
};
