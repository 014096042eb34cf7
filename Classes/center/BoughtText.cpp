/*
 * Prepares the title, line break and wrap width for an arrival popup.
 */
#include "center/BoughtText.h"

namespace {

constexpr size_t kLongComment = 40;
const std::string kFullStop = "。";

}  // namespace

std::string BoughtText::title(bool japanese) { return japanese ? "入荷しました" : "Piggy Bought"; }

std::string BoughtText::comment(const std::string& text, bool japanese) {
  if (!japanese) return text;
  const size_t first = text.find(kFullStop);
  // The second search starts past the whole multi-byte stop, so "A。B。" is broken after "A。" while
  // "A。" alone is returned unchanged.
  if (first == std::string::npos || text.find(kFullStop, first + kFullStop.size()) == std::string::npos) return text;
  std::string out = text;
  out.insert(first + kFullStop.size(), "\n");
  return out;
}

float BoughtText::wrapWidth(const std::string& text, float popupWidth) {
  return popupWidth * (text.size() > kLongComment ? 0.85f : 0.6f);
}
