/*
 * Keeps a label's content size in step with its text, font, wrap box and alignment. The setters
 * store their value and call relayout(), which measures the style TextLayout builds from the
 * label, so the size is current when a setter returns. create() fills the fields directly and so
 * measures once.
 */
#include "engine/label/Label.h"

#include <algorithm>

#include "engine/label/TextLayout.h"

namespace eng {

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions, TextAlignment alignment) {
  auto label = std::make_shared<Label>();
  label->text_ = text;
  label->fontName_ = fontName;
  label->fontSize_ = fontSize;
  label->dimensions_ = dimensions;
  label->alignment_ = alignment;
  label->relayout();
  return label;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

void Label::setString(const std::string& text) {
  // An unchanged text keeps its size, so the measuring is skipped.
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFontName(const std::string& fontName) {
  fontName_ = fontName;
  relayout();
}

void Label::setFontSize(float size) {
  fontSize_ = size;
  relayout();
}

void Label::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  relayout();
}

Rect Label::getInkRect() const { return TextLayout::inkRect(TextLayout::styleOf(*this), getContentSize()); }

Rect Label::getPictureRect() const { return TextLayout::pictureRect(TextLayout::styleOf(*this), getContentSize()); }

void Label::relayout() {
  const Size measured = TextLayout::measure(TextLayout::styleOf(*this));
  // A wrap width is taken as given, while the height can only grow: dimensions 200 x 10 around
  // text 30 high give 200 x 30.
  setContentSize(
      {dimensions_.width > 0 ? dimensions_.width : measured.width, std::max(measured.height, dimensions_.height)});
}

}  // namespace eng
