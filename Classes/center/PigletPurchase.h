#pragma once

#include <string>

#include "center/PigletShop.h"
#include "store/BreedRow.h"

namespace eng {
class Random48;
}

// What one press of "yes" in the rank popup did.
struct PigletPurchaseResult {
  int code = 0;  // 0 bought; else the error popup's code, and nothing was changed
  int rarity = 0;
  int breed = 0;
  int look = 0;  // picture number of the piglet's first young look
  int weight = 0;
  int pigNo = 0;
  int points = 0;  // the stored points after the purchase
  BreedRow breedRow;

  bool bought() const { return code == 0; }
};

// The purchase of one piglet against the game store: room on the farm, the price, the
// draws, the new pig row and the points, in that order. A refusal changes nothing.
class PigletPurchase {
 public:
  explicit PigletPurchase(eng::Random48& random) : random_(random) {}

  // `pigsRaised` is the scene's count of living pigs.
  PigletPurchaseResult buy(PigletRank rank, int pigsRaised) const;

  // The look number a breed's piglets start with (the first of "700-701-..."), 0 if none.
  static int firstYoungLook(const BreedRow& breed);
  // Living pigs in the pen and on the grazing field.
  static int countPigsRaised();
  static int shippedBreeds();
  static int shippedPigs();

 private:
  // The draws and the first-piglet rule, then the breed's record; code 10 when there
  // is nothing to sell.
  PigletPurchaseResult chooseBreed(PigletRank rank) const;
  // Inserts the pig and charges the points as one purchase, then moves the tutorial
  // on; charges nothing when the pig could not be stored.
  void commit(PigletRank rank, int pointsBefore, PigletPurchaseResult& result) const;

  eng::Random48& random_;
};
