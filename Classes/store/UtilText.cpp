/*
 * Small text helpers that count UTF-8 characters, split fields, drop carriage returns and read a
 * leading number without throwing on bad input.
 */
#include <bit>
#include <cctype>
#include <climits>
#include <cstdint>

#include "store/Util.h"

int Util::strlen_utf8(const std::string& text) {
  const size_t size = text.size();
  size_t i = 0;
  // A byte order mark at the start is skipped and not counted.
  if (size > 2 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0xBB &&
      static_cast<uint8_t>(text[2]) == 0xBF)
    i = 3;
  int count = 0;
  while (i < size) {
    ++count;
    // Clearing the two low bits caps the step at 6: 0xE3 becomes 0xE0 with three leading ones, so
    // three bytes, and 0xFF gives 6. A sequence cut off at the end still counts once.
    const auto byte = static_cast<uint8_t>(text[i]);
    // A lead byte says how long its sequence is; a stray continuation byte counts alone.
    i += byte < 0x80 ? 1 : static_cast<size_t>(std::countl_one(static_cast<uint8_t>(byte & 0xFC)));
  }
  return count;
}

// Empty fields between delimiters are kept, but none is added after a final delimiter: "a,,b,"
// gives "a", "" and "b".
std::vector<std::string> Util::split(const std::string& text, char delimiter) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (start < text.size()) {
    const size_t cut = text.find(delimiter, start);
    if (cut == std::string::npos) {
      fields.push_back(text.substr(start));
      break;
    }
    fields.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
  return fields;
}

std::string Util::removeCR(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (c != '\r') out.push_back(c);
  return out;
}

// Text after the number is ignored and a missing number is 0: "12kg" gives 12, "kg" gives 0.
int Util::leadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{INT_MAX} + 1) break;  // clamped below; more digits change nothing
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
