/*
 * Reads the numbers out of a plist text in order and accepts them only when there are exactly as
 * many as expected.
 */
#include <cmath>
#include <cstdlib>

#include "engine/sprite/PlistReader.h"

namespace eng {

std::optional<std::vector<float>> parsePlistNumbers(const std::string& text, size_t expected) {
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p) {
    // Braces are skipped as separators and not matched, so "{{2,3},{4,5}}" and "2,3,4,5" both give
    // 2, 3, 4, 5.
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end == p || !std::isfinite(value)) return std::nullopt;
    numbers.push_back(static_cast<float>(value));
    p = end;
  }
  if (numbers.size() != expected) return std::nullopt;
  return numbers;
}

}  // namespace eng
