#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/ItemRow.h"

namespace eng {
class Random48;
}

// The three price ranks of the center's piglet shop.
enum class PigletRank { A, B, C };

// What the three draws of one purchase gave, before the first-piglet rule.
struct PigletDraw {
  int rarity = 0;      // class 1 to 5
  int weight = 0;      // the new piglet's weight
  int candidates = 0;  // size of the class's candidate list
  int index = 0;       // entry drawn from it
  int breed = 0;       // 0 when the list was empty
};

// The rules of the piglet shop, apart from the scene and the store: prices, unlocks,
// room on the farm and the draws.
class PigletShop {
 public:
  static constexpr int kBaseCapacity = 3;
  static constexpr int kCleaningPigItem = 2;
  static constexpr int kFirstExpansionItem = 8;
  static constexpr int kSecondExpansionItem = 9;
  static constexpr int kRankABreeds = 20;  // different breeds shipped
  static constexpr int kRankBPigs = 10;    // pigs shipped
  static constexpr int kRarityDraws = 29;

  // Error codes of the center's error popup that a purchase can give.
  static constexpr int kCodeNoPoints = 3;
  static constexpr int kCodeCleaningPig = 8;
  // Nothing to sell (no candidate breed, or the store would not take the purchase).
  static constexpr int kCodeNotNow = 10;

  static int price(PigletRank rank);
  // "1000", "500", "100": the text the rank popup shows.
  static std::string priceText(PigletRank rank);
  static int rankNumber(PigletRank rank);  // 1 A, 2 B, 3 C

  // Rank A: 20 different breeds shipped; Rank B: 10 pigs shipped; Rank C always.
  static bool isUnlocked(PigletRank rank, int shippedBreeds, int shippedPigs);

  // 3, plus one for every bought row of either expansion, in use or not.
  static int farmCapacity(const std::vector<ItemRow>& items);
  static bool cleaningPigInstalled(const std::vector<ItemRow>& items);
  // 4, 5 or 6 for a full farm of capacity 3, 4 or 5 (and above).
  static int fullFarmCode(int capacity);
  // 0 when a piglet fits; else the error code (full farm first, then the cleaning pig).
  static int roomCode(int pigsRaised, const std::vector<ItemRow>& items);

  // The class for a rarity draw r in 0..28.
  static int rarityClass(PigletRank rank, int r);
  // The weight for a weight draw (its range depends on the rank).
  static int weightRange(PigletRank rank);
  static int weightBase(PigletRank rank);
  // Rank A draws from breeds that need grazing too.
  static bool withGrazing(PigletRank rank) { return rank == PigletRank::A; }

  // The candidate breeds of a class, as the store lists them.
  using Candidates = std::function<std::vector<int>(int rarity, bool withGrazing)>;
  // Rarity, weight and breed, in this order, from the generator.
  static PigletDraw draw(PigletRank rank, eng::Random48& random, const Candidates& candidates);
  // A player who never had a pig gets breed 1 of class 1 at Rank C, whatever the draw.
  static void applyFirstPigletRule(PigletRank rank, bool hadPigBefore, PigletDraw& draw);
};
