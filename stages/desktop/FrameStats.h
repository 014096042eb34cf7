#pragma once

#include <string>
#include <vector>

namespace desktop {

// Work time of each frame: game update, drawing and presenting, not the wait for the next frame.
class FrameStats {
 public:
  void add(double seconds) { samples_.push_back(seconds); }
  size_t count() const { return samples_.size(); }
  // The nearest-rank percentile (0.5 the median) in seconds; 0 without frames.
  double percentile(double fraction) const;
  // "frame time over N frames: median X ms, 95th percentile Y ms, mean Z ms, max W ms".
  std::string summary() const;

 private:
  std::vector<double> samples_;
};

}  // namespace desktop
