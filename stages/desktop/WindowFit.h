#pragma once

#include "engine/base/Geometry.h"

namespace desktop {

// The window a game opens in on a screen with this usable area (pixels): the design size
// at the largest scale that leaves a margin round it, not only whole or half steps, up to
// twice the design size (what the "hd" pictures are made for). The viewport letterboxes
// whatever the window becomes afterwards.
struct WindowFit {
  static constexpr float kMaxScale = 2.0f;
  static constexpr float kMinScale = 0.5f;
  static constexpr float kWidthShare = 0.95f;  // of the usable width
  static constexpr float kHeightShare = 0.9f;  // of the usable height: room for the title bar

  static float scaleFor(const eng::Size& usable, const eng::Size& design);
  // Whole pixels, the design's proportions.
  static eng::Size windowFor(const eng::Size& usable, const eng::Size& design);
};

}  // namespace desktop
