/*
 * Maps between design points, y up, and window pixels, y down, with one scale and a centring
 * offset.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

namespace eng {

Viewport::Viewport(const Size& design, int outputWidth, int outputHeight)
    : design_(design), outputWidth_(outputWidth), outputHeight_(outputHeight) {
  if (design.width <= 0 || design.height <= 0 || outputWidth <= 0 || outputHeight <= 0) {
    // With scale 0 the area is empty and containsPixel() is false for all pixels.
    scale_ = 0;
    return;
  }
  // A 320x480 design on 640x1136 takes the smaller of 2 and 2.37, giving left 0 and top 88;
  // width() and height() need scale_ set first.
  scale_ = std::min(outputWidth / design.width, outputHeight / design.height);
  left_ = (outputWidth - width()) / 2;
  top_ = (outputHeight - height()) / 2;
}

Vec2 Viewport::toPixel(const Vec2& design) const {
  return {left_ + design.x * scale_, top_ + (design_.height - design.y) * scale_};
}

Vec2 Viewport::toDesign(const Vec2& pixel) const {
  if (scale_ <= 0) return {};
  return {(pixel.x - left_) / scale_, design_.height - (pixel.y - top_) / scale_};
}

bool Viewport::containsPixel(const Vec2& pixel) const {
  return pixel.x >= left_ && pixel.x < left_ + width() && pixel.y >= top_ && pixel.y < top_ + height();
}

}  // namespace eng
