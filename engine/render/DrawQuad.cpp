#include "engine/render/DrawQuad.h"

#include <algorithm>

namespace eng {

namespace {

// Of the stretch from `from` to `to` (either way round), the share [lo, hi] (0..1 along it)
// inside [low, high]; false when none is.
bool shareInside(float from, float to, float low, float high, float& lo, float& hi) {
  const float a = std::max(std::min(from, to), low), b = std::min(std::max(from, to), high);
  if (!(a < b)) return false;
  if (from == to) {
    lo = 0;
    hi = 1;
    return true;
  }
  const float sa = (a - from) / (to - from), sb = (b - from) / (to - from);
  lo = std::min(sa, sb);
  hi = std::max(sa, sb);
  return true;
}

// Texture coordinates of a frame and of the part holding it are the same divisions, up to
// rounding.
constexpr float kTexelSlack = 1e-5f;

}  // namespace

bool showsOnlyTexturePart(const DrawQuad& q, const Rect& part) {
  return std::min(q.u0, q.u1) >= part.minX() - kTexelSlack && std::max(q.u0, q.u1) <= part.maxX() + kTexelSlack &&
         std::min(q.v0, q.v1) >= part.minY() - kTexelSlack && std::max(q.v0, q.v1) <= part.maxY() + kTexelSlack;
}

bool clipToTexturePart(DrawQuad& q, const Rect& part) {
  float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
  if (!shareInside(q.u0, q.u1, part.minX(), part.maxX(), s0, s1)) return false;
  if (!shareInside(q.v0, q.v1, part.minY(), part.maxY(), t0, t1)) return false;
  if (s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1) return true;
  // The quad is a parallelogram: a point at (s, t) along its top and left edges.
  const Vec2 origin = q.corners[0], across = q.corners[1] - q.corners[0], down = q.corners[2] - q.corners[0];
  const auto at = [&](float s, float t) { return origin + across * s + down * t; };
  q.corners = {at(s0, t0), at(s1, t0), at(s0, t1), at(s1, t1)};
  const float u0 = q.u0 + (q.u1 - q.u0) * s0, u1 = q.u0 + (q.u1 - q.u0) * s1;
  const float v0 = q.v0 + (q.v1 - q.v0) * t0, v1 = q.v0 + (q.v1 - q.v0) * t1;
  q.u0 = u0;
  q.u1 = u1;
  q.v0 = v0;
  q.v1 = v1;
  return true;
}

}  // namespace eng
