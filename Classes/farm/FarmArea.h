#pragma once

#include "engine/base/Geometry.h"

// Where pigs may stand, fixed from the first pig's size, and where food and
// droppings stored outside it are shown. Design points, y up.
struct FarmArea {
  float bottom = 0;
  float top = 0;
  float left = 0;
  float right = 0;
  float pigWidth = 0;
  float pigHeight = 0;

  static FarmArea fromPigSize(float width, float height, bool tall);

  // y first (bottom, then top), then x (left, then right).
  eng::Vec2 clamp(eng::Vec2 point) const;
  // A stored food or dropping pulled into the farm for display only; the two
  // differ only in how far above the bottom a low one is put.
  eng::Vec2 foodShown(int x, int y) const { return pulledIn(x, y, kFoodLift); }
  eng::Vec2 unchiShown(int x, int y) const { return pulledIn(x, y, kUnchiLift); }

  // Drawing order by height: lower pigs are drawn in front.
  static int pigLayer(float y);
  // The start point of pig `index` (1-based) from two draws of 0 to 9.
  static eng::Vec2 startPoint(int index, int drawX, int drawY);

  static constexpr float kFoodLift = 40;
  static constexpr float kUnchiLift = 70;

 private:
  eng::Vec2 pulledIn(int x, int y, float lift) const;
};
