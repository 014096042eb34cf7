#include "engine/label/Graphemes.h"

#include <pango/pango.h>

#include <vector>

namespace eng {
namespace {

bool isLead(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Byte offset of each code point, and the text's end.
std::vector<size_t> codePointOffsets(const std::string& text) {
  std::vector<size_t> offsets;
  for (size_t i = 0; i < text.size(); ++i)
    if (isLead(text[i])) offsets.push_back(i);
  offsets.push_back(text.size());
  return offsets;
}

}  // namespace

std::string wholeCharacterPrefix(const std::string& text, size_t codePoints) {
  const std::vector<size_t> offsets = codePointOffsets(text);
  const size_t total = offsets.size() - 1;
  if (total <= codePoints) return text;
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    return text.substr(0, offsets[codePoints]);
  // One entry per position between code points; is_cursor_position marks cluster edges.
  std::vector<PangoLogAttr> attrs(total + 1);
  pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_from_string("C"), attrs.data(),
                      static_cast<int>(attrs.size()));
  size_t cut = codePoints;
  while (cut > 0 && !attrs[cut].is_cursor_position) --cut;
  return text.substr(0, offsets[cut]);
}

}  // namespace eng
