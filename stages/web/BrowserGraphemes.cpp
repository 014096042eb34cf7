// Characters as the reader sees them, found by the browser's own segmenter.
#include <emscripten.h>

#include <algorithm>

#include "engine/label/Graphemes.h"

namespace {

// Bytes of the longest start holding at most `codePoints` code points that ends between
// grapheme clusters; -1 when the bytes are not UTF-8.
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(int, hog_whole_prefix_bytes, (const char* text, int length, int codePoints), {
  let s;
  try {
    s = new TextDecoder("utf-8", { fatal: true }).decode(HEAPU8.slice(text, text + length));
  } catch (e) {
    return -1;
  }
  let count = 0, bytes = 0;
  // Made once: the first segmenter costs the browser tens of milliseconds.
  Module.hogGraphemes = Module.hogGraphemes || new Intl.Segmenter(undefined, { granularity: "grapheme" });
  for (const { segment } of Module.hogGraphemes.segment(s)) {
    const n = Array.from(segment).length;
    if (count + n > codePoints) break;
    count += n;
    bytes += lengthBytesUTF8(segment);
  }
  return bytes;
});
// clang-format on

bool isLead(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

namespace eng {

std::string wholeCharacterPrefix(const std::string& text, size_t codePoints) {
  // A text within the limit is kept whole, cut nowhere (the empty text of a new box too).
  if (static_cast<size_t>(std::count_if(text.begin(), text.end(), isLead)) <= codePoints) return text;
  const int bytes = hog_whole_prefix_bytes(text.data(), static_cast<int>(text.size()), static_cast<int>(codePoints));
  if (bytes >= 0) return text.substr(0, static_cast<size_t>(bytes));
  // Not UTF-8: cut at code points.
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isLead(text[i]) && seen++ == codePoints) return text.substr(0, i);
  }
  return text;
}

}  // namespace eng
