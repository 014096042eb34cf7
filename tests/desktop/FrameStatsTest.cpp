// The frame-time figures the stage prints at exit.
#include <gtest/gtest.h>

#include <vector>

#include "stages/desktop/FrameStats.h"

namespace {

TEST(FrameStats, NearestRankPercentiles) {
  const struct {
    std::vector<double> ms;
    double median, p95;
  } cases[] = {
      {{}, 0, 0},
      {{7}, 7, 7},
      {{4, 1, 3, 2}, 2, 4},
      {{5, 1, 2, 3, 4}, 3, 5},
      // One long frame among twenty moves the 95th percentile, not the median.
      {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 40}, 2, 3},
  };
  for (const auto& c : cases) {
    desktop::FrameStats stats;
    for (double ms : c.ms) stats.add(ms / 1000);
    EXPECT_DOUBLE_EQ(stats.percentile(0.5) * 1000, c.median) << c.ms.size() << " frames";
    EXPECT_DOUBLE_EQ(stats.percentile(0.95) * 1000, c.p95) << c.ms.size() << " frames";
  }
}

TEST(FrameStats, SummaryNamesMedianAndPercentile) {
  desktop::FrameStats stats;
  EXPECT_EQ(stats.summary(), "frame time: no frames");
  for (double ms : {1.0, 2.0, 3.0, 10.0}) stats.add(ms / 1000);
  EXPECT_EQ(stats.summary(),
            "frame time over 4 frames: median 2.000 ms, 95th percentile 10.000 ms, mean 4.000 ms, max 10.000 ms");
}

}  // namespace
