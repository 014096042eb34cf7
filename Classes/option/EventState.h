#pragma once

#include "option/EventCourses.h"

// The stored state of the current event as the event screen reads it: whether the
// player has entered, which course, and how far the event has come.
class EventState {
 public:
  // "eventStatus": running, tallying, results out.
  static constexpr int kRunning = 0;
  static constexpr int kTallying = 1;
  static constexpr int kResultsOut = 2;

  int status = kRunning;
  bool entered = false;  // "isEntry"
  int course = 0;        // "eventRank": 1 to 3, 0 when never entered

  static EventState stored();

  // The event screen offers the entry only once, and only while the event runs.
  bool offersEntry() const { return !entered && status == kRunning; }
  // The entered course's ranking opens at the player's own place and has the switch;
  // every other list is asked for from the top.
  bool followsOwnPlace(EventCourses::Course shown) const { return entered && course == EventCourses::number(shown); }
};
