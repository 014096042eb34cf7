/*
 * Draws one page of a ranking list as labels and arrow menus under a parent node. drawPage removes
 * the old page, adds a fresh node of lines, then adds an arrow for each direction that has a page.
 * No state is kept here: the fixed tags are how later calls find the lines and arrows again.
 */
#include "shipment/RankingView.h"

#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/FitText.h"
#include "shell/GameFont.h"
#include "shipment/BlinkingArrow.h"
#include "shipment/ShipmentTexts.h"

namespace {

constexpr eng::Color3B kBlue{0, 0, 255};

eng::Color3B colourOf(RankingList::Colour colour) {
  switch (colour) {
    case RankingList::Colour::Red: return eng::colors::kRed;
    case RankingList::Colour::Blue: return kBlue;
    case RankingList::Colour::Black: break;
  }
  return eng::colors::kBlack;
}

void addText(eng::Node& line, const std::string& text, float x, float y, float size, bool right,
             const eng::Color3B& colour) {
  auto label = eng::Label::create(text, kGameFont, size);
  if (!label) return;
  // Right-aligned text ends at x, other text starts there.
  label->setAnchorPoint(right ? eng::Vec2(1, 0.5f) : eng::Vec2(0, 0.5f));
  label->setPosition(x, y);
  label->setColor(colour);
  line.addChild(label);
}

}  // namespace

void RankingView::clearPage(eng::Node& parent) {
  for (const int tag : {kLinesTag, kNextArrowTag, kPreviousArrowTag}) parent.removeChildByTag(tag);
}

void RankingView::drawPage(eng::Node& parent, const RankingList& list, bool japanese, const Layout& layout,
                           const std::function<void(int)>& onTurn) {
  // Must come first, because the new nodes reuse the same tags and lookups by tag could otherwise
  // meet the old ones.
  clearPage(parent);
  auto lines = eng::Node::create();
  const std::vector<RankingList::Line> page = list.pageLines();
  for (size_t i = 0; i < page.size(); ++i) {
    const RankingList::Line& l = page[i];
    const float y = layout.firstLineY - layout.lineHeight * static_cast<float>(i);
    const eng::Color3B colour = colourOf(l.colour);
    addText(*lines, ShipmentTexts::rankText(l.rank, japanese), layout.rankRightX, y, layout.fontSize, true, colour);
    addText(*lines, ShipmentTexts::valueText(list.kind(), l.value, japanese), layout.valueRightX, y, layout.fontSize,
            true, colour);
    // Only the name is cut to a width; rank and value are drawn in full.
    addText(*lines, FitText::toWidth(l.name, layout.fontSize, layout.nameMaxWidth), layout.nameLeftX, y,
            layout.fontSize, false, colour);
  }
  if (page.empty()) {
    // An empty list says so instead of leaving a blank panel.
    auto none = eng::Label::create(japanese ? "まだ登録がありません" : "No entries yet.", kGameFont, layout.fontSize);
    none->setPosition(layout.arrowX, layout.firstLineY - layout.lineHeight * 2);
    none->setColor(eng::colors::kBlack);
    lines->addChild(none, 0, kEmptyTag);
  }
  parent.addChild(lines, 1, kLinesTag);
  const float bottom = layout.firstLineY - layout.lineHeight * static_cast<float>(list.pageSize() - 1);
  if (list.hasNext()) addArrow(parent, 1, bottom - layout.arrowGap, layout, onTurn);
  if (list.hasPrevious()) addArrow(parent, -1, layout.firstLineY + layout.arrowGap, layout, onTurn);
}

void RankingView::addArrow(eng::Node& parent, int delta, float y, const Layout& layout,
                           const std::function<void(int)>& onTurn) {
  // The callback is copied into the item, as taps come long after drawPage has returned.
  auto item =
      eng::MenuItemImage::create(kArrow, kArrowPressed, [onTurn, delta](eng::MenuItemImage*) { onTurn(delta); });
  if (!item) return;
  // The right-pointing arrow turned to point down (next) or up (previous).
  item->setRotation(delta > 0 ? 90.0f : 270.0f);
  item->setPosition(layout.arrowX, y);
  auto menu = eng::Menu::create({item});
  menu->setPosition(0, 0);
  if (layout.blinkArrows) BlinkingArrow::start(*menu);
  parent.addChild(menu, 2, delta > 0 ? kNextArrowTag : kPreviousArrowTag);
}

bool RankingView::arrowShown(const eng::Node& parent, int delta) {
  // Looks only at whether the arrow exists, so a disabled arrow still counts as shown.
  return parent.getChildByTag(delta > 0 ? kNextArrowTag : kPreviousArrowTag) != nullptr;
}

void RankingView::setArrowsEnabled(eng::Node& parent, bool enabled) {
  for (const int tag : {kNextArrowTag, kPreviousArrowTag}) {
    // Reaches only the arrows present now; those made by a later drawPage do not inherit the
    // setting.
    if (auto menu = parent.getChildByTag<eng::Menu>(tag)) menu->setEnabled(enabled);
  }
}
