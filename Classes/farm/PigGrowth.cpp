/*
 * Decides what a pig turns into, without storing anything; the caller applies the returned Change.
 * decide() gets the stage from PigAge and picks one of three paths: old, adult with a final breed,
 * or the next young look. The final breed depends on whether the pig met its own breed's
 * conditions for meals, favourite foods and grazing.
 */
#include "farm/PigGrowth.h"

#include <vector>

#include "farm/PigAge.h"
#include "store/Util.h"

namespace {
// Young looks lie from 700 to 800 and adult looks up to 199, so the number alone tells youngLook
// which side a pig is on.
constexpr int kYoungFirst = 700;
constexpr int kYoungLast = 800;
constexpr int kAdultLookLast = 199;
// Breed 50 needs weight to stay 50, and earns a bonus when it does.
constexpr int kHeavyBreed = 50;
constexpr int kHeavyBonus = 180;

bool occurs(const std::string& history, const std::string& text) { return history.find(text) != std::string::npos; }

// Counts entries between spaces; empty pieces from doubled or trailing spaces are skipped.
int mealCount(const std::string& history) {
  int count = 0;
  for (const std::string& entry : Util::split(history, ' '))
    if (!entry.empty()) ++count;
  return count;
}

// Breeds that fall back to a sibling when a condition fails.
int lightSibling(int breed) {
  switch (breed) {
    case 7: return 8;
    case 903: return 904;
    default: return breed;
  }
}
}  // namespace

// A no_young of "704-707" gives 704; an empty list of parts gives 0.
int PigGrowth::youngBase(const BreedRow& breed) {
  const std::vector<std::string> parts = Util::split(breed.no_young, '-');
  return parts.empty() ? 0 : Util::leadingInt(parts.front());
}

bool PigGrowth::foodConditionMet(const PigRow& pig, const BreedRow& breed) {
  const bool enough = mealCount(pig.food) >= breed.food;
  if (breed.eatable.empty()) return enough;
  const std::vector<std::string> favourites = Util::split(breed.eatable, ' ');
  // Two favourites may occur anywhere in the history, in either order. With any other count the
  // list must occur as one piece of text.
  if (favourites.size() == 2) return enough && occurs(pig.food, favourites[0]) && occurs(pig.food, favourites[1]);
  return enough && occurs(pig.food, breed.eatable);
}

bool PigGrowth::breedConditionMet(const PigRow& pig, const BreedRow& breed) {
  if (breed.isExer == 1 && pig.isExer != 1) return false;
  return foodConditionMet(pig, breed);
}

// Weight is the last hurdle: breed 7 becomes 8 at 39 and stays 7 at 40. Breed 50 at weight 45
// stays 50 and gets 45 + 180 = 225, but at 39 it becomes 2 with no bonus.
PigGrowth::Final PigGrowth::conditionMetBreed(const PigRow& pig) {
  switch (pig.bType) {
    case 7: return {pig.weight < 40 ? 8 : 7, 0};
    case kHeavyBreed:
      if (pig.weight <= 39) return {2, 0};
      return {kHeavyBreed, pig.weight + kHeavyBonus};
    case 903: return {pig.weight <= 39 ? 904 : 903, 0};
    default: return {pig.bType, 0};
  }
}

// Breed 44 and those with a sibling are settled before the young base is looked at; an unlisted
// base ends as breed 1.
int PigGrowth::plainBreedOfFamily(const PigRow& pig, int base) {
  if (pig.bType == 44) return 29;
  if (lightSibling(pig.bType) != pig.bType) return lightSibling(pig.bType);
  switch (base) {
    case 704: return 2;
    case 708: return 3;
    case 712: return 4;
    case 716: return 5;
    default: return 1;
  }
}

PigGrowth::Final PigGrowth::finalBreed(const PigRow& pig, const BreedRow& breed) {
  if (breedConditionMet(pig, breed)) return conditionMetBreed(pig);
  return {plainBreedOfFamily(pig, youngBase(breed)), 0};
}

PigGrowth::Change PigGrowth::youngLook(const PigRow& pig, int base, int stage) {
  // Base 704 at stage 2 gives look 706: a pig showing 705 moves on, one already at 706 is left
  // alone.
  const int look = base + stage;
  // Looks only move forward, and a grown pig never goes back to a piglet.
  if (pig.nType <= kAdultLookLast && look >= kYoungFirst && look <= kYoungLast) return {};
  if (look <= pig.nType) return {};
  return {Change::Kind::YoungLook, pig.bType, look, 0};
}

PigGrowth::Change PigGrowth::decide(const PigRow& pig, const BreedRow& breed, double growthMultiplier,
                                    double secondsSinceArrival) {
  if (pig.bType == kSickBreed || !PigAge::hasLifeSpan(breed)) return {};
  const int stage = PigAge::stage(secondsSinceArrival, breed, growthMultiplier);
  // Tested before the adult case, so a pig that already has its final breed still turns old.
  if (stage == PigAge::kOld) return {Change::Kind::Old, kOldBreed, kOldBreed, 0};
  if (stage == PigAge::kAdult) {
    // Equal numbers mark a pig whose final breed is set. Without this check breed 50 would earn
    // its bonus again on every pass.
    if (pig.bType == pig.nType) return {};
    const Final final = finalBreed(pig, breed);
    return {Change::Kind::Adult, final.breed, final.breed, final.newWeight};
  }
  return youngLook(pig, youngBase(breed), stage);
}
