#pragma once

#include "server/ErrPopTable.h"

// The farm's own error popup texts; any code not listed shows the three-foods row.
class FarmErrTable {
 public:
  static const ErrPopTable& table();
};
