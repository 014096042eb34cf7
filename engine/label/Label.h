#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };

// A text in one font and size. Every font name maps to the packaged CJK-capable family, so
// Japanese and English both show. Content size comes from the real font metrics (pango);
// with a wrap width the text breaks into lines of at most that width. Anchor (0.5, 0.5).
// The colour is the node colour.
class Label : public Node {
 public:
  static std::shared_ptr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(0, 0),
                                       TextAlignment alignment = TextAlignment::Center);
  Label();
  const char* kind() const override { return "label"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // Width 0 = no wrapping; a height bigger than the text's keeps the box that tall.
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextAlignment alignment);
  TextAlignment getHorizontalAlignment() const { return alignment_; }
  // Where the letters' ink lies in the label's own points (y up from the content box's
  // bottom-left corner); it may reach past the content box. Empty for a text without ink.
  Rect getInkRect() const;
  // What a stage's picture of the label must cover: the content box and the ink.
  Rect getPictureRect() const;

 private:
  void relayout();

  std::string text_;
  std::string fontName_ = "Helvetica";
  float fontSize_ = 12;
  Size dimensions_;
  TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace eng
