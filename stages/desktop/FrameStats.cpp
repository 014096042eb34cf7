#include "stages/desktop/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace desktop {

std::string FrameStats::summary() const {
  if (samples_.empty()) return "frame time: no frames";
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
  const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  char text[160];
  std::snprintf(text, sizeof text, "frame time over %zu frames: mean %.3f ms, 95th percentile %.3f ms, max %.3f ms",
                sorted.size(), mean * 1000, p95 * 1000, sorted.back() * 1000);
  return text;
}

}  // namespace desktop
