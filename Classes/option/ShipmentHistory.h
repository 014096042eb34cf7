#pragma once

#include <string>
#include <vector>

#include "store/BreedRow.h"
#include "store/PigRow.h"

// What the shipment history and the breed chooser show of a pig or a breed: names
// found by position in the breed master list, weights in kilograms, prices.
class ShipmentHistory {
 public:
  // Stored weights are the kilograms above a piglet's 120.
  static constexpr int kBaseWeight = 120;

  // The breed's place in the master list: 1 to 78 at b - 1, then 900, 901, 903, 904;
  // -1 for any other number.
  static int breedIndex(int bType);
  // The breed's name from the list; "" when the list has no such entry.
  static std::string breedName(const std::vector<BreedRow>& breeds, int bType);
  // "%dkg / %dpt"; the old and the sick pig show a price of 0.
  static std::string weightAndPrice(const PigRow& pig);
};
