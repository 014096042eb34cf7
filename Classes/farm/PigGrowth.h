#pragma once

#include <string>

#include "store/BreedRow.h"
#include "store/PigRow.h"

// The look and breed update a pig gets from its growth stage: young looks move
// forward, an adult gets its final breed, an old pig becomes 900. Sick pigs never
// change.
class PigGrowth {
 public:
  static constexpr int kOldBreed = 900;
  static constexpr int kSickBreed = 901;

  struct Change {
    enum class Kind { None, YoungLook, Adult, Old };
    Kind kind = Kind::None;
    int bType = 0;
    int nType = 0;
    // Weight to store before the breed change (breed 50's bonus); 0 for none.
    int newWeight = 0;
    bool changes() const { return kind != Kind::None; }
  };

  // What the stored pig becomes at `secondsSinceArrival` under the multiplier.
  static Change decide(const PigRow& pig, const BreedRow& breed, double growthMultiplier, double secondsSinceArrival);

  // The first "-"-separated number of the breed's no_young.
  static int youngBase(const BreedRow& breed);
  // Meals, favourite foods and grazing all satisfied for the pig's own breed.
  static bool breedConditionMet(const PigRow& pig, const BreedRow& breed);
  // The final breed and the weight that goes with it.
  struct Final {
    int breed = 0;
    int newWeight = 0;
  };
  static Final finalBreed(const PigRow& pig, const BreedRow& breed);

 private:
  static Change youngLook(const PigRow& pig, int base, int stage);
  static bool foodConditionMet(const PigRow& pig, const BreedRow& breed);
  static Final conditionMetBreed(const PigRow& pig);
  static int plainBreedOfFamily(const PigRow& pig, int base);
};
