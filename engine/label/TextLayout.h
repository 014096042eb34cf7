#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/label/Label.h"

namespace eng {

// What decides how a text looks; the layout cache key.
struct TextStyle {
  std::string text;
  std::string fontName;
  float fontSize = 12;
  float wrapWidth = 0;  // 0 = no wrapping
  TextAlignment alignment = TextAlignment::Center;
  bool operator<(const TextStyle& o) const;
};

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Measures and draws texts with pango and cairo, so a renderer draws exactly what was
// measured. Main thread only.
class TextLayout {
 public:
  // The family every font name maps to.
  static constexpr const char* kFontFamily = "IPAPGothic";

  // Size in design points (cached by style).
  static Size measure(const TextStyle& style);
  // The text drawn in the colour at `scale` pixels per design point; the image covers the
  // measured size (at least that of boxSize when given).
  static RgbaImage render(const TextStyle& style, const Color3B& color, float scale, const Size& boxSize = {});
  static TextStyle styleOf(const Label& label);
  static void clearCache();
};

}  // namespace eng
