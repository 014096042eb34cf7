#pragma once

#include <vector>

// The result screen's total: it races through the large digits and slows near the end.
class CountingFigure {
 public:
  static constexpr float kStepTime = 0.05f;

  // How coarse the figure moves while `remaining` is still to go.
  static int step(long long remaining);
  // Every value shown, from 0 to `total`; just 0 for a total of 0 or less.
  static std::vector<int> values(int total);
  // How long the coin sound plays.
  static float duration(int total) { return static_cast<float>(values(total).size()) * kStepTime; }
};
