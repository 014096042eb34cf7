#pragma once

#include "engine/base/Geometry.h"

// Steering the scope by tilting: the first sample's z is taken as level (a phone held
// too flat or too steep counts as ±0.9), and every sample moves the scope by the tilt.
class ScopeSteer {
 public:
  static constexpr double kGain = 20;
  static constexpr double kFlatLimit = 0.92;
  static constexpr double kFlatLevel = 0.9;

  // The move for one sample; the first sample also fixes the level.
  eng::Vec2 step(double x, double z);
  double neutral() const { return neutral_; }

  // The area the scope stays in, from its picture size: it may hang a fifth of its
  // width past either side, and stays between 50 and 450 vertically.
  static eng::Rect bounds(const eng::Size& scope);
  static eng::Vec2 clamp(const eng::Vec2& position, const eng::Rect& bounds);

  // A drift target around the centre: four draws a, b, c, d; c and d choose the sign.
  static eng::Vec2 driftTarget(const eng::Vec2& centre, float a, float b, float c, float d);

 private:
  double neutral_ = 0;
};
