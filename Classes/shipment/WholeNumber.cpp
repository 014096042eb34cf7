/*
 * Parses a text field as an int by trimming blanks and requiring the number to fill what remains.
 */
#include "shipment/WholeNumber.h"

#include <charconv>

std::optional<int> wholeNumber(const std::string& field) {
  const size_t begin = field.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  const size_t end = field.find_last_not_of(" \t\r\n") + 1;
  const char* first = field.data() + begin;
  const char* last = field.data() + end;
  // from_chars accepts a minus sign but no plus.
  if (*first == '+') ++first;
  int value = 0;
  const auto [stop, error] = std::from_chars(first, last, value);
  if (error != std::errc() || stop != last) return std::nullopt;
  return value;
}
