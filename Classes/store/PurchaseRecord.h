#pragma once

#include <functional>
#include <optional>

#include "store/SettingsKeys.h"

// A purchase pays points for goods that live in the database (a pig, an item, a
// food); the points live in the settings store. So that a kill at any moment leaves
// the player charged if and only if the goods were delivered, the database commit is
// the moment of purchase:
//
//   1. remember   "buy_pending" = serial, price                  (settings, flushed)
//   2. deliver    the goods and the row (serial, price) of "purchase_done"
//                 in one database commit
//   3. charge     points - price, "buy_pending" removed          (one flush)
//
// Dying before 2 leaves "buy_pending" without its row: nothing was delivered and
// recover() forgets the purchase. Dying after 2 and before 3 leaves both, and
// recover() charges. Step 3 is a single flush, so nothing is charged twice; the rows
// of finished purchases are cleared by the next one.
class PurchaseRecord {
 public:
  static constexpr TextKey buy_pending{"buy_pending", ""};
  static constexpr IntKey buy_serial{"buy_serial", 0};

  struct Entry {
    int serial = 0;
    int price = 0;
    bool operator==(const Entry&) const = default;
  };

  // Charges `price` for what `deliver` writes, both or neither (a negative price is a
  // credit for what `deliver` takes away). `deliver` runs inside
  // the database transaction and returns false when the goods could not be written.
  // True when the goods were delivered (then the points were charged, or are charged
  // by the next recover() if the last flush failed).
  static bool make(int price, const std::function<bool()>& deliver);

  // Finishes or forgets a purchase a killed process left; what it charged, or nothing.
  static std::optional<Entry> recover();

  static std::optional<Entry> pending();
  // True when the purchase's database commit happened.
  static bool delivered(const Entry& entry);

 private:
  static bool charge(const Entry& entry);
  static void forget();
};
