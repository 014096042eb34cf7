/*
 * Classifies a finger's movement from two points alone, keeping no state between calls.
 */
#include "zukan/ZukanSwipe.h"

#include <cmath>

std::optional<bool> ZukanSwipe::pageTurn(const eng::Vec2& start, const eng::Vec2& end) {
  // The cast drops the fraction, so a stroke of -100.9 counts as -100 and does not turn.
  const int sideways = static_cast<int>(end.x - start.x);
  if (sideways < -kTurnDistance) return true;
  if (sideways > kTurnDistance) return false;
  return std::nullopt;
}

bool ZukanSwipe::leftTap(const eng::Vec2& start, const eng::Vec2& now) {
  return std::fabs(now.x - start.x) > kTapSlack || std::fabs(now.y - start.y) > kTapSlack;
}
