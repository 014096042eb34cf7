#pragma once

// The fullness meter of the status popup: a bar in one of three colours whose
// width follows the fullness index.
class FullnessMeter {
 public:
  // 1 hungry (0.3 or less), 2 between, 3 full (0.7 or more), for "graph_%d.png".
  static int picture(double fullness);
};
