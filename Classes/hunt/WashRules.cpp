/*
 * Counts brush strokes and places the wandering piglets. Touches only arm the brush; frame does
 * the counting, so progress depends on both. The pond functions keep no state.
 */
#include "hunt/WashRules.h"

#include <array>
#include <cmath>

#include "hunt/ScopeSteer.h"

void ScrubBrush::touchMoved(const eng::Vec2& point, bool insidePiglet) {
  scrubbing_ = false;
  if (!insidePiglet) return;
  // The reference point moves only after a long enough stroke, so small moves add up until they
  // pass 20 on one axis.
  if (std::fabs(point.x - last_.x) > kStroke || std::fabs(point.y - last_.y) > kStroke) {
    scrubbing_ = true;
    last_ = point;
  }
}

ScrubBrush::Scrub ScrubBrush::frame() {
  if (!scrubbing_ || count_ >= kScrubs) return Scrub::None;
  ++count_;
  if (count_ == kScrubs) return Scrub::Clean;
  // Sound comes at 3, 6 and so on up to 33; scrub 36 has already returned Clean.
  return count_ % 3 == 0 ? Scrub::CountedWithSound : Scrub::Counted;
}

PondLayer PondLayer::at(float y) {
  struct Band {
    float top;
    PondLayer layer;
  };
  static constexpr std::array<Band, 5> kBands{
      {{150, {5, 0.8f}}, {170, {4, 0.8f}}, {210, {3, 0.85f}}, {250, {2, 0.85f}}, {290, {1, 0.8f}}}};
  // The bands rise, so the first match is the right one; y = 150 still belongs to the nearest.
  for (const auto& band : kBands)
    if (y <= band.top) return band.layer;
  return {0, 0.75f};
}

eng::Rect PondField::bounds(const eng::Size& muddy, bool tall) {
  const float shift = tall ? 0 : 44;
  const float left = muddy.width / 2;
  const float right = 320 - muddy.width / 2;
  const float bottom = 194 + muddy.height / 2 - shift;
  const float top = 360 - muddy.height / 2 - shift;
  return {left, bottom, right - left, top - bottom};
}

eng::Vec2 PondField::hold(const eng::Vec2& position, const eng::Rect& bounds) {
  return ScopeSteer::clamp(position, bounds);
}

float PondField::pushAside(float neighbourX, float fromX, float muddyWidth) {
  const float step = 0.1f * muddyWidth;
  // A neighbour at the same x goes right.
  return neighbourX < fromX ? neighbourX - step : neighbourX + step;
}
