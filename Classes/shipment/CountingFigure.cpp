#include "shipment/CountingFigure.h"

#include <algorithm>

namespace {
constexpr long long kCoarsest = 10000000;
}

int CountingFigure::step(long long remaining) {
  long long s = 1;
  while (remaining > s * 10 && s < kCoarsest) s *= 10;
  return static_cast<int>(s);
}

// Walks the stretches of equal step, coarsest first, so a total in the billions costs
// a few hundred values, not a loop over every point.
std::vector<int> CountingFigure::values(int total) {
  if (total <= 0) return {0};
  std::vector<int> shown;
  const long long t = total;
  for (long long s = kCoarsest; s >= 1; s /= 10) {
    // step(n) == s for n in (s, 10 s]; the finest takes 0 to 10, the coarsest the rest.
    const long long fewest = s == 1 ? 0 : s + 1;
    const long long most = s == kCoarsest ? t : s * 10;
    const long long first = std::max(0LL, t - most);
    const long long last = t - fewest;
    for (long long i = (first + s - 1) / s * s; i <= last; i += s) shown.push_back(static_cast<int>(i));
  }
  return shown;
}
