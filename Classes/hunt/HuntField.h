#pragma once

#include <array>

#include "engine/base/Geometry.h"

namespace eng {
class Random48;
}

// Where a hunt's piglets hop to: a column and a row picked from the scene's tables,
// offset by the piglet's number so the five spread out.
class HuntField {
 public:
  static constexpr std::array<float, 10> kColumns{180, 60, 240, 120, 210, 300, 150, 90, 270, 30};
  static constexpr std::array<float, 10> kMeadowRows{200, 260, 160, 240, 190, 120, 220, 180, 140, 280};
  // The last row sat at 0, the bottom edge, where the field bounds pinned the piglet
  // every frame; it now stands in the field like the others.
  static constexpr std::array<float, 10> kPondRows{150, 160, 180, 190, 200, 220, 240, 260, 280, 170};
  static constexpr float kTallShift = 44;

  // Piglet i (1 to 5) with the column drawn before the row.
  static eng::Vec2 position(int i, int columnDraw, int rowDraw, const std::array<float, 10>& rows, bool tall);
  static eng::Vec2 drawPosition(eng::Random48& random, int i, const std::array<float, 10>& rows, bool tall);

  // Off-screen spots a missed piglet runs to: x from one draw of 2, y from one of 4.
  static eng::Vec2 escape(int sideDraw, int rowDraw, bool tall);
  static eng::Vec2 drawEscape(eng::Random48& random, bool tall);
};
