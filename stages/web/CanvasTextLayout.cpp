// The engine's text layout on the web stage: the browser's canvas measures and draws with
// the page's fonts, so Japanese shows wherever the phone has a Japanese font.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/label/TextLayout.h"

namespace {

// Lines broken as the other stages break them: at spaces where it can, else between
// characters, never wider than the wrap width. Sizes are in design points.
EM_JS(void, hog_text_measure, (const char* text, float size, float wrap, float* out), {
  const t = Module.hogText;
  const m = t.layout(UTF8ToString(text), size, wrap);
  HEAPF32[out >> 2] = m.width;
  HEAPF32[(out >> 2) + 1] = m.height;
});

EM_JS(void, hog_text_render, (const char* text, float size, float wrap, int align, int r, int g, int b, float scale,
                              float boxWidth, float boxHeight, unsigned char* pixels, int width, int height), {
  Module.hogText.render(UTF8ToString(text), size, wrap, align, [r, g, b], scale, boxWidth, boxHeight,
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

std::map<eng::TextStyle, eng::Size>& measureCache() {
  static std::map<eng::TextStyle, eng::Size> cache;
  return cache;
}

}  // namespace

namespace eng {

Size TextLayout::measure(const TextStyle& style) {
  auto& cache = measureCache();
  if (const auto found = cache.find(style); found != cache.end()) return found->second;
  float out[2] = {0, 0};
  hog_text_measure(style.text.c_str(), style.fontSize, style.wrapWidth, out);
  const Size size{style.wrapWidth > 0 ? style.wrapWidth : out[0], out[1]};
  // Texts change with every points display; keep the cache from growing without end.
  if (cache.size() > 4096) cache.clear();
  cache.emplace(style, size);
  return size;
}

RgbaImage TextLayout::render(const TextStyle& style, const Color3B& color, float scale, const Size& boxSize) {
  const Size measured = measure(style);
  const float width = std::max(measured.width, boxSize.width);
  const float height = std::max(measured.height, boxSize.height);
  RgbaImage image;
  image.width = std::max(1, static_cast<int>(std::ceil(width * scale)));
  image.height = std::max(1, static_cast<int>(std::ceil(height * scale)));
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
  hog_text_render(style.text.c_str(), style.fontSize, style.wrapWidth, alignmentCode(style.alignment), color.r,
                  color.g, color.b, scale, width, height, image.pixels.data(), image.width, image.height);
  return image;
}

void TextLayout::clearCache() { measureCache().clear(); }

}  // namespace eng
