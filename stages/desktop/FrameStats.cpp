/*
 * Keeps the frame times in seconds and boils them down to one line of text in milliseconds,
 * sorting a copy for each percentile so that the samples stay in order of arrival.
 */
#include "stages/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace desktop {

double FrameStats::percentile(double fraction) const {
  if (samples_.empty()) return 0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size())));
  // With 10 samples, 0.95 gives ceil(9.5) = 10, so index 9, the largest. A fraction of 0 gives
  // rank 0, which is lifted to 1, the smallest.
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::string FrameStats::summary() const {
  if (samples_.empty()) return "frame time: no frames";
  const double mean = std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
  const double max = *std::max_element(samples_.begin(), samples_.end());
  char text[200];
  std::snprintf(text, sizeof text,
                "frame time over %zu frames: median %.3f ms, 95th percentile %.3f ms, mean %.3f ms, max %.3f ms",
                samples_.size(), percentile(0.5) * 1000, percentile(0.95) * 1000, mean * 1000, max * 1000);
  return text;
}

}  // namespace desktop
