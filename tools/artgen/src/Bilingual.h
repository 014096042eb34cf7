#pragma once
#include "Picture.h"

#include <functional>
#include <string>
#include <vector>

namespace artgen {

// A text in both of the game's languages.
struct Words {
    std::string ja;
    std::string en;
};

using TextPainterFn = std::function<void(cairo_t*, const std::string& text)>;

// Adds the picture twice: to <base>.plist with the Japanese text and to <base>_en.plist with the English one.
void addBilingual(std::vector<Picture>& out, const std::string& base, const std::string& name, int w, int h,
                  const Words& words, const TextPainterFn& paint);

} // namespace artgen
