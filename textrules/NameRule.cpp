/*
 * Decides whether an owner name is refused, first by searching its bytes for forbidden marks, then
 * by decoding it as UTF-8 until a refused code point turns up.
 */
#include "textrules/NameRule.h"

#include <unicode/utf8.h>

#include <cstdint>

bool NameRule::refusedCodePoint(int codePoint) {
  // The space, 0x20, is the first code point allowed.
  if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F)) return true;
  // Embeddings and overrides, then isolates: they reorder whatever follows the name.
  if ((codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069)) return true;
  return codePoint == 0x2028 || codePoint == 0x2029;
}

bool NameRule::refuses(std::string_view name, Form form) {
  if (name.find_first_of(kMarks) != std::string_view::npos) return true;
  if (form == Form::NameChange && name.find(kYen) != std::string_view::npos) return true;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 codePoint = 0;
    // U8_NEXT moves i past what it reads, so the loop has no step of its own.
    U8_NEXT(bytes, i, length, codePoint);
    if (codePoint < 0 || refusedCodePoint(codePoint)) return true;  // negative: ill-formed bytes
  }
  return false;
}
