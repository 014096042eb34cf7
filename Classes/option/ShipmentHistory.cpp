/*
 * Maps breed numbers to positions in the master list and formats a pig's line for display.
 */
#include "option/ShipmentHistory.h"

#include <cstdio>

namespace {
constexpr int kOrdinaryBreeds = 78;
constexpr int kSpecials[] = {900, 901, 903, 904};
}  // namespace

int ShipmentHistory::breedIndex(int bType) {
  if (bType >= 1 && bType <= kOrdinaryBreeds) return bType - 1;
  // Specials follow the ordinary breeds in table order: 903 is at i = 2, so its index is 80.
  for (int i = 0; i < 4; ++i)
    if (kSpecials[i] == bType) return kOrdinaryBreeds + i;
  return -1;
}

std::string ShipmentHistory::breedName(const std::vector<BreedRow>& breeds, int bType) {
  const int index = breedIndex(bType);
  // The list can be shorter than the numbering, so the position is checked as well.
  if (index < 0 || index >= static_cast<int>(breeds.size())) return "";
  return breeds[static_cast<size_t>(index)].name;
}

std::string ShipmentHistory::weightAndPrice(const PigRow& pig) {
  const bool unpaid = pig.bType == 900 || pig.bType == 901;
  char text[64];
  std::snprintf(text, sizeof text, "%dkg / %dpt", pig.weight + kBaseWeight, unpaid ? 0 : pig.price);
  return text;
}
