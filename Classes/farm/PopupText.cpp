/*
 * Places labels on a parent node, singly or stacked downwards. addLines builds each label through
 * add and then changes its anchor, so both share font, colour and alignment.
 */
#include "farm/PopupText.h"

#include <algorithm>

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "shell/GameFont.h"

std::shared_ptr<eng::Label> PopupText::add(eng::Node& parent, const std::string& text, eng::Vec2 at,
                                           const Style& style) {
  auto label = eng::Label::create(text, kGameFont, style.size, eng::Size(0, 0),
                                  style.anchorX == 0 ? eng::TextAlignment::Left : eng::TextAlignment::Center);
  // Anchors sit at mid-height here, so `at` is the middle of the text vertically.
  label->setColor(style.color);
  label->setAnchorPoint({style.anchorX, 0.5f});
  label->setPosition(at);
  parent.addChild(label);
  return label;
}

float PopupText::addLines(eng::Node& parent, const std::vector<std::string>& lines, eng::Vec2 first, float gap,
                          const Style& style) {
  // Hung from their tops, so a label of several lines pushes the next one down.
  eng::Vec2 at = first;
  for (const std::string& line : lines) {
    const auto label = add(parent, line, at, style);
    label->setAnchorPoint({style.anchorX, 1});
    // With a gap of 16, a label 14 high moves the next down 16 and one 30 high moves it 30.
    at.y -= std::max(gap, label->getContentSize().height);
  }
  return at.y;
}

eng::Vec2 PopupText::centre() {
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  return {visible.width / 2, visible.height / 2};
}
