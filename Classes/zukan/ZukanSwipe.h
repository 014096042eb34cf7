#pragma once

#include <optional>

#include "engine/base/Geometry.h"

// How a finger on the picture book is read: a long sideways stroke turns the page, and a
// finger that wanders off its starting point is swiping, not tapping.
class ZukanSwipe {
 public:
  // Farther than this sideways (whole points) turns the page.
  static constexpr int kTurnDistance = 100;
  // Farther than this from the start, either way, is no longer a tap.
  static constexpr float kTapSlack = 10;

  // true: forward (the finger went left), false: back (it went right), nothing: no turn.
  static std::optional<bool> pageTurn(const eng::Vec2& start, const eng::Vec2& end);
  static bool leftTap(const eng::Vec2& start, const eng::Vec2& now);
};
