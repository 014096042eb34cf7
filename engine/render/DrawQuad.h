#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"

namespace eng {

// One textured, tinted quad in output pixels (top-left origin, y down): corners top-left,
// top-right, bottom-left, bottom-right of the picture as it is meant to be seen, and the
// texture's part (0..1, top-left origin).
struct DrawQuad {
  std::array<Vec2, 4> corners;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Cuts the quad down to the part that shows `part` of its texture (0..1, as u and v), with
// corners and texture coordinates on the same map as before, so what is drawn inside is
// unchanged; false when the quad shows nothing of that part. Mirrored quads (u1 < u0) too.
bool clipToTexturePart(DrawQuad& quad, const Rect& part);

// Whether all the texture the quad shows lies inside `part` (0..1, as u and v; edges count
// as inside, to within a fiftieth of a texel of a 2048-texel sheet), mirrored or not.
bool showsOnlyTexturePart(const DrawQuad& quad, const Rect& part);

}  // namespace eng
