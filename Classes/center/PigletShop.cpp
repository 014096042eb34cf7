/*
 * Holds the piglet shop's rules as functions of their arguments, with the store reached only
 * through the candidates callback and chance only through the generator passed in. roomCode
 * combines the capacity and cleaning pig rules into one popup code. draw turns three generator
 * steps into a class, a weight and a breed, and applyFirstPigletRule may then override the class
 * and breed.
 */
#include "center/PigletShop.h"

#include <algorithm>

#include "engine/base/Random48.h"

int PigletShop::price(PigletRank rank) {
  switch (rank) {
    case PigletRank::A: return 1000;
    case PigletRank::B: return 500;
    case PigletRank::C: return 100;
  }
  return 0;
}

std::string PigletShop::priceText(PigletRank rank) { return std::to_string(price(rank)); }

int PigletShop::rankNumber(PigletRank rank) {
  switch (rank) {
    case PigletRank::A: return 1;
    case PigletRank::B: return 2;
    case PigletRank::C: return 3;
  }
  return 0;
}

bool PigletShop::isUnlocked(PigletRank rank, int shippedBreeds, int shippedPigs) {
  switch (rank) {
    case PigletRank::A: return shippedBreeds >= kRankABreeds;
    case PigletRank::B: return shippedPigs >= kRankBPigs;
    case PigletRank::C: return true;
  }
  return false;
}

int PigletShop::farmCapacity(const std::vector<ItemRow>& items) {
  const auto expansions = std::count_if(items.begin(), items.end(), [](const ItemRow& row) {
    return row.itemNo == kFirstExpansionItem || row.itemNo == kSecondExpansionItem;
  });
  return kBaseCapacity + static_cast<int>(expansions);
}

bool PigletShop::cleaningPigInstalled(const std::vector<ItemRow>& items) {
  return std::any_of(items.begin(), items.end(),
                     [](const ItemRow& row) { return row.itemNo == kCleaningPigItem && row.isUse == 1; });
}

// The clamp keeps the code within 4 to 6 even if extra expansion rows push the capacity above 5.
int PigletShop::fullFarmCode(int capacity) { return std::clamp(capacity, 3, 5) + 1; }

int PigletShop::roomCode(int pigsRaised, const std::vector<ItemRow>& items) {
  const int capacity = farmCapacity(items);
  if (pigsRaised >= capacity) return fullFarmCode(capacity);
  // An installed cleaning pig takes one place: at capacity 4, three pigs give code 8 while two
  // still leave room.
  if (cleaningPigInstalled(items) && pigsRaised >= capacity - 1) return kCodeCleaningPig;
  return 0;
}

// Of the 29 draws, Rank A gives class 5 for one, class 4 for nine and class 3 for nineteen. Rank B
// gives class 4 for two, class 3 for four and class 2 for the other 23; Rank C has the same split
// one class lower.
int PigletShop::rarityClass(PigletRank rank, int r) {
  switch (rank) {
    case PigletRank::A:
      if (r == 9) return 5;
      return r < 9 ? 4 : 3;
    case PigletRank::B:
      if (r == 9 || r == 10) return 4;
      return r >= 25 ? 3 : 2;
    case PigletRank::C:
      if (r == 9 || r == 10) return 3;
      return r >= 25 ? 2 : 1;
  }
  return 1;
}

int PigletShop::weightRange(PigletRank rank) { return rank == PigletRank::A ? 15 : 10; }

// Added to a draw that starts at 0, this gives weights of 5 to 19 for Rank A, 5 to 14 for B and 1
// to 10 for C.
int PigletShop::weightBase(PigletRank rank) { return rank == PigletRank::C ? 1 : 5; }

PigletDraw PigletShop::draw(PigletRank rank, eng::Random48& random, const Candidates& candidates) {
  PigletDraw out;
  out.rarity = rarityClass(rank, random.pick(kRarityDraws));
  out.weight = weightBase(rank) + random.pick(weightRange(rank));
  const std::vector<int> list = candidates(out.rarity, withGrazing(rank));
  out.candidates = static_cast<int>(list.size());
  if (list.empty()) {
    // The draw is still spent so later draws do not shift; breed 0 is refused by the caller.
    random.next();
    return out;
  }
  out.index = random.pick(out.candidates);
  out.breed = list[out.index];
  return out;
}

// The weight, candidate count and index stay as drawn. Breed 1 also replaces the 0 of an empty
// list.
void PigletShop::applyFirstPigletRule(PigletRank rank, bool hadPigBefore, PigletDraw& draw) {
  if (rank != PigletRank::C || hadPigBefore) return;
  draw.rarity = 1;
  draw.breed = 1;
}
