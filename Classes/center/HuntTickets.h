#pragma once

#include "center/HuntMap.h"

// The hunting tickets in the settings store: reading them for the map, the checks before
// a challenge and spending one.
class HuntTickets {
 public:
  static constexpr int kCodeNoTicket = 2;

  struct Counts {
    int normal = 0;
    int rare = 0;
  };

  // The stored counts; a negative count is stored back as 0.
  static Counts readForMap();
  static int count(HuntMap::Ticket ticket);
  // 0 when a challenge with this ticket may start; else the error popup's code: no
  // ticket (2), then no room on the farm (4 to 6, 8) as for a piglet.
  static int challengeCode(HuntMap::Ticket ticket, int pigsRaised);
  // Stores the ticket for the hunt ("use_chiket") and one fewer of it, flushed.
  static void spend(HuntMap::Ticket ticket);
  // Undoes spend() when the hunt could not be opened.
  static void giveBack(HuntMap::Ticket ticket);
};
