/*
 * Groups button items, lays them out around its own origin and turns touches into button presses.
 * Layout works on the items in child order and uses their scaled sizes. For touches, tracked_
 * remembers the item under the finger from the first contact to the end. It is a weak pointer, so
 * an item removed during the touch is simply forgotten.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/ui/MenuItemImage.h"

namespace eng {

std::shared_ptr<Menu> Menu::create() { return std::make_shared<Menu>(); }

std::shared_ptr<Menu> Menu::create(const std::vector<std::shared_ptr<MenuItemImage>>& items) {
  auto menu = create();
  for (const auto& item : items) menu->addItem(item);
  return menu;
}

void Menu::addItem(const std::shared_ptr<MenuItemImage>& item) { addChild(item); }

void Menu::addItem(const std::shared_ptr<MenuItemImage>& item, int localZOrder, int tag) {
  addChild(item, localZOrder, tag);
}

std::vector<MenuItemImage*> Menu::items() const {
  std::vector<MenuItemImage*> list;
  for (const auto& child : getChildren()) {
    // Children that are not buttons are left out, so they take no space in a layout.
    if (auto* item = dynamic_cast<MenuItemImage*>(child.get())) list.push_back(item);
  }
  return list;
}

namespace {
float scaledWidth(const MenuItemImage* item) { return item->getContentSize().width * item->getScaleX(); }
float scaledHeight(const MenuItemImage* item) { return item->getContentSize().height * item->getScaleY(); }

// Lays out one row centred on (0, y).
void placeRow(const std::vector<MenuItemImage*>& row, float y, float padding) {
  float total = 0;
  for (const auto* item : row) total += scaledWidth(item);
  total += padding * static_cast<float>(row.empty() ? 0 : row.size() - 1);
  // Widths 100 and 60 with padding 10 total 170, so x starts at -85 and the centres land at -35
  // and 55. Positions are centres because items are anchored in their middle.
  float x = -total / 2;
  for (auto* item : row) {
    item->setPosition(x + scaledWidth(item) / 2, y);
    x += scaledWidth(item) + padding;
  }
}
}  // namespace

void Menu::alignItemsHorizontallyWithPadding(float padding) { placeRow(items(), 0, padding); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
  const auto list = items();
  float total = 0;
  for (const auto* item : list) total += scaledHeight(item);
  total += padding * static_cast<float>(list.empty() ? 0 : list.size() - 1);
  // Starts at the top edge and works down, since y grows upwards.
  float y = total / 2;
  for (auto* item : list) {
    item->setPosition(0, y - scaledHeight(item) / 2);
    y -= scaledHeight(item) + padding;
  }
}

void Menu::alignItemsInGrid(int columns, float paddingX, float paddingY) {
  const auto list = items();
  if (columns <= 0 || list.empty()) return;
  std::vector<std::vector<MenuItemImage*>> rows;
  for (size_t i = 0; i < list.size(); ++i) {
    // Five items in two columns make rows of 2, 2 and 1, and the last row is centred by itself.
    if (i % static_cast<size_t>(columns) == 0) rows.emplace_back();
    rows.back().push_back(list[i]);
  }
  std::vector<float> heights;
  float total = 0;
  for (const auto& row : rows) {
    float h = 0;
    // The tallest item sets the row's height, and the others are centred on the same line.
    for (const auto* item : row) h = std::max(h, scaledHeight(item));
    heights.push_back(h);
    total += h;
  }
  total += paddingY * static_cast<float>(rows.size() - 1);
  float y = total / 2;
  for (size_t r = 0; r < rows.size(); ++r) {
    placeRow(rows[r], y - heights[r] / 2, paddingX);
    y -= heights[r] + paddingY;
  }
}

MenuItemImage* Menu::itemAt(const Vec2& worldPoint) const {
  const auto& children = getChildren();
  // Goes backwards through the children so that, where items overlap, the one drawn last wins.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(it->get());
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
  }
  return nullptr;
}

bool Menu::widgetTouchBegan(const Touch& touch) {
  if (!enabled_ || !isEffectivelyVisible()) return false;
  MenuItemImage* item = itemAt(touch.location);
  if (!item) return false;
  item->selected();
  tracked_ = item->weak_from_this();
  return true;
}

void Menu::widgetTouchMoved(const Touch& touch) {
  const auto tracked = tracked_.lock();
  // The press follows the finger: sliding from one item to another releases the first and selects
  // the second, which then fires on release. A menu disabled during the touch finds no item and
  // drops the press.
  MenuItemImage* under = enabled_ ? itemAt(touch.location) : nullptr;
  if (under == tracked.get()) return;
  if (auto* old = dynamic_cast<MenuItemImage*>(tracked.get())) old->unselected();
  if (under) under->selected();
  tracked_ = under ? under->weak_from_this() : std::weak_ptr<Node>();
}

void Menu::widgetTouchEnded(const Touch& touch) {
  const auto tracked = tracked_.lock();
  // Cleared before activate() runs the callback, so the menu no longer tracks the finished touch.
  // The local pointer keeps the item alive until the end.
  tracked_.reset();
  auto* item = dynamic_cast<MenuItemImage*>(tracked.get());
  if (!item) return;
  item->unselected();
  if (enabled_ && itemAt(touch.location) == item) item->activate();
}

void Menu::widgetTouchCancelled(const Touch&) {
  const auto tracked = tracked_.lock();
  tracked_.reset();
  if (auto* item = dynamic_cast<MenuItemImage*>(tracked.get())) item->unselected();
}

void Menu::onExit() {
  // Leaving the scene during a touch must not leave an item showing its pressed picture.
  widgetTouchCancelled(Touch{});
  Node::onExit();
}

}  // namespace eng
