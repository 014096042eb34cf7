#pragma once

#include <memory>

#include "engine/scene/Node.h"

// Takes every touch that nothing above it takes, so a popup keeps the scene's own
// buttons and touch handling from reacting while it is open.
class TouchGuard : public eng::Node {
 public:
  static std::shared_ptr<TouchGuard> create() { return std::make_shared<TouchGuard>(); }
  bool wantsTouchesFirst() const override { return true; }
  bool widgetTouchBegan(const eng::Touch&) override { return true; }
};
