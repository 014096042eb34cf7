#pragma once

#include "server/ErrPopTable.h"

// The center's error popup codes: tickets (2), points (3), a full farm (4 to 6), the
// cleaning pig (7, 8), an item that needs Rank A (9), no piglet to sell (10) and an item
// the store would not take (11).
class CenterErrors {
 public:
  static const ErrPopTable& table();
};
