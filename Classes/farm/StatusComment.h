#pragma once

#include "engine/base/Random48.h"

// The farmer's one-line remark on the status popup: a fixed table of sixteen
// lines and the rules that pick one for a pig.
class StatusComment {
 public:
  static constexpr int kCount = 16;

  // What the rules look at.
  struct Pig {
    int look = 0;
    int rare = 0;
    bool vaccinated = false;
    bool grazed = false;
    double secondsSinceArrival = 0;
    int lifeSpanHours = 0;
    int scaledAgePercent = 0;  // over 100: grown
    double fullness = 1.0;
    int droppings = 0;  // lying on the farm
  };

  // Index into the table; every draw comes from `random`, fresh each time.
  static int pick(const Pig& pig, eng::Random48& random);
  // The line of `index` (0 to 15) in the language; "" outside the table.
  static const char* text(int index, bool japanese);

 private:
  static int firstStagePiglet(const Pig& pig, eng::Random48& random);
  static int growing(const Pig& pig, eng::Random48& random);
};
