#pragma once

#include "option/EventCourses.h"
#include "server/FormBody.h"
#include "server/ServerAnswer.h"

// The event entry request and what its answer does, without the screen.
class EventEntry {
 public:
  static constexpr const char* kAccepted = "1";

  // "&ownerNo=..&eventRank=..", with the owner's token added when it is sent.
  static FormBody body(int ownerNo, EventCourses::Course course);
  // 0 when the entry was accepted; else the popup: 98 or 99 for a failed request or
  // maintenance (the player stays), 1 for a refusal (back to the farm).
  static int popupFor(const ServerAnswer& answer);
  // Stores "isEntry" and "eventRank" and flushes; only an accepted entry stores anything.
  static void store(EventCourses::Course course);
};
