// The hunting map of the center: four grounds, the tickets, the ground popup and the
// confirmation that spends a ticket and opens the hunt.
#include <functional>
#include <vector>

#include "center/CenterLayer.h"
#include "center/HuntTickets.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "server/TouchGuard.h"
#include "shell/GameFont.h"
#include "shell/SceneBasics.h"
#include "store/SettingsKeys.h"

namespace {

constexpr float kTitleRaise = 30;
constexpr float kTicketY = 62;
constexpr float kJapaneseLineGap = 18;
constexpr int kPracticeTutorialStep = 6;
constexpr int kTicketKinds[] = {1, 2};

std::shared_ptr<eng::Label> addLabel(eng::Node& parent, const std::string& text, float size, const eng::Color3B& color,
                                     float x, float y, const eng::Size& box = eng::Size(0, 0),
                                     eng::TextAlignment align = eng::TextAlignment::Center) {
  auto label = eng::Label::create(text, kGameFont, size, box, align);
  label->setColor(color);
  label->setPosition(x, y);
  parent.addChild(label, 2);
  return label;
}

HuntMap::Ticket ticketOf(int kind) { return kind == 2 ? HuntMap::Ticket::Rare : HuntMap::Ticket::Normal; }

std::string ticketPicture(int kind) { return "ticket" + std::to_string(kind) + ".png"; }

}  // namespace

eng::Vec2 CenterLayer::mapFlagPosition(int area) {
  switch (area) {
    // On the map's forest, plain, pond and fenced field.
    case 1: return {75, 328};
    case 2: return {235, 328};
    case 3: return {83, 166};
    default: return {240, 163};
  }
}

void CenterLayer::pigHuntMapView() {
  auto page = getChildByTag(kSubPageTag);
  if (!page) return;
  // The piglet page's buttons and marks go; its close button stays and rebuilds the center.
  for (const auto& child : std::vector<std::shared_ptr<eng::Node>>(page->getChildren())) {
    if (child->getTag() != kSubPageMenuTag && child->getTag() != kSubPageTitleTag) child->removeFromParent();
  }
  removeChildByTag(kPointBarTag);
  removeChildByTag(kPointLabelTag);
  removeChildByTag(SceneBasics::kBackgroundTag);
  if (!SceneBasics::addBackground(*this, "bg_map.png")) eng::log("map background is missing");

  auto oldTitle = page->getChildByTag(kSubPageTitleTag);
  const eng::Vec2 titleAt = oldTitle ? oldTitle->getPosition() : eng::Vec2(160, 365 + shift());
  page->removeChildByTag(kSubPageTitleTag);
  auto title = eng::Sprite::create("menubar04_1.png");
  auto gun = eng::Sprite::create("gun.png");
  if (title && gun) {
    title->setPosition(titleAt.x, titleAt.y + kTitleRaise);
    page->addChild(title, 0, kSubPageTitleTag);
    gun->setPosition(titleAt.x - title->getContentSize().width / 2 + gun->getContentSize().width / 2 - 10,
                     title->getPositionY() - title->getContentSize().height / 2);
    page->addChild(gun, 1);
  }
  // The close button goes up with the title.
  if (auto close = page->getChildByTag(kSubPageMenuTag)) close->setPositionY(close->getPositionY() + kTitleRaise);

  auto map = eng::Node::create();
  if (!addMapFlags(*map)) return;
  addTicketCounts(*map);
  page->addChild(map, 2, kMapTag);
  tutorialStep_ = Settings::get(SettingsKeys::tutorial_step);
  // Step 7 follows 6 at once; a map opened at 7 means the game ended under its popup.
  if (tutorialStep_ == kPracticeTutorialStep || tutorialStep_ == kPracticeTutorialStep + 1)
    tutorialView(tutorialStep_);
}

bool CenterLayer::addMapFlags(eng::Node& map) {
  auto menu = eng::Menu::create();
  menu->setPosition(0, 0);
  for (int area = 1; area <= HuntMap::kAreas; ++area) {
    const char* picture = HuntMap::needsTicket(area) ? "frag.png" : "frag2.png";
    auto flag =
        eng::MenuItemImage::create(picture, picture, [this, area](eng::MenuItemImage*) { viewAreaAbout(area); });
    if (!flag) {
      eng::log("map flag picture is missing");
      return false;
    }
    const eng::Vec2 at = mapFlagPosition(area);
    flag->setPosition(at.x, at.y + shift() / 2);
    menu->addItem(flag, 0, area);
  }
  // Until the practice field has been visited (and not while the tutorial points elsewhere).
  const bool practiceNew =
      !Settings::get(SettingsKeys::isHunt3) && Settings::get(SettingsKeys::tutorial_step) != kPracticeTutorialStep;
  if (practiceNew) {
    if (auto mark = eng::Sprite::create("osirase_new.png")) {
      const eng::Vec2 at = mapFlagPosition(HuntMap::kPracticeArea);
      mark->setPosition(at.x + 25, at.y + shift() / 2 + 25);
      mark->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
      map.addChild(mark, 3, kNewMarkTag);
    }
  }
  if (auto page = getChildByTag(kSubPageTag)) page->addChild(menu, 2, kFlagMenuTag);
  return true;
}

void CenterLayer::addTicketCounts(eng::Node& map) {
  const HuntTickets::Counts counts = HuntTickets::readForMap();
  for (const int kind : kTicketKinds) {
    auto ticket = eng::Sprite::create(ticketPicture(kind));
    auto plate = eng::Sprite::create("ticketnumber.png");
    if (!ticket || !plate) {
      eng::log("ticket pictures are missing");
      return;
    }
    const float x = kind == 1 ? 70 : 200;
    ticket->setPosition(x, kTicketY);
    map.addChild(ticket, 1);
    plate->setPosition(x + 50, kTicketY);
    map.addChild(plate, 1);
    auto label = addLabel(map, std::to_string(kind == 1 ? counts.normal : counts.rare), 16, eng::colors::kWhite,
                          plate->getPositionX(), kTicketY);
    label->setTag(kTicketCountTag + kind - 1);
  }
}

void CenterLayer::setFlagsEnabled(bool enabled) {
  if (auto page = getChildByTag(kSubPageTag))
    if (auto flags = page->getChildByTag<eng::Menu>(kFlagMenuTag)) flags->setEnabled(enabled);
}

std::shared_ptr<eng::Node> CenterLayer::areaPopFrame(int area) {
  auto background = eng::Sprite::create("popupA.png");
  if (!background || !HuntMap::area(area)) {
    eng::log("ground %d popup cannot be shown", area);
    return nullptr;
  }
  const eng::Vec2 centre(160, 240 + shift() / 2);
  const eng::Size size = background->getContentSize();
  auto popup = TouchGuard::around(background, centre);
  const float left = centre.x - size.width / 2 + 20;
  auto title = addLabel(*popup, HuntMap::titleLine(area, japanese_), 20, eng::colors::kBlack, centre.x,
                        centre.y + size.height / 2 - 35, eng::Size(size.width - 40, 0), eng::TextAlignment::Left);
  title->setPositionX(left + title->getContentSize().width / 2);
  return popup;
}

void CenterLayer::viewAreaAbout(int area) {
  removeChildByTag(kMapArrowTag);
  clickSound();
  huntArea_ = area;
  Settings::set(SettingsKeys::area_key, area);
  eng::SettingsStore::shared().flush();
  auto popup = areaPopFrame(area);
  if (!popup) return;
  setFlagsEnabled(false);
  const HuntMap::Area& ground = *HuntMap::area(area);
  const eng::Vec2 centre(160, 240 + shift() / 2);
  const float width = 280;
  float y = centre.y + 95;
  if (japanese_) {
    for (const std::string& line : ground.linesJa) {
      addLabel(*popup, line, 14, eng::colors::kBlack, centre.x, y);
      y -= kJapaneseLineGap;
    }
  } else {
    auto text = addLabel(*popup, ground.textEn, 14, eng::colors::kBlack, centre.x, y, eng::Size(width * 0.82f, 0));
    text->setPositionY(y - text->getContentSize().height / 2 + 8);
  }
  addLabel(*popup, HuntMap::footer(area, japanese_), 14, eng::colors::kRed, centre.x, centre.y - 40);

  std::vector<std::shared_ptr<eng::MenuItemImage>> buttons;
  const auto button = [](const std::string& normal, const std::string& pressed, std::function<void()> action) {
    return eng::MenuItemImage::create(normal, pressed, [action](eng::MenuItemImage*) { action(); });
  };
  if (HuntMap::needsTicket(area)) {
    for (const int kind : kTicketKinds)
      buttons.push_back(button(ticketPicture(kind), ticketPicture(kind), [this, kind] { pushChiketBtn(kind); }));
  } else {
    buttons.push_back(button("popup_button_yes.png", "popup_button_yes_.png", [this] { pushTrainingBtn(); }));
    buttons.push_back(button("popup_button_no.png", "popup_button_no_.png", [this] { pushChiketBtn(0); }));
  }
  auto close = button("closebutton_1.png", "closebutton_2.png", [this] { pushChiketBtn(0); });
  for (const auto& item : buttons) {
    if (!item || !close) {
      eng::log("ground popup buttons are missing");
      setFlagsEnabled(true);
      return;
    }
  }
  auto menu = eng::Menu::create(buttons);
  menu->alignItemsHorizontallyWithPadding(20);
  menu->setPosition(centre.x, centre.y - 165 + 50);
  popup->addChild(menu, 3, kRankButtonsTag);
  auto closeMenu = eng::Menu::create({close});
  closeMenu->setPosition(centre.x + 140 - 15, centre.y + 165 - 15);
  popup->addChild(closeMenu, 3, kCloseMenuTag);
  addChild(popup, 900, kAreaPopTag);
}

void CenterLayer::pushChiketBtn(int kind) {
  // The pressed button belongs to the popup; keep it until this call returns.
  const auto popup = getChildByTag(kAreaPopTag);
  removeChildByTag(kAreaPopTag);
  if (kind == 0) {
    if (isSoundOn()) eng::Audio::shared().playEffect("button14.mp3");
    setFlagsEnabled(true);
    return;
  }
  clickSound();
  const HuntMap::Ticket ticket = ticketOf(kind);
  const int code = HuntTickets::challengeCode(ticket, pigsRaised_);
  if (code != 0) {
    if (code == PigletShop::kCodeCleaningPig) eng::log("cleanpig is useing");
    setFlagsEnabled(true);
    ErrPop(code);
    return;
  }
  challengePop(ticket);
}

void CenterLayer::challengePop(HuntMap::Ticket ticket) {
  auto popup = areaPopFrame(huntArea_);
  auto yes = eng::MenuItemImage::create("popup_button_yes.png", "popup_button_yes_.png",
                                        [this, ticket](eng::MenuItemImage*) { pushChallengeBtn(ticket); });
  auto no = eng::MenuItemImage::create("popup_button_no.png", "popup_button_no_.png",
                                       [this](eng::MenuItemImage*) { pushChiketBtn(0); });
  if (!popup || !yes || !no) {
    setFlagsEnabled(true);
    return;
  }
  const eng::Vec2 centre(160, 240 + shift() / 2);
  addLabel(*popup, HuntMap::challengeQuestion(ticket, japanese_), 16, eng::colors::kBlack, centre.x, centre.y + 20);
  auto menu = eng::Menu::create({yes, no});
  menu->alignItemsHorizontallyWithPadding(10);
  menu->setPosition(centre.x, centre.y - 165 + 35);
  popup->addChild(menu, 3, kRankButtonsTag);
  addChild(popup, 900, kAreaPopTag);
}

void CenterLayer::pushChallengeBtn(HuntMap::Ticket ticket) {
  // The pressed button belongs to the popup; keep it until this call returns.
  const auto popup = getChildByTag(kAreaPopTag);
  clickSound();
  HuntTickets::spend(ticket);
  if (!pigHuntScene()) {
    // A hunt that never opened must not cost the ticket.
    HuntTickets::giveBack(ticket);
    removeChildByTag(kAreaPopTag);
  }
}

void CenterLayer::pushTrainingBtn() {
  const auto popup = getChildByTag(kAreaPopTag);
  removeChildByTag(kAreaPopTag);
  clickSound();
  pigHuntScene();
}

bool CenterLayer::pigHuntScene() {
  if (SceneFlow::openStoredHunt()) return true;
  eng::log("hunt of area %d could not be opened", Settings::get(SettingsKeys::area_key));
  setFlagsEnabled(true);
  return false;
}
