#pragma once

// What a shipped pig earns: the breed's highest price scaled by its weight class,
// plus the feed bonus and the event double.
class ShipmentPrice {
 public:
  static constexpr int kHeavyBreed = 50;  // carries 180 kg the weight classes do not count
  static constexpr int kHeavyBreedExtra = 180;
  static constexpr int kEventBreed = 55;
  static constexpr int kFeedBonusAfter = 9;  // more meals than this earn the bonus
  static constexpr int kFeedBonus = 1000;

  struct Inputs {
    int maxPrice = 0;
    int weightKg = 0;  // as shown: stored weight + 120
    int bType = 0;
    int feedCount = 0;
    bool eventRunning = false;  // "isEvent" set and "eventStatus" 0
  };

  struct Result {
    int beforeDouble = 0;  // base price plus any feed bonus
    int price = 0;         // what the shipment earns
    bool feedBonus = false;
    bool eventDouble = false;
  };

  static Result of(const Inputs& in);
  // The game's own result with the price the server settled the shipment at; the badges
  // stay as the game worked them out.
  static Result settledAt(const Result& own, int price);

  // The multiplier of the weight class (already shifted for breed 50).
  static double multiplier(int classWeightKg);
  // The weight the class table is read with.
  static int classWeight(int weightKg, int bType);
  // maxPrice times the class multiplier, truncated as the doubles give it.
  static int basePrice(int maxPrice, int classWeightKg);
};
