#pragma once

#include <string>

#include "store/SettingsKeys.h"

// Credits the point packs the store reports, exactly once per store transaction,
// whether the center asked for it just now, long ago, or before the game was last
// killed. The transaction's id is stored in the same flush as the points, so after a
// kill either both are on disk (a repeated delivery is only finished) or neither is
// (the store delivers it again and it is credited then).
class PointPackLedger {
 public:
  // The last transactions credited, blank-separated, newest last.
  static constexpr TextKey credited_purchases{"credited_purchases", ""};
  // A store delivers a finished transaction again only by mistake, and soon: the newest
  // ones are enough to know.
  static constexpr size_t kRemembered = 64;

  // True once the transaction is stored as credited (now or before): the store may
  // finish it. False when the points could not be stored: it stays with the store.
  static bool credit(const std::string& productId, const std::string& transactionId);
  static bool credited(const std::string& transactionId);
};
