#pragma once

#include "server/ErrPopTable.h"
#include "server/ServerAnswer.h"

// The options scene's error popup codes. Every failed request of the scene shows the
// connection texts of code 1 (also for the network codes), but only code 1, a refused
// event entry, leaves the scene for the farm.
class OptionErrors {
 public:
  static constexpr int kEntryRefused = 1;
  static constexpr int kNameEmpty = 2;
  static constexpr int kNameTooLong = 3;
  static constexpr int kNameForbidden = 4;

  static const ErrPopTable& table();
  // The popup for a request that went wrong: 99 for the maintenance answer, 98 for any
  // failure (no connection included, whose code 2 here is the empty-name popup); 0 for
  // a usable answer.
  static int codeFor(const ServerAnswer& answer);
  static bool leavesForFarm(int code) { return code == kEntryRefused; }
};
