#pragma once

// Installing a stored item or storing an installed one, against the game store.
class ItemSwitch {
 public:
  static constexpr int kCodeNoRoom = 7;
  static constexpr int kCodeNotOwned = 11;

  struct Result {
    int code = 0;            // 0 switched; else the error popup's code, and nothing was changed
    bool installed = false;  // the item's state afterwards
  };

  // `pigsRaised` is the scene's count of living pigs.
  static Result toggle(int item, int pigsRaised);
};
