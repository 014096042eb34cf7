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
#include "shell/PopupBuilder.h"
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

// Item numbers start at 1 while the rows start at 0, so item 3 reads kinds[2]. A number outside
// the list gives an empty name, which leaves a label blank instead of reading past the end.
std::string itemName(const std::vector<ItemKindRow>& kinds, int item) {
  if (item < 1 || item > static_cast<int>(kinds.size())) return "";
  return kinds[static_cast<size_t>(item - 1)].name;
}

// Numbers items as itemName does, but hands out a pointer into the caller's list. The list must
// outlive the pointer, and null means there is no such item.
const ItemKindRow* itemKind(const std::vector<ItemKindRow>& kinds, int item) {
  if (item < 1 || item > static_cast<int>(kinds.size())) return nullptr;
  return &kinds[static_cast<size_t>(item - 1)];
}

// Text on a popup keeps clear of its border by this much each side.
constexpr float kTextMargin = 20;

PopupDescription::Text line(const std::string& text, float size, const eng::Color3B& color, eng::Vec2 offset) {
  return PopupDescription::Text{.text = text, .size = size, .color = color, .offset = offset, .z = 2};
}

// Japanese: the first lines of the description; English: one label wrapped to `width`,
// growing downwards from its first line.
void addDescription(PopupDescription& description, const ItemKindRow& kind, bool japanese, bool whole, float top,
                    float width) {
  // `whole` and `width` matter only to the English branch; the Japanese text arrives already split
  // into lines.
  if (japanese) {
    float y = top;
    // Each line sits 15 below the one before it: with a top of 45 the offsets run 45, 30, 15 and
    // so on. Nothing here limits how far down they go.
    for (const std::string& text : ItemTexts::japaneseLines(kind.about)) {
      description.parts.push_back(line(text, 12, kGrey, {0, y}));
      y -= kJapaneseLineGap;
    }
    return;
  }
  // The anchor set below is the label's top middle, so this offset is the upper edge of the text
  // and not its centre. A top of 45 puts that edge at 53, and wrapped rows extend down from there.
  PopupDescription::Text text = line(ItemTexts::englishText(kind.about, whole), 14, kGrey, {0, top + 8});
  text.wrapWidth = width;
  text.anchor = {0.5f, 1};
  description.parts.push_back(text);
}

}  // namespace

// openSubPage comes before itemView because the slots hang under the node tagged kSubPageTag. If
// the frame can't be built, no slots are drawn and itemPage_ keeps its value.
void CenterLayer::newItemBtn() {
  shippedBreeds_ = PigletPurchase::shippedBreeds();
  if (!openSubPage("titlebar02_1.png")) return;
  itemPage_ = 1;
  itemView(itemPage_);
}

// Rebuilds the slots and arrows of one page inside the open sub-page; without a sub-page it does
// nothing. The new node is attached at the very end, so a page with only some of its slots is
// never shown.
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
  // One reading serves every slot of the page, so names, pictures and marks agree with each other.
  // After a change in the bought rows the page has to be built again to show it.
  const SlotData data{Util::getItemAllData(), Util::getItemAllAbout()};
  for (size_t i = 0; i < items.size(); ++i) {
    if (!addItemSlot(*page, *menu, static_cast<int>(i) + 1, items[i], data)) return;
  }
  // On the short screen this is 218, a little below the middle at 240, which puts the arrows
  // between the two rows of slots.
  const float arrowY = 240 + shift() / 2 - kArrowInset;
  // The arrow keeps its step for pageSelect and is tagged 1 for back or 2 for forward, clear of
  // the slot buttons' tags from 41 in the same menu. A missing picture costs only that arrow; the
  // page still opens.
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

// Builds one slot: button, picture and name, plus a lock and a badge where they apply. Only a
// missing button or main picture returns false and stops the page; a missing lock or badge picture
// is passed over.
bool CenterLayer::addItemSlot(eng::Node& page, eng::Menu& menu, int slot, int item, const SlotData& data) {
  const std::vector<ItemRow>& rows = data.rows;
  const std::vector<ItemKindRow>& kinds = data.kinds;
  // The item shown can differ from the slot's own, depending on the bought rows. Picture, name and
  // lock follow `shown`, while the mark and the press handler use `item`.
  const int shown = ItemShop::slotItem(item, rows);
  PopupDescription slotLook;
  slotLook.frame = "popupC.png";
  // The slot's own number is captured, not `shown`: viewItemAbout works out the shown item again
  // from the rows as they are at the press.
  slotLook.onPress = [this, item] { viewItemAbout(item); };
  auto button = PopupBuilder::buildButton(slotLook);
  auto picture = eng::Sprite::create(ItemShop::picture(shown));
  if (!button || !picture) {
    eng::log("item slot %d pictures are missing", item);
    return false;
  }
  // Odd slots go left and even ones right, the first two above. On the short screen slot 2 lands
  // at (220, 270) and slot 3 at (100, 165).
  const float x = 160 + (slot % 2 == 1 ? -kSlotDx : kSlotDx);
  const float y = 240 + shift() / 2 + (slot <= 2 ? kUpperSlotDy : kLowerSlotDy);
  const eng::Size size = button->getContentSize();
  button->setPosition(x, y);
  menu.addItem(button, 0, kItemSlotTag + slot);
  picture->setPosition(x, y + 8);
  page.addChild(picture, 2);
  // clear of the slot's frame at the bottom
  addLabel(page, itemName(kinds, shown), japanese_ ? 14 : 12, eng::colors::kBlack, x, y - size.height / 2 + 18);
  // The lock goes to the upper left corner and the badge below to the upper right, so one slot can
  // carry both.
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

// A step of 0 redraws the current page without a click, which is how the marks are refreshed after
// a switch. For other steps ItemShop::pageAfter decides the page, so itemPage_ must change only
// through its result.
void CenterLayer::pageSelect(int step) {
  if (step != 0) clickSound();
  itemPage_ = ItemShop::pageAfter(itemPage_, step);
  itemView(itemPage_);
}

// Reads the rows afresh, so the decision rests on what is owned now and not on what the page
// showed when it was drawn. The popups then get the shown item, not the slot's number.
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
PopupDescription CenterLayer::itemPopDescription(int item, const char* frame, float pictureDown) const {
  PopupDescription description;
  description.frame = frame;
  description.centre = popupCentre();
  // The size comes from the description itself, so `frame` has to be set before this call.
  const eng::Size size = PopupBuilder::frameSize(description);
  const bool floor = item == ItemShop::kSawdustFloor || item == ItemShop::kStrawFloor;
  // This assigns the whole list, so callers must add their texts afterwards. The picture sits 45
  // in from the left edge, or 28 for the two floorings, and `pictureDown` below the top edge.
  description.parts = {PopupDescription::Picture{
      .name = ItemShop::picture(item),
      .offset = {-size.width / 2 + 45 - (floor ? kFloorShiftLeft : 0), size.height / 2 - pictureDown}}};
  return description;
}

void CenterLayer::itemPop(int item) {
  const ItemKindRow kind = *itemKind(Util::getItemAllAbout(), item);
  // The price is the red line here, where the switching question shows the installed state. The
  // `false` marks a purchase and also reaches the English description as `whole`.
  itemQuestionPop(item, ItemTexts::priceLine(kind.price), ItemTexts::buyQuestion(japanese_), false,
                  [this, item](bool yes) { pushItemBtn(item, yes); });
}

// The buying and the switching question share one look: picture, name, a red line, the
// description, the question and yes/no.
void CenterLayer::itemQuestionPop(int item, const std::string& redLine, const std::string& question, bool switching,
                                  const std::function<void(bool)>& answer) {
  const std::vector<ItemKindRow> kinds = Util::getItemAllAbout();
  const ItemKindRow* kind = itemKind(kinds, item);
  if (!kind) {
    eng::log("item %d popup cannot be shown", item);
    return;
  }
  PopupDescription description = itemPopDescription(item, "popupA.png", 50);
  // The texts are measured down from this height: name at 125, red line at 97, description from
  // 45. The question is fixed at -70 and the buttons come to -130, so a longer description has to
  // end above -70.
  constexpr float kTop = 165;
  description.parts.push_back(line(kind->name, 20, eng::colors::kBlack, {25, kTop - 40}));
  description.parts.push_back(line(redLine, 18, eng::colors::kRed, {25, kTop - 68}));
  addDescription(description, *kind, japanese_, switching, kTop - 120,
                 PopupBuilder::frameSize(description).width - 2 * kTextMargin);
  description.parts.push_back(line(question, 16, eng::colors::kBlack, {0, -70}));
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -kTop + 35};
  description.buttonsZ = 3;
  description.buttonsTag = kRankButtonsTag;
  description.answer = answer;
  auto popup = PopupBuilder::build(description);
  if (!popup) return;
  // The item slots rest while it is open.
  openPopup(popup, 900, kItemPopTag, {findItemMenu()});
}

// The question is closed before anything else because the "bought" popup opens under the same
// kind, kPopupKind. A "no" ends here with a click and changes nothing.
void CenterLayer::pushItemBtn(int item, bool yes) {
  // Held until the purchase is done: the pressed button belongs to it.
  const auto popup = closePopup(kItemPopTag);
  if (!yes) {
    clickSound();
    return;
  }
  const ItemPurchaseResult result = ItemPurchase::buy(item, pigsRaised_);
  // The label takes the points from the result before success is checked, so a refused purchase
  // updates it too.
  showPoints(result.points);
  if (!result.bought()) {
    ErrPop(result.code);
    return;
  }
  itemBoughtPop(item, ItemTexts::outcome(result.outcome, japanese_));
}

// Runs after the purchase has gone through, so nothing here can refuse it. The message is the
// outcome text chosen by pushItemBtn.
void CenterLayer::itemBoughtPop(int item, const std::string& message) {
  PopupDescription description = itemPopDescription(item, "popupB.png", 70);
  constexpr float kTop = 85;
  description.parts.push_back(line(itemName(Util::getItemAllAbout(), item), 18, eng::colors::kBlack, {30, kTop - 45}));
  description.parts.push_back(line(message, 18, eng::colors::kRed, {30, kTop - 75}));
  description.buttons = PopupDescription::Buttons::Close;
  description.buttonsOffset = {0, -kTop + 30};
  description.buttonsZ = 3;
  description.buttonsTag = kCloseMenuTag;
  description.answer = [this](bool) { closePigBtn(); };
  auto popup = PopupBuilder::build(description);
  // Unlike the question, this popup rests every menu of the scene, not just the slots. If it can't
  // be built or opened, the game goes to the farm instead of leaving the player without an answer.
  if (!popup || !openPopup(popup, 950, kBoughtPopTag, everyMenu())) {
    eng::log("item %d bought popup cannot be shown", item);
    SceneFlow::replaceWith(SceneKind::Farm);
  }
}

// The state read here picks both the red line and the wording of the question. It isn't handed to
// the answer, which passes only the item to ItemSwitch::toggle.
void CenterLayer::changeUseBtn(int item) {
  const bool installed = ItemShop::installed(Util::getItemAllData(), item);
  itemQuestionPop(item, ItemTexts::stateText(installed, japanese_), ItemTexts::switchQuestion(installed, japanese_),
                  true, [this, item](bool yes) { pushChangeUseBtn(item, yes); });
}

void CenterLayer::pushChangeUseBtn(int item, bool yes) {
  const auto popup = closePopup(kItemPopTag);
  if (!yes) {
    clickSound();
    return;
  }
  const ItemSwitch::Result result = ItemSwitch::toggle(item, pigsRaised_);
  // Code 0 means the switch was made; any other code goes to the error popup and the page is left
  // as it was drawn.
  if (result.code != 0) {
    ErrPop(result.code);
    return;
  }
  pageSelect(0);
}

// The slots' menu lies two levels down, in the item page inside the sub-page. Null comes back if
// any level is absent, as on the center's other pages, and everyMenu relies on that.
std::shared_ptr<eng::Menu> CenterLayer::findItemMenu() const {
  auto subPage = getChildByTag(kSubPageTag);
  auto page = subPage ? subPage->getChildByTag(kItemPageTag) : nullptr;
  return page ? page->getChildByTag<eng::Menu>(kItemMenuTag) : nullptr;
}
