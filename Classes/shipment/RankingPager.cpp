/*
 * Connects a ranking list to the node it is drawn in. An arrow tap only calls onTurn_; the page
 * changes when turn or showPage is called, and the list itself limits the number. Once the node is
 * gone, drawing and swipes do nothing.
 */
#include "shipment/RankingPager.h"

#include "engine/scene/Node.h"

void RankingPager::open(RankingList list, const std::shared_ptr<eng::Node>& parent, const RankingView::Layout& layout,
                        bool japanese, Turn onTurn) {
  list_ = std::move(list);
  parent_ = parent;
  layout_ = layout;
  japanese_ = japanese;
  onTurn_ = std::move(onTurn);
}

void RankingPager::clear() {
  list_.reset();
  parent_.reset();
  onTurn_ = nullptr;
}

void RankingPager::showPage(int page) {
  const auto node = parent();
  if (!list_ || !node) return;
  list_->setPage(page);
  // The arrows keep this pointer, so the pager must outlive them.
  RankingView::drawPage(*node, *list_, japanese_, layout_, [this](int delta) {
    if (onTurn_) onTurn_(delta);
  });
}

void RankingPager::turn(int delta) {
  if (list_) showPage(list_->page() + delta);
}

int RankingPager::swipeTurn(float startY, float endY) const {
  const auto node = parent();
  if (!list_ || !node) return 0;
  const int rise = static_cast<int>(endY - startY);
  // A rise of 100.9 truncates to 100 and turns nothing; 101 gives +1.
  const int delta = rise > kSwipeDistance ? 1 : rise < -kSwipeDistance ? -1 : 0;
  return delta != 0 && RankingView::arrowShown(*node, delta) ? delta : 0;
}

void RankingPager::setArrowsEnabled(bool enabled) {
  if (const auto node = parent()) RankingView::setArrowsEnabled(*node, enabled);
}
