#pragma once

#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

class MenuItemImage;

// A group of buttons. Anchor (0, 0), position (0, 0), no content size: the items are placed
// around the menu's origin (the align functions centre them on it). Menus see a touch
// before the scene: a touch that begins on an enabled item of a visible, enabled menu is
// the menu's; the item shows its pressed picture while the finger is on it and fires when
// the touch ends on it.
class Menu : public Node {
 public:
  static std::shared_ptr<Menu> create();
  static std::shared_ptr<Menu> create(const std::vector<std::shared_ptr<MenuItemImage>>& items);
  const char* kind() const override { return "menu"; }

  void addItem(const std::shared_ptr<MenuItemImage>& item);
  void addItem(const std::shared_ptr<MenuItemImage>& item, int localZOrder, int tag);
  std::vector<MenuItemImage*> items() const;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // In a row / column centred on the origin, `padding` points between neighbours.
  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
  void alignItemsVerticallyWithPadding(float padding);
  // Rows from the top, `columns` items a row, each row centred; the grid centred on the origin.
  void alignItemsInGrid(int columns, float paddingX, float paddingY);

  bool wantsTouchesFirst() const override { return true; }
  bool widgetTouchBegan(const Touch& touch) override;
  void widgetTouchMoved(const Touch& touch) override;
  void widgetTouchEnded(const Touch& touch) override;
  void widgetTouchCancelled(const Touch& touch) override;
  void onExit() override;

 private:
  MenuItemImage* itemAt(const Vec2& worldPoint) const;

  bool enabled_ = true;
  std::weak_ptr<Node> tracked_;
};

}  // namespace eng
