#pragma once
#include "Color.h"

#include <cairo.h>

#include <string>

namespace artgen {

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 14; // points; shrunk until the text fits its box
    Color color{0, 0, 0, 1};
    bool bold = true;
    Align align = Align::Center;
    double outline = 0; // outline width in points, 0 = none
    Color outlineColor{1, 1, 1, 1};
};

// Draws text (pango, the game's CJK-capable family) centred vertically in a box.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextStyle& style);

inline constexpr const char* kFontFamily = "IPAPGothic";

} // namespace artgen
