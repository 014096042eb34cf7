#pragma once

#include <vector>

#include "engine/base/Random48.h"
#include "store/UnchiRow.h"

// When pigs leave droppings: while the player watches (the live rule) and for the
// hours the player was away (the catch-up). Rows go through Util.
class UnchiRules {
 public:
  static constexpr int kPlaces = 10;  // the live rule's dropping places
  static constexpr int kFirstTag = 701;
  static constexpr int kCatchUpLimit = 10;

  // The newest dropping of pig `oyaNo` is an hour old or less (whole hours): it
  // leaves no other for now.
  static bool leftOneLately(const std::vector<UnchiRow>& rows, int oyaNo);
  // The 1-in-10 draw of a pig that stands still.
  static bool liveDraw(eng::Random48& random);
  // The catch-up for pig `no`, away `secondsAway`: one 1-in-10 draw per whole hour,
  // each hit stored at a random point above the pig area's `bottom`. Nothing when
  // ten or more rows are stored already (counted once, before the hours).
  // Returns how many were stored.
  static int pigPastMakeUnchi(int no, double secondsAway, float bottom, eng::Random48& random);
};
