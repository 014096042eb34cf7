#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

// Buying a food for points and the texts of its purchase popup. No window: the
// scene shows what this decides.
class FoodShop {
 public:
  static constexpr int kPlaces = 3;
  static constexpr int kFirstPlaceTag = 301;
  static constexpr int kKinds = 8;

  // The farm's error codes a purchase can raise.
  static constexpr int kThreeFoodsOut = 1;
  static constexpr int kTooFewPoints = 3;

  struct Purchase {
    bool bought = false;
    int errCode = 0;  // kTooFewPoints when refused
    int points = 0;   // the balance after
  };

  // The first free food place tag (301, 302, 303), or nothing when all are used.
  static std::optional<int> firstFreePlace(const std::array<bool, kPlaces>& used);
  // Pays `price` from the checked balance and stores a food of `kind` at `at`
  // (whole points). Too few points: nothing paid, nothing stored.
  static Purchase buy(int kind, int price, eng::Vec2 at);

  // The popup's description: the three "/" parts on three lines (Japanese), or
  // "_" read as "," (English).
  static std::string descriptionText(const std::string& about, bool japanese);
  static std::string priceText(int price);
  static std::string costLine(int price, bool japanese);
  static const char* question(bool japanese);
  static const char* discardQuestion(bool japanese);
};
