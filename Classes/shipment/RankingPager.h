#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "shipment/RankingList.h"
#include "shipment/RankingView.h"

namespace eng {
class Node;
}

// The ranking list a scene shows and its page turning, the same for every list of
// both scenes: the page drawn into the list's node, the arrows under and above it and
// the vertical swipes that stand for them. The scene keeps its named operations and
// its click; the pager keeps the list, its page and the node it is drawn in.
class RankingPager {
 public:
  // A swipe turns a page when the touch ends more than this many points above (next)
  // or below (previous) where it began.
  static constexpr int kSwipeDistance = 100;

  // What a page turn runs: +1 from the next-page arrow, -1 from the previous one.
  using Turn = std::function<void(int delta)>;

  // Takes `list`, to be drawn into `parent` by showPage; its arrows will call `onTurn`.
  void open(RankingList list, const std::shared_ptr<eng::Node>& parent, const RankingView::Layout& layout,
            bool japanese, Turn onTurn);
  // Forgets the list; what was drawn leaves with its node.
  void clear();

  // The list shown, or null.
  const RankingList* list() const { return list_ ? &*list_ : nullptr; }
  // Draws `page`, kept within 1 and the page count; nothing without a list or a node.
  void showPage(int page);
  // Draws the page `delta` pages on.
  void turn(int delta);
  // The turn a vertical swipe from `startY` to `endY` asks for (the rise truncated to
  // whole points): +1 or -1 while the matching arrow is shown, else 0.
  int swipeTurn(float startY, float endY) const;
  void setArrowsEnabled(bool enabled);

 private:
  std::shared_ptr<eng::Node> parent() const { return parent_.lock(); }

  std::optional<RankingList> list_;
  // The scene owns the node; a node removed with its screen ends the pages.
  std::weak_ptr<eng::Node> parent_;
  RankingView::Layout layout_;
  bool japanese_ = false;
  Turn onTurn_;
};
