#include "stages/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace desktop {

float WindowFit::scaleFor(const eng::Size& usable, const eng::Size& design) {
  if (design.width <= 0 || design.height <= 0 || usable.width <= 0 || usable.height <= 0) return 1;
  const float room = std::min(usable.width * kWidthShare / design.width, usable.height * kHeightShare / design.height);
  return std::clamp(room, kMinScale, kMaxScale);
}

eng::Size WindowFit::windowFor(const eng::Size& usable, const eng::Size& design) {
  const float scale = scaleFor(usable, design);
  // A hair over the product is the product: 783.0 must not round down to 782.
  constexpr float kHair = 1e-3f;
  return {std::floor(design.width * scale + kHair), std::floor(design.height * scale + kHair)};
}

}  // namespace desktop
