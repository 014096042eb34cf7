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
  // Where the text's ink lies in a box of at least the measured size (boxSize when bigger),
  // in the box's own points, y up from its bottom-left corner; empty for a text without ink.
  // Letters reach below the line box (g, j, p, y) and past its sides (italics, some kana).
  static Rect inkRect(const TextStyle& style, const Size& boxSize = {});
  // What a picture of the text must cover, in the same space: the box and the ink, to whole points.
  static Rect pictureRect(const TextStyle& style, const Size& boxSize = {});
  // The text drawn in the colour at `scale` pixels per design point; the image covers
  // pictureRect(style, boxSize).
  static RgbaImage render(const TextStyle& style, const Color3B& color, float scale, const Size& boxSize = {});
  static TextStyle styleOf(const Label& label);
  static void clearCache();
};

}  // namespace eng
