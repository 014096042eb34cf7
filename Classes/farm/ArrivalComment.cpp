/*
 * Prepares a breed's comment for the status popup by breaking it into lines and choosing a box for
 * its length.
 */
#include "farm/ArrivalComment.h"

#include <algorithm>
#include <vector>

#include "store/Util.h"

namespace {
const std::string kFullStop = "。";

std::string fullStopsAsSlashes(std::string text) {
  // The full stop takes several bytes and the slash one, so the search goes on just past the
  // slash.
  for (size_t at = text.find(kFullStop); at != std::string::npos; at = text.find(kFullStop, at + 1))
    text.replace(at, kFullStop.size(), "/");
  return text;
}

}  // namespace

std::string ArrivalComment::lines(const std::string& comment) {
  std::string text = fullStopsAsSlashes(comment);
  // The data file writes its commas as "_".
  std::replace(text.begin(), text.end(), '_', ',');
  const std::vector<std::string> split = Util::split(text, '/');
  if (split.size() == 1) return split[0] + "\n";
  // "A。B" has become "A/B" by now and ends up as "A" above "B".
  if (split.size() == 2) return split[0] + "\n" + split[1];
  return text;
}

ArrivalComment::EnglishBox ArrivalComment::englishBox(const std::string& text) {
  // Counts bytes, and exactly 40 still gets the narrower box with the larger font.
  if (text.size() > kLongBytes) return {0.6f, 11};
  return {0.5f, 12};
}
