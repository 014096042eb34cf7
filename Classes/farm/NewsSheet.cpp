/*
 * Turns a finished touch's sideways travel into a page turn; a tap or a drag of 100 or less turns
 * nothing.
 */
#include "farm/NewsSheet.h"

#include "engine/input/Touch.h"

std::shared_ptr<NewsSheet> NewsSheet::create(std::function<void(int step)> onTurn) {
  auto sheet = std::make_shared<NewsSheet>();
  sheet->onTurn_ = std::move(onTurn);
  return sheet;
}

void NewsSheet::widgetTouchEnded(const eng::Touch& touch) {
  const float dx = touch.getLocation().x - touch.getStartLocation().x;
  if (!onTurn_) return;
  if (dx > kSwipe) onTurn_(-1);
  if (dx < -kSwipe) onTurn_(1);
}
