// The shipment history and the breed chooser of the options scene: five rows a page
// from the game database, with a page label and blinking arrows.
#include <cstdio>

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "shipment/BlinkingArrow.h"
#include "option/OptionLayer.h"
#include "option/ShipmentHistory.h"
#include "shipment/BreedName.h"
#include "store/Util.h"

namespace {

constexpr float kIconScale = 0.7f;
// The arrows are drawn smaller than the ranking lists' so five rows, both arrows and the
// title bar fit on the short screen.
constexpr float kArrowScale = 0.6f;
constexpr float kArrowGap = 40;  // from the centre of the first or last row
constexpr float kLabelRight = 70;
constexpr float kPageLabelAbove = 38;  // from the centre of the first row

// Pads the breed number to three digits: breed 7 gives "pig007_4.png".
std::string iconName(int bType) {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_4.png", bType);
  return name;
}

std::shared_ptr<eng::Label> label(const std::string& text, float size) {
  auto l = eng::Label::create(text, kGameFont, size);
  l->setColor(eng::colors::kBlack);
  return l;
}

// Without a picture for the breed the row simply keeps its texts.
void addIcon(eng::Node& row, int bType, float x, float y) {
  if (auto icon = eng::Sprite::createWithSpriteFrameName(iconName(bType))) {
    icon->setScale(kIconScale);
    icon->setPosition(x, y);
    row.addChild(icon, 1);
  }
}

}  // namespace

// The centre of the first row; rows are counted down from it, while the page label and the
// previous-page arrow are placed above it.
float OptionLayer::rowsTop() const { return kFrameY + 65 + up(); }

// Draws one page for both the history and the breed chooser. The caller sets the page in pages
// first; drawRow then fills a node for each list index at the given height, and onTurn receives 1
// or -1 from an arrow. Rows, label and arrows share one parent, so removing that clears the whole
// old page.
void OptionLayer::drawPager(PagedRows& pages, const std::function<void(eng::Node&, int, float)>& drawRow,
                            const std::function<void(int)>& onTurn) {
  const auto screen = getChildByTag(kScreenTag);
  if (!screen) return;
  screen->removeChildByTag(kRowsTag);
  auto rows = eng::Node::create();
  const float top = rowsTop();
  for (int i = pages.first(); i < pages.end(); ++i) {
    auto row = eng::Node::create();
    // The index runs through the whole list but the height counts within the page: if the page
    // begins at 5, index 7 is drawn two steps below the top.
    drawRow(*row, i, top - static_cast<float>(i - pages.first()) * kRowStep);
    rows->addChild(row, 1, kRowTagBase + (i - pages.first()));
  }
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  // Measured for a full page, not from the rows drawn, so the next-page arrow keeps its place.
  const float bottom = top - (PagedRows::kRowsPerPage - 1) * kRowStep;
  auto pageLabel = label(pages.label(), 18);
  // Above the rows, right of the previous-page arrow: below them it sat on the frame's border.
  pageLabel->setPosition(cx + kLabelRight, top + kPageLabelAbove);
  rows->addChild(pageLabel, 1, kPageLabelTag);
  const auto addArrow = [&](int delta, float y, int tag) {
    // The handler is copied into the button, because the press comes after this call has returned.
    auto item = eng::MenuItemImage::create("arrow2_1.png", "arrow2_2.png",
                                           [onTurn, delta](eng::MenuItemImage*) { onTurn(delta); });
    if (!item) return;
    // One picture serves both arrows, turned 90 degrees for next and 270 for previous.
    item->setRotation(delta > 0 ? 90.0f : 270.0f);
    item->setScale(kArrowScale);
    auto menu = eng::Menu::create({item});
    BlinkingArrow::start(*menu);
    menu->setPosition(cx, y);
    rows->addChild(menu, 2, tag);
  };
  // An arrow appears only toward a page that exists; pageSelect and typePageSelect rely on this
  // and add their step without a test.
  if (pages.hasNext()) addArrow(1, bottom - kArrowGap, kNextArrowTag);
  if (pages.hasPrevious()) addArrow(-1, top + kArrowGap, kPreviousArrowTag);
  screen->addChild(rows, 3, kRowsTag);
}

// --- Shipment history -------------------------------------------------------

void OptionLayer::shipmentView() {
  if (!openScreen("titlebar07_1.png", true)) return;
  shipped_ = Util::getAllPigData(false, 0);
  // Counted from the list just read. The row drawing indexes shipped_ by these pages, so the two
  // must be renewed together.
  historyPages_ = PagedRows(static_cast<int>(shipped_.size()));
  pager_ = Pager::History;
  pigView(1);
}

void OptionLayer::pigView(int page) {
  historyPages_.setPage(page);
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  drawPager(
      historyPages_,
      [this, cx](eng::Node& row, int i, float y) {
        const PigRow& pig = shipped_[static_cast<size_t>(i)];
        addIcon(row, pig.bType, cx - 100, y);
        const std::string name = ShipmentHistory::breedName(breeds_, pig.bType);
        const bool split = BreedName::isSplit(name);
        const float right = cx + 120;
        // Anchored at the right edge, so the three texts of a row end at the same place whatever
        // their length.
        const auto addRight = [&row, right](std::shared_ptr<eng::Label> l, float ly) {
          l->setAnchorPoint({1, 0.5f});
          l->setPosition(right, ly);
          row.addChild(l, 1);
        };
        // A split name is joined and drawn at size 12 instead of 14, since it has a single line
        // here; the three lines stand 17 apart.
        addRight(label(split ? BreedName::joined(name) : name, split ? 12 : 14), y + 17);
        addRight(label(ShipmentHistory::weightAndPrice(pig), 14), y);
        addRight(label(pig.shipment, 14), y - 17);
      },
      [this](int delta) { pageSelect(delta); });
}

void OptionLayer::pageSelect(int delta) {
  playEffect("click2.mp3");
  pigView(historyPages_.page() + delta);
}

// --- Breed chooser ----------------------------------------------------------

void OptionLayer::typeRankView() {
  const auto screen = getChildByTag(kScreenTag);
  if (!screen) return;
  // The ranking screen's title bar stays; the chooser's page lies under it.
  PopupBuilder::addTo(*screen, page());
  soldBreeds_ = Util::getPigAllShipmentType(false);
  // As in the history, list and pages are renewed together, before the first page is drawn from
  // them.
  chooserPages_ = PagedRows(static_cast<int>(soldBreeds_.size()));
  pager_ = Pager::Chooser;
  typePigView(1);
}

void OptionLayer::typePigView(int page) {
  chooserPages_.setPage(page);
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  drawPager(
      chooserPages_,
      [this, cx](eng::Node& row, int i, float y) {
        const int bType = soldBreeds_[static_cast<size_t>(i)];
        addIcon(row, bType, cx - 100, y);
        const std::string name = ShipmentHistory::breedName(breeds_, bType);
        // Unlike the history, a split name keeps two lines here, at the full size.
        auto text = label(BreedName::isSplit(name) ? BreedName::twoLines(name) : name, 14);
        text->setAnchorPoint({0, 0.5f});
        text->setPosition(cx - 60, y);
        row.addChild(text, 1);
        // The breed itself is captured, not its index, so the press does not depend on the list or
        // the page shown.
        auto select = eng::MenuItemImage::create("selectbutton_01.png", "selectbutton_02.png",
                                                 [this, bType](eng::MenuItemImage*) { typePigRanking(bType); });
        if (!select) return;
        auto menu = eng::Menu::create({select});
        menu->setPosition(cx + 95, y);
        row.addChild(menu, 2, kRowTagBase);
      },
      [this](int delta) { typePageSelect(delta); });
}

void OptionLayer::typePageSelect(int delta) {
  // The sound comes before the redraw, which removes the rows the pressed arrow belongs to.
  playEffect("click2.mp3");
  typePigView(chooserPages_.page() + delta);
}
