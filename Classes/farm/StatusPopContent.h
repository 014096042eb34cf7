#pragma once

#include <string>
#include <vector>

#include "engine/base/Random48.h"
#include "farm/FarmPig.h"

// Everything the status popup shows about one pig, worked out from the pig and
// the farm without any drawing, so it can be checked on its own.
struct StatusPopContent {
  int look = 0;
  std::string arrival;  // the clock counts from here
  std::string clock;    // as it reads at opening
  int shownWeight = 0;
  std::string arrivalComment;  // already broken into lines
  double fullness = 0;
  int meterPicture = 1;  // "graph_%d.png"
  bool eatsAnything = false;
  std::vector<int> favourites;  // "food_%02d.png" numbers, 0 not yet found
  bool grazed = false;
  int rare = 0;
  bool vaccinated = false;
  int commentIndex = 0;
  std::string comment;
  bool japanese = false;

  // The farm around the pig at the moment the popup opens.
  struct Farm {
    double fullness = 1.0;
    int scaledAgePercent = 0;
    int droppings = 0;
    bool japanese = false;
  };
  static StatusPopContent of(const FarmPig& pig, const Farm& farm, eng::Random48& random);
};
