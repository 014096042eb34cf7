// The engine's text layout on the web stage: the browser's canvas measures and draws with
// the page's fonts, so Japanese shows wherever the phone has a Japanese font.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/label/TextLayout.h"

namespace {

// Lines broken as the other stages break them: at spaces where it can, else between
// characters, never wider than the wrap width. Sizes are in design points; the ink is
// [left, top, right, bottom] from the layout's top-left corner, y down, all zero without ink.
EM_JS(void, hog_text_measure, (const char* text, float size, float wrap, int align, float* out), {
  const t = Module.hogText;
  const s = UTF8ToString(text);
  const m = t.layout(s, size, wrap);
  const ink = t.ink(s, size, wrap, align) || [0, 0, 0, 0];
  HEAPF32.set([m.width, m.height, ink[0], ink[1], ink[2], ink[3]], out >> 2);
});

EM_JS(void, hog_text_render, (const char* text, float size, float wrap, int align, int r, int g, int b, float scale,
                              float boxWidth, float originX, float originY, unsigned char* pixels, int width, int height), {
  Module.hogText.render(UTF8ToString(text), size, wrap, align, [r, g, b], scale, boxWidth, originX, originY,
                        HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});

int alignmentCode(eng::TextAlignment alignment) {
  switch (alignment) {
    case eng::TextAlignment::Left: return 0;
    case eng::TextAlignment::Right: return 2;
    case eng::TextAlignment::Center: break;
  }
  return 1;
}

struct Measured {
  eng::Size size;
  eng::Rect ink;  // from the layout's top-left corner, y down; empty without ink
};

std::map<eng::TextStyle, Measured>& measureCache() {
  static std::map<eng::TextStyle, Measured> cache;
  return cache;
}

Measured measured(const eng::TextStyle& style) {
  auto& cache = measureCache();
  if (const auto found = cache.find(style); found != cache.end()) return found->second;
  float out[6] = {0, 0, 0, 0, 0, 0};
  hog_text_measure(style.text.c_str(), style.fontSize, style.wrapWidth, alignmentCode(style.alignment), out);
  Measured m;
  m.size = {style.wrapWidth > 0 ? style.wrapWidth : out[0], out[1]};
  if (out[4] > out[2] && out[5] > out[3]) m.ink = {out[2], out[3], out[4] - out[2], out[5] - out[3]};
  // Texts change with every points display; keep the cache from growing without end.
  if (cache.size() > 4096) cache.clear();
  cache.emplace(style, m);
  return m;
}

// How far a text stands off its box's left edge when the box is wider than the text.
float alignShift(const eng::TextStyle& style, const Measured& m, float boxWidth) {
  if (style.wrapWidth > 0) return 0;
  const float spare = boxWidth - m.size.width;
  return spare * (style.alignment == eng::TextAlignment::Left    ? 0
                  : style.alignment == eng::TextAlignment::Right ? 1.0f
                                                                 : 0.5f);
}

}  // namespace

namespace eng {

Size TextLayout::measure(const TextStyle& style) { return measured(style).size; }

Rect TextLayout::inkRect(const TextStyle& style, const Size& boxSize) {
  const Measured m = measured(style);
  if (m.ink.size.width <= 0) return {};
  const float width = std::max(m.size.width, boxSize.width);
  const float height = std::max(m.size.height, boxSize.height);
  const float left = m.ink.minX() + alignShift(style, m, width);
  // The text sits at the top of its box; local y runs up.
  return {left, height - m.ink.maxY(), m.ink.size.width, m.ink.size.height};
}

Rect TextLayout::pictureRect(const TextStyle& style, const Size& boxSize) {
  const Measured m = measured(style);
  const float width = std::max(m.size.width, boxSize.width);
  const float height = std::max(m.size.height, boxSize.height);
  const Rect ink = inkRect(style, boxSize);
  if (ink.size.width <= 0) return {0, 0, width, height};
  // Whole points keep the picture's pixels on the box's grid; the margin covers the
  // canvas's smoothing, which reaches past the measured ink.
  constexpr float kClear = 2.0f;
  const float x0 = std::floor(std::min(0.0f, ink.minX() - kClear));
  const float y0 = std::floor(std::min(0.0f, ink.minY() - kClear));
  const float x1 = std::ceil(std::max(width, ink.maxX() + kClear));
  const float y1 = std::ceil(std::max(height, ink.maxY() + kClear));
  return {x0, y0, x1 - x0, y1 - y0};
}

RgbaImage TextLayout::render(const TextStyle& style, const Color3B& color, float scale, const Size& boxSize) {
  const Measured m = measured(style);
  const float width = std::max(m.size.width, boxSize.width);
  const float height = std::max(m.size.height, boxSize.height);
  const Rect picture = pictureRect(style, boxSize);
  RgbaImage image;
  image.width = std::max(1, static_cast<int>(std::ceil(picture.size.width * scale)));
  image.height = std::max(1, static_cast<int>(std::ceil(picture.size.height * scale)));
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
  // The picture's top-left corner in box space (y down).
  const float originX = picture.minX(), originY = height - picture.maxY();
  hog_text_render(style.text.c_str(), style.fontSize, style.wrapWidth, alignmentCode(style.alignment), color.r,
                  color.g, color.b, scale, width, originX, originY, image.pixels.data(), image.width, image.height);
  return image;
}

void TextLayout::clearCache() { measureCache().clear(); }

}  // namespace eng
