// The engine's text layout on the web stage: the browser's canvas measures and draws with
// the page's fonts, so Japanese shows wherever the phone has a Japanese font.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/label/TextLayout.h"
#include "engine/label/TextPlacement.h"

namespace {

// Lines broken as the other stages break them: at spaces where it can, else between
// characters, never wider than the wrap width. Sizes are in design points; the ink is
// [left, top, right, bottom] from the layout's top-left corner, y down, all zero without ink.
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_text_measure, (const char* text, float size, float wrap, int align, float* out), {
  const t = Module.hogText;
  const s = UTF8ToString(text);
  const m = t.layout(s, size, wrap);
  const ink = t.ink(s, size, wrap, align) || [0, 0, 0, 0];
  HEAPF32.set([m.width, m.height, ink[0], ink[1], ink[2], ink[3]], out >> 2);
});
// clang-format on

// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_text_render, (const char* text, float size, float wrap, int align, int r, int g, int b, float scale,
                              float boxWidth, float originX, float originY, unsigned char* pixels, int width, int height), {
  Module.hogText.render(UTF8ToString(text), size, wrap, align, [r, g, b], scale, boxWidth, originX, originY,
                        HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
// clang-format on

int alignmentCode(eng::TextAlignment alignment) {
  switch (alignment) {
    case eng::TextAlignment::Left: return 0;
    case eng::TextAlignment::Right: return 2;
    case eng::TextAlignment::Center: break;
  }
  return 1;
}

std::map<eng::TextStyle, eng::MeasuredText>& measureCache() {
  static std::map<eng::TextStyle, eng::MeasuredText> cache;
  return cache;
}

eng::MeasuredText measured(const eng::TextStyle& style) {
  auto& cache = measureCache();
  if (const auto found = cache.find(style); found != cache.end()) return found->second;
  float out[6] = {0, 0, 0, 0, 0, 0};
  hog_text_measure(style.text.c_str(), style.fontSize, style.wrapWidth, alignmentCode(style.alignment), out);
  eng::MeasuredText m;
  m.size = {style.wrapWidth > 0 ? style.wrapWidth : out[0], out[1]};
  if (out[4] > out[2] && out[5] > out[3]) m.ink = {out[2], out[3], out[4] - out[2], out[5] - out[3]};
  // Texts change with every points display; keep the cache from growing without end.
  if (cache.size() > 4096) cache.clear();
  cache.emplace(style, m);
  return m;
}

}  // namespace

namespace eng {

Size TextLayout::measure(const TextStyle& style) { return measured(style).size; }

Rect TextLayout::inkRect(const TextStyle& style, const Size& boxSize) {
  return TextPlacement(style, measured(style), boxSize).inkRect();
}

Rect TextLayout::pictureRect(const TextStyle& style, const Size& boxSize) {
  return TextPlacement(style, measured(style), boxSize).pictureRect();
}

RgbaImage TextLayout::render(const TextStyle& style, const Color3B& color, float scale, const Size& boxSize) {
  const TextPlacement placement(style, measured(style), boxSize);
  const Rect picture = placement.pictureRect();
  RgbaImage image;
  image.width = std::max(1, static_cast<int>(std::ceil(picture.size.width * scale)));
  image.height = std::max(1, static_cast<int>(std::ceil(picture.size.height * scale)));
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
  const Vec2 origin = placement.pictureOrigin();
  hog_text_render(style.text.c_str(), style.fontSize, style.wrapWidth, alignmentCode(style.alignment), color.r, color.g,
                  color.b, scale, placement.box().width, origin.x, origin.y, image.pixels.data(), image.width,
                  image.height);
  return image;
}

void TextLayout::clearCache() { measureCache().clear(); }

}  // namespace eng
