// The item shop of the center: the three pages of slots, the buy and switch popups and
// the "bought" popup.
#include "center/CenterLayer.h"
#include "center/ItemPurchase.h"
#include "center/ItemShop.h"
#include "center/ItemSwitch.h"
#include "center/ItemTexts.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "server/TouchGuard.h"
#include "shell/GameFont.h"
#include "store/Util.h"

namespace {

constexpr float kSlotDx = 60;
constexpr float kUpperSlotDy = 30;
constexpr float kLowerSlotDy = -75;
constexpr float kArrowInset = 22;
constexpr float kArrowScale = 0.6f;
constexpr float kMarkScale = 0.7f;
constexpr float kFloorShiftLeft = 17;
constexpr float kJapaneseLineGap = 15;
const eng::Color3B kGrey{102, 102, 102};

std::shared_ptr<eng::Label> addLabel(eng::Node& parent, const std::string& text, float size, const eng::Color3B& color,
                                     float x, float y, const eng::Size& box = eng::Size(0, 0)) {
  auto label = eng::Label::create(text, kGameFont, size, box);
  label->setColor(color);
  label->setPosition(x, y);
  parent.addChild(label, 2);
  return label;
}

std::string itemName(const std::vector<ItemKindRow>& kinds, int item) {
  if (item < 1 || item > static_cast<int>(kinds.size())) return "";
  return kinds[static_cast<size_t>(item - 1)].name;
}

const ItemKindRow* itemKind(const std::vector<ItemKindRow>& kinds, int item) {
  if (item < 1 || item > static_cast<int>(kinds.size())) return nullptr;
  return &kinds[static_cast<size_t>(item - 1)];
}

// Text on a popup keeps clear of its border: the picture's width less a margin each side.
float textWidthOn(const char* popupPicture) {
  constexpr float kMargin = 20;
  const auto picture = eng::Sprite::create(popupPicture);
  return picture ? picture->getContentSize().width - 2 * kMargin : 0;
}

// Japanese: the first lines of the description; English: one wrapped label.
void addDescription(eng::Node& popup, const ItemKindRow& kind, bool japanese, bool whole, float x, float top,
                    float width) {
  if (japanese) {
    float y = top;
    for (const std::string& line : ItemTexts::japaneseLines(kind.about)) {
      addLabel(popup, line, 12, kGrey, x, y);
      y -= kJapaneseLineGap;
    }
    return;
  }
  auto label = addLabel(popup, ItemTexts::englishText(kind.about, whole), 14, kGrey, x, top, eng::Size(width, 0));
  // Wrapped text grows downwards from the first line.
  label->setPositionY(top - label->getContentSize().height / 2 + 8);
}

}  // namespace

void CenterLayer::newItemBtn() {
  shippedBreeds_ = PigletPurchase::shippedBreeds();
  if (!openSubPage("titlebar02_1.png")) return;
  itemPage_ = 1;
  itemView(itemPage_);
}

void CenterLayer::itemView(int pageNumber) {
  auto subPage = getChildByTag(kSubPageTag);
  if (!subPage) return;
  // An arrow's own page is replaced here; keep it until this call returns.
  const auto old = subPage->getChildByTag(kItemPageTag);
  subPage->removeChildByTag(kItemPageTag);
  auto page = eng::Node::create();
  auto menu = eng::Menu::create();
  menu->setPosition(0, 0);
  const std::vector<int> items = ItemShop::pageItems(pageNumber);
  const SlotData data{Util::getItemAllData(), Util::getItemAllAbout()};
  for (size_t i = 0; i < items.size(); ++i) {
    if (!addItemSlot(*page, *menu, static_cast<int>(i) + 1, items[i], data)) return;
  }
  const float arrowY = 240 + shift() / 2 - kArrowInset;
  const auto arrow = [&](const char* normal, const char* pressed, int step, float x) {
    auto item = eng::MenuItemImage::create(normal, pressed, [this, step](eng::MenuItemImage*) { pageSelect(step); });
    if (!item) {
      eng::log("page arrow %s is missing", normal);
      return;
    }
    item->setScale(kArrowScale);
    item->setPosition(x, arrowY);
    menu->addItem(item, 0, step < 0 ? 1 : 2);
  };
  if (ItemShop::hasPreviousPage(pageNumber)) arrow("arrow1_1.png", "arrow1_2.png", -1, kArrowInset);
  if (ItemShop::hasNextPage(pageNumber)) arrow("arrow2_1.png", "arrow2_2.png", 1, 320 - kArrowInset);
  page->addChild(menu, 1, kItemMenuTag);
  subPage->addChild(page, 2, kItemPageTag);
}

bool CenterLayer::addItemSlot(eng::Node& page, eng::Menu& menu, int slot, int item, const SlotData& data) {
  const std::vector<ItemRow>& rows = data.rows;
  const std::vector<ItemKindRow>& kinds = data.kinds;
  const int shown = ItemShop::slotItem(item, rows);
  auto button = eng::MenuItemImage::create("popupC.png", "popupC.png",
                                           [this, item](eng::MenuItemImage*) { viewItemAbout(item); });
  auto picture = eng::Sprite::create(ItemShop::picture(shown));
  if (!button || !picture) {
    eng::log("item slot %d pictures are missing", item);
    return false;
  }
  const float x = 160 + (slot % 2 == 1 ? -kSlotDx : kSlotDx);
  const float y = 240 + shift() / 2 + (slot <= 2 ? kUpperSlotDy : kLowerSlotDy);
  const eng::Size size = button->getContentSize();
  button->setPosition(x, y);
  menu.addItem(button, 0, kItemSlotTag + slot);
  picture->setPosition(x, y + 8);
  page.addChild(picture, 2);
  // clear of the slot's frame at the bottom
  addLabel(page, itemName(kinds, shown), japanese_ ? 14 : 12, eng::colors::kBlack, x, y - size.height / 2 + 18);
  if (shown == ItemShop::kGrazingField && !rankUnlocked(PigletRank::A)) {
    if (auto lock = eng::Sprite::create("lock.png")) {
      lock->setPosition(x - size.width / 2 + 14, y + size.height / 2 - 16);
      page.addChild(lock, 3);
    }
  }
  const ItemShop::Mark mark = ItemShop::slotMark(item, rows);
  if (mark != ItemShop::Mark::None) {
    if (auto badge = eng::Sprite::create(mark == ItemShop::Mark::Installed ? "settichu.png" : "kounyuuzumi.png")) {
      badge->setScale(kMarkScale);
      badge->setPosition(x + size.width / 2 - 30, y + size.height / 2 - 14);
      page.addChild(badge, 3, kItemMarkTag + slot);
    }
  }
  return true;
}

void CenterLayer::pageSelect(int step) {
  if (step != 0) clickSound();
  itemPage_ = ItemShop::pageAfter(itemPage_, step);
  itemView(itemPage_);
}

void CenterLayer::viewItemAbout(int item) {
  const auto rows = Util::getItemAllData();
  const int shown = ItemShop::slotItem(item, rows);
  switch (ItemShop::press(item, rows, rankUnlocked(PigletRank::A))) {
    case ItemShop::Press::Nothing: return;
    case ItemShop::Press::Switch: changeUseBtn(shown); return;
    case ItemShop::Press::NeedsRankA:
      clickSound();
      ErrPop(9);
      return;
    case ItemShop::Press::Buy:
      clickSound();
      itemPop(shown);
      return;
  }
}

// The popup the buy, switch and "bought" popups stand on, with the item's picture at its
// top left (the floorings' pictures are wider and sit further left).
std::shared_ptr<eng::Node> CenterLayer::itemPopFrame(int item, const char* backgroundPicture, float pictureDown) {
  const auto kinds = Util::getItemAllAbout();
  auto background = eng::Sprite::create(backgroundPicture);
  auto picture = eng::Sprite::create(ItemShop::picture(item));
  if (!background || !picture || !itemKind(kinds, item)) {
    eng::log("item %d popup cannot be shown", item);
    return nullptr;
  }
  const eng::Vec2 centre(160, 240 + shift() / 2);
  const eng::Size size = background->getContentSize();
  auto popup = TouchGuard::around(background, centre);
  const bool floor = item == ItemShop::kSawdustFloor || item == ItemShop::kStrawFloor;
  picture->setPosition(centre.x - size.width / 2 + 45 - (floor ? kFloorShiftLeft : 0),
                       centre.y + size.height / 2 - pictureDown);
  popup->addChild(picture, 1);
  return popup;
}

void CenterLayer::itemPop(int item) {
  const ItemKindRow kind = *itemKind(Util::getItemAllAbout(), item);
  itemQuestionPop(item, ItemTexts::priceLine(kind.price), ItemTexts::buyQuestion(japanese_), false,
                  [this, item](bool yes) { pushItemBtn(item, yes); });
}

// The buying and the switching question share one look: picture, name, a red line, the
// description, the question and yes/no.
void CenterLayer::itemQuestionPop(int item, const std::string& redLine, const std::string& question,
                                  bool switching, const std::function<void(bool)>& answer) {
  auto popup = itemPopFrame(item, "popupA.png", 50);
  auto yes = eng::MenuItemImage::create("popup_button_yes.png", "popup_button_yes_.png",
                                        [answer](eng::MenuItemImage*) { answer(true); });
  auto no = eng::MenuItemImage::create("popup_button_no.png", "popup_button_no_.png",
                                       [answer](eng::MenuItemImage*) { answer(false); });
  if (!popup || !yes || !no) return;
  const ItemKindRow kind = *itemKind(Util::getItemAllAbout(), item);
  const eng::Vec2 centre(160, 240 + shift() / 2);
  const float top = centre.y + 165;
  addLabel(*popup, kind.name, 20, eng::colors::kBlack, centre.x + 25, top - 40);
  addLabel(*popup, redLine, 18, eng::colors::kRed, centre.x + 25, top - 68);
  addDescription(*popup, kind, japanese_, switching, centre.x, top - 120, textWidthOn("popupA.png"));
  addLabel(*popup, question, 16, eng::colors::kBlack, centre.x, centre.y - 70);
  auto menu = eng::Menu::create({yes, no});
  menu->alignItemsHorizontallyWithPadding(10);
  menu->setPosition(centre.x, centre.y - 165 + 35);
  popup->addChild(menu, 3, kRankButtonsTag);
  if (auto slots = findItemMenu()) slots->setEnabled(false);
  addChild(popup, 900, kItemPopTag);
}

void CenterLayer::pushItemBtn(int item, bool yes) {
  // Held until the purchase is done: the pressed button belongs to it.
  const auto popup = getChildByTag(kItemPopTag);
  closeItemPop();
  if (!yes) {
    clickSound();
    return;
  }
  const ItemPurchaseResult result = ItemPurchase::buy(item, pigsRaised_);
  showPoints(result.points);
  if (!result.bought()) {
    ErrPop(result.code);
    return;
  }
  itemBoughtPop(item, ItemTexts::outcome(result.outcome, japanese_));
}

void CenterLayer::itemBoughtPop(int item, const std::string& message) {
  auto popup = itemPopFrame(item, "popupB.png", 70);
  auto close = eng::MenuItemImage::create("popup_button_close.png", "popup_button_close.png",
                                          [this](eng::MenuItemImage*) { closePigBtn(); });
  if (!popup || !close) {
    SceneFlow::replaceWith(SceneKind::Farm);
    return;
  }
  setMenusEnabled(false);
  const eng::Vec2 centre(160, 240 + shift() / 2);
  const float top = centre.y + 85;
  addLabel(*popup, itemName(Util::getItemAllAbout(), item), 18, eng::colors::kBlack, centre.x + 30, top - 45);
  addLabel(*popup, message, 18, eng::colors::kRed, centre.x + 30, top - 75);
  auto menu = eng::Menu::create({close});
  menu->setPosition(centre.x, centre.y - 85 + 30);
  popup->addChild(menu, 3, kCloseMenuTag);
  addChild(popup, 950, kBoughtPopTag);
}

void CenterLayer::changeUseBtn(int item) {
  const bool installed = ItemShop::installed(Util::getItemAllData(), item);
  itemQuestionPop(item, ItemTexts::stateText(installed, japanese_), ItemTexts::switchQuestion(installed, japanese_),
                  true, [this, item](bool yes) { pushChangeUseBtn(item, yes); });
}

void CenterLayer::pushChangeUseBtn(int item, bool yes) {
  const auto popup = getChildByTag(kItemPopTag);
  closeItemPop();
  if (!yes) {
    clickSound();
    return;
  }
  const ItemSwitch::Result result = ItemSwitch::toggle(item, pigsRaised_);
  if (result.code != 0) {
    ErrPop(result.code);
    return;
  }
  pageSelect(0);
}

void CenterLayer::closeItemPop() {
  if (auto slots = findItemMenu()) slots->setEnabled(true);
  removeChildByTag(kItemPopTag);
}

std::shared_ptr<eng::Menu> CenterLayer::findItemMenu() const {
  auto subPage = getChildByTag(kSubPageTag);
  auto page = subPage ? subPage->getChildByTag(kItemPageTag) : nullptr;
  return page ? page->getChildByTag<eng::Menu>(kItemMenuTag) : nullptr;
}
