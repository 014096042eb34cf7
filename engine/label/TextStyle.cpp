#include <tuple>

#include "engine/label/TextLayout.h"

// What every text backend shares: the style key and how a label names its style.
namespace eng {

bool TextStyle::operator<(const TextStyle& o) const {
  return std::tie(text, fontName, fontSize, wrapWidth, alignment) <
         std::tie(o.text, o.fontName, o.fontSize, o.wrapWidth, o.alignment);
}

TextStyle TextLayout::styleOf(const Label& label) {
  return {label.getString(), label.getFontName(), label.getFontSize(), label.getDimensions().width,
          label.getHorizontalAlignment()};
}

}  // namespace eng
