#pragma once

#include <optional>
#include <string>

#include "store/SettingsKeys.h"

// The local writes once the server has taken a shipment. The server counts a repeated
// report once, but nothing here may be done twice or lost, whenever the process dies:
//
//   1. remember   "bye_pending" = pig, breed, price          (settings, flushed)
//   2. ship       the pig row: shipment time, price (and settled weight), not alive
//                 (database + seal)
//   3. hand back  "pigNo_key" / "pigType_key" emptied          (settings, flushed)
//   4. credit     points + price, "virgin_%d", "bye_pending" removed (one flush)
//
// Dying before 1 leaves the pig alive and unpaid: the player ships it again and the
// server answers the repeat as before. Dying after 1 and before the end of 4 leaves
// "bye_pending", and recover() finishes steps 2 to 4, each of which sees whether it was
// already done. Step 4 is a single flush, so the points are never credited twice.
class ShipmentRecord {
 public:
  static constexpr TextKey bye_pending{"bye_pending", ""};

  struct Entry {
    int pigNo = 0;
    int bType = 0;
    int price = 0;
    // The stored weight the server settled the pig at, when not what the row holds (a
    // report repeated after a lost answer, the pig grown since).
    std::optional<int> weight = std::nullopt;
    bool operator==(const Entry&) const = default;
  };

  // Steps 1 to 3, right after the answer. False when step 1 could not be flushed;
  // then nothing further was written.
  static bool store(const Entry& entry);
  // Step 4, when the farewell is shown. False when the flush failed (the entry stays
  // pending and is credited by the next recover()).
  static bool credit(const Entry& entry);

  static bool remember(const Entry& entry);
  // True once the pig row is shipped (or gone).
  static bool ship(const Entry& entry);
  static bool shipped(const Entry& entry);
  static bool handBack();

  // The shipment steps 1 to 3 left unfinished, if any.
  static std::optional<Entry> pending();
  // Finishes a shipment a killed process left; what it finished, or nothing.
  static std::optional<Entry> recover();

  static std::string encode(const Entry& entry);
  static std::optional<Entry> decode(const std::string& text);
};
