/*
 * Shortens a text by dropping whole UTF-8 characters from its end until the rest plus "…" fits the
 * width.
 */
#include "shell/FitText.h"

#include "engine/label/TextLayout.h"
#include "shell/GameFont.h"

namespace {

const std::string kEllipsis = "…";

float widthOf(const std::string& text, float fontSize) {
  return eng::TextLayout::measure({text, kGameFont, fontSize, 0, eng::TextAlignment::Left}).width;
}

// Where the UTF-8 character before `end` starts.
size_t previousCharacter(const std::string& text, size_t end) {
  size_t at = end;
  while (at > 0) {
    --at;
    // Bytes of the form 10xxxxxx continue a character: for "é" (c3 a9) the loop passes a9 and
    // stops at c3.
    if ((static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) break;
  }
  return at;
}

}  // namespace

std::string FitText::toWidth(const std::string& text, float fontSize, float maxWidth) {
  if (widthOf(text, fontSize) <= maxWidth) return text;
  size_t end = text.size();
  while (end > 0) {
    end = previousCharacter(text, end);
    const std::string cut = text.substr(0, end) + kEllipsis;
    if (widthOf(cut, fontSize) <= maxWidth) return cut;
  }
  // Even a width too small for "…" alone gets "…" back.
  return kEllipsis;
}
