#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Node.h"

// The open newspaper's base: it takes every touch its buttons leave, so nothing under
// the paper hears one, and a swipe across the screen turns the page.
class NewsSheet : public eng::Node {
 public:
  static constexpr float kSwipe = 100;

  // `onTurn` gets -1 (swiped right: the page before) or +1 (swiped left: the next).
  static std::shared_ptr<NewsSheet> create(std::function<void(int step)> onTurn);

  bool wantsTouchesFirst() const override { return true; }
  bool widgetTouchBegan(const eng::Touch&) override { return true; }
  void widgetTouchEnded(const eng::Touch& touch) override;
  void widgetTouchCancelled(const eng::Touch& touch) override { widgetTouchEnded(touch); }

 private:
  std::function<void(int step)> onTurn_;
};
