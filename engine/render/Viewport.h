#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// Where the design area sits in the window's pixels under the show-all policy: scaled
// to fit with its proportions kept, centred, bars on the two sides that are left over.
class Viewport {
 public:
  Viewport() = default;
  Viewport(const Size& design, int outputWidth, int outputHeight);

  // Output pixels per design point.
  float scale() const { return scale_; }
  // The design area in output pixels (top-left origin, y down).
  float left() const { return left_; }
  float top() const { return top_; }
  float width() const { return design_.width * scale_; }
  float height() const { return design_.height * scale_; }
  const Size& design() const { return design_; }
  int outputWidth() const { return outputWidth_; }
  int outputHeight() const { return outputHeight_; }

  // Design point (y up) to output pixel (y down), and back.
  Vec2 toPixel(const Vec2& design) const;
  Vec2 toDesign(const Vec2& pixel) const;
  bool containsPixel(const Vec2& pixel) const;

 private:
  Size design_{320, 480};
  int outputWidth_ = 320;
  int outputHeight_ = 480;
  float scale_ = 1;
  float left_ = 0;
  float top_ = 0;
};

}  // namespace eng
