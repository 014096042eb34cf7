/*
 * Turns tilt samples into scope moves and keeps positions inside a rectangle; only step keeps
 * state, the level that later samples are measured against.
 */
#include "hunt/ScopeSteer.h"

#include <cmath>

eng::Vec2 ScopeSteer::step(double x, double z) {
  // Zero doubles as the mark for a level not yet taken.
  if (neutral_ == 0) neutral_ = z;
  if (neutral_ < -kFlatLimit) neutral_ = -kFlatLevel;
  if (neutral_ > kFlatLimit) neutral_ = kFlatLevel;
  return {static_cast<float>(x * kGain), static_cast<float>((z - neutral_) * kGain)};
}

// A 100 x 100 scope may have its centre at x -20 to 340 and y 100 to 400.
eng::Rect ScopeSteer::bounds(const eng::Size& scope) {
  const float left = -0.2f * scope.width;
  const float right = 320 + 0.2f * scope.width;
  const float bottom = 50 + scope.height / 2;
  const float top = 450 - scope.height / 2;
  return {left, bottom, right - left, top - bottom};
}

eng::Vec2 ScopeSteer::clamp(const eng::Vec2& position, const eng::Rect& bounds) {
  const auto hold = [](float v, float low, float high) {
    if (v < low) v = low;
    if (v > high) v = high;
    return v;
  };
  return {hold(position.x, bounds.minX(), bounds.maxX()), hold(position.y, bounds.minY(), bounds.maxY())};
}

eng::Vec2 ScopeSteer::driftTarget(const eng::Vec2& centre, float a, float b, float c, float d) {
  const auto offset = [](float amount, float sign) {
    const float step = std::floor(amount * 50);
    // The sign draw counts as positive from 0.5 up: an amount of 0.5 gives +25 with a sign of 0.5,
    // and -25 with 0.4.
    return std::floor(sign * 10) > 4 ? step : -step;
  };
  return {centre.x + offset(a, c), centre.y + offset(b, d)};
}
