#pragma once

#include <string>

#include "store/BreedRow.h"

// The farm's in-memory view of one living pig of the shown place. `index` is its
// 1-based place in the list (ascending no), also the tag of its sprite.
struct FarmPig {
  int index = 0;
  int no = 0;
  int bType = 0;
  BreedRow breed;  // empty when the breed row is missing
  int nType = 0;   // the look the sprite shows
  std::string arrival;
  int weight = 0;
  std::string food;  // blank-separated kinds eaten, oldest first
  int isExer = 0;    // 1 once grazed
  int status = 0;    // 1 once vaccinated
  std::string lastEat;
  std::string placeIn;

  // Piglet looks lie in 700 to 799; everything else is a grown pig.
  bool isPiglet() const { return nType >= 700 && nType <= 799; }
};
