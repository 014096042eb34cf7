#include "engine/label/TextPlacement.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float alignFactor(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left: return 0;
    case TextAlignment::Right: return 1;
    case TextAlignment::Center: break;
  }
  return 0.5f;
}

}  // namespace

TextPlacement::TextPlacement(const TextStyle& style, const MeasuredText& measured, const Size& boxSize)
    : measured_(measured),
      box_(std::max(measured.size.width, boxSize.width), std::max(measured.size.height, boxSize.height)) {
  // A wrapped text fills its wrap width already; an unwrapped one sits in the spare width.
  if (style.wrapWidth <= 0) shift_ = (box_.width - measured.size.width) * alignFactor(style.alignment);
}

Rect TextPlacement::inkRect() const {
  const Rect& ink = measured_.ink;
  if (ink.size.width <= 0 || ink.size.height <= 0) return {};
  return {ink.minX() + shift_, box_.height - ink.maxY(), ink.size.width, ink.size.height};
}

Rect TextPlacement::pictureRect() const {
  const Rect ink = inkRect();
  if (ink.size.width <= 0) return {0, 0, box_.width, box_.height};
  // Whole points keep the picture's pixels on the box's grid; the margin keeps it clear of
  // the ink by more than a pixel at any scale, as smoothing (and a rasteriser snapping glyphs
  // to whole pixels at one pixel a point) reaches past the measured ink.
  constexpr float kClear = 2.0f;
  const float x0 = std::floor(std::min(0.0f, ink.minX() - kClear));
  const float y0 = std::floor(std::min(0.0f, ink.minY() - kClear));
  const float x1 = std::ceil(std::max(box_.width, ink.maxX() + kClear));
  const float y1 = std::ceil(std::max(box_.height, ink.maxY() + kClear));
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 TextPlacement::pictureOrigin() const {
  const Rect picture = pictureRect();
  return {picture.minX(), box_.height - picture.maxY()};
}

}  // namespace eng
