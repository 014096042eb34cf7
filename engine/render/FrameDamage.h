#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawQuad.h"

namespace eng {

// A box of output pixels, [x0, x1) x [y0, y1), top-left origin.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  long area() const { return x1 > x0 && y1 > y0 ? static_cast<long>(x1 - x0) * (y1 - y0) : 0; }
  bool empty() const { return area() == 0; }
  bool intersects(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  PixelBox unite(const PixelBox& o) const;
  PixelBox intersect(const PixelBox& o) const;
  bool operator==(const PixelBox&) const = default;
};

// One quad of a frame as a stage hands it to the GPU. Equal pictures and equal quads in the
// same clip draw equal pixels: `picture` names a texture's content for as long as it lives.
struct FrameQuad {
  uint64_t picture = 0;
  uint32_t clip = 0;
  DrawQuad quad;
  bool operator==(const FrameQuad& o) const;
};

// The output pixels a quad can touch: its corners' bounds, rounded out, inside the output.
PixelBox pixelBounds(const DrawQuad& quad, int outputWidth, int outputHeight);

// What changed on screen from one frame to the next, for a stage that keeps the last frame's
// pixels and redraws only where they differ: a few boxes that cover every pixel any quad
// that came, went or changed could touch. Nothing changed: no boxes.
class FrameDamage {
 public:
  // Past this many boxes, the two that waste least merge; past this share of the output,
  // the whole output is redrawn (one box is cheaper than many calls by then).
  static constexpr size_t kMostBoxes = 8;
  static constexpr double kWholeBeyond = 0.6;

  // The boxes to redraw to turn the last frame handed in into this one; the whole output on
  // the first frame, a new output size, or after forget().
  std::vector<PixelBox> next(std::vector<FrameQuad> frame, int outputWidth, int outputHeight);
  // The kept pixels are gone (the canvas reset, the context lost): redraw everything.
  void forget() { known_ = false; }
  // The frame last handed in.
  const std::vector<FrameQuad>& frame() const { return last_; }

 private:
  std::vector<FrameQuad> last_;
  int width_ = 0, height_ = 0;
  bool known_ = false;
};

// Merges boxes that overlap or cost no more drawn together, then the closest until at most
// `most` are left.
std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, size_t most);

}  // namespace eng
