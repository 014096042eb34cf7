#pragma once

#include <memory>

#include "engine/scene/Node.h"

// Takes every touch that nothing above it takes, so a popup keeps the scene's own
// buttons and touch handling from reacting while it is open.
class TouchGuard : public eng::Node {
 public:
  static std::shared_ptr<TouchGuard> create() { return std::make_shared<TouchGuard>(); }
  // A popup's base: the guard with its background picture centred on `centre`, under
  // everything the popup adds later.
  static std::shared_ptr<TouchGuard> around(const std::shared_ptr<eng::Node>& background, const eng::Vec2& centre) {
    auto guard = create();
    background->setPosition(centre);
    guard->addChild(background, 0);
    return guard;
  }
  bool wantsTouchesFirst() const override { return true; }
  bool widgetTouchBegan(const eng::Touch&) override { return true; }
};
