#pragma once

#include "center/ItemTexts.h"

// What one "yes" in the item shop's buy popup did.
struct ItemPurchaseResult {
  int code = 0;  // 0 bought; else the error popup's code, and nothing was changed
  ItemTexts::Outcome outcome = ItemTexts::Outcome::Installed;
  int points = 0;  // the stored points afterwards
  int price = 0;

  bool bought() const { return code == 0; }
};

// One item or ticket bought against the game store: the price, the row or the ticket,
// the points, then the states the item sets. A refusal changes nothing.
class ItemPurchase {
 public:
  static constexpr int kCodeNoPoints = 3;
  static constexpr int kCodeNotNow = 11;

  // `pigsRaised` is the scene's count of living pigs.
  static ItemPurchaseResult buy(int item, int pigsRaised);

 private:
  static ItemPurchaseResult buyTicket(int item, int points, int price);
  static ItemPurchaseResult buyItem(int item, int points, int price, int pigsRaised);
  // The states a new row sets; says whether it ended up stored.
  static ItemTexts::Outcome settle(int item, bool farmFull);
};
