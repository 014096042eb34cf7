/*
 * Turns a pig's size and the screen kind into the rectangle a pig's position may take, and fits
 * points to it. The edges keep half a pig's distance from the outer limits. Layers and start
 * positions come from fixed steps and a table.
 */
#include "farm/FarmArea.h"

#include <array>

namespace {
constexpr float kBottomMargin = 90;
constexpr float kTallTop = 380;
constexpr float kShortTop = 336;
constexpr float kScreenWidth = 320;
// Shown x of a food or dropping stored left or right of the pig area.
constexpr float kShownLeftX = 20;
constexpr float kShownRightX = 300;
constexpr float kLowSlack = 30;

constexpr std::array<int, 10> kStartTable{220, 300, 160, 260, 200, 120, 240, 180, 280, 140};

// Index 23 becomes 3 and a negative one 0, so the result is a valid place in the table.
int wrapped(int index) {
  while (index >= static_cast<int>(kStartTable.size())) index -= static_cast<int>(kStartTable.size());
  return index < 0 ? 0 : index;
}
}  // namespace

FarmArea FarmArea::fromPigSize(float width, float height, bool tall) {
  FarmArea area;
  area.pigWidth = width;
  area.pigHeight = height;
  area.bottom = height * 0.5f + kBottomMargin;
  area.top = (tall ? kTallTop : kShortTop) - height * 0.5f;
  area.left = width * 0.5f;
  area.right = kScreenWidth - width * 0.5f;
  return area;
}

eng::Vec2 FarmArea::clamp(eng::Vec2 point) const {
  if (point.y < bottom) point.y = bottom;
  if (point.y > top) point.y = top;
  if (point.x < left) point.x = left;
  if (point.x > right) point.x = right;
  return point;
}

eng::Vec2 FarmArea::pulledIn(int x, int y, float lift) const {
  eng::Vec2 shown(static_cast<float>(x), static_cast<float>(y));
  if (shown.x < left) shown.x = kShownLeftX;
  if (shown.x > right) shown.x = kShownRightX;
  // With bottom 120 and lift 10, a y of 149 is raised to 130 while 150 stays, because the test
  // includes 30 points of slack.
  if (shown.y - kLowSlack < bottom) shown.y = static_cast<float>(static_cast<int>(bottom + lift));
  if (shown.y > top) shown.y = static_cast<float>(static_cast<int>(top));
  return shown;
}

int FarmArea::pigLayer(float y) {
  // Lower points get higher layers, and a limit belongs to the band below it: 130 gives layer 5,
  // 131 layer 4.
  if (y <= 130) return 5;
  if (y <= 170) return 4;
  if (y <= 210) return 3;
  if (y <= 250) return 2;
  if (y <= 290) return 1;
  return 0;
}

eng::Vec2 FarmArea::startPoint(int index, int drawX, int drawY) {
  return {static_cast<float>(kStartTable[static_cast<size_t>(wrapped(index + drawX))]),
          static_cast<float>(kStartTable[static_cast<size_t>(wrapped(index + drawY))])};
}
