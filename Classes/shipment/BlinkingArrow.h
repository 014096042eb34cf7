#pragma once

namespace eng {
class Node;
}

// Page arrows that blink once a second by fading, not by hiding: a hidden button
// takes no touches, so a tap in the dark half of a blink would be lost.
class BlinkingArrow {
 public:
  static constexpr float kPeriod = 1.0f;
  static constexpr float kFade = 0.05f;

  static void start(eng::Node& arrow);
};
