// The piglet page of the center: the rank buttons, the rank popup, the purchase and
// the "bought" popup.
#include <cstdio>

#include "center/BoughtText.h"
#include "center/CenterLayer.h"
#include "center/RankTexts.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "server/TouchGuard.h"
#include "shell/GameFont.h"

namespace {

constexpr float kFirstRankY = 290;
constexpr float kRankGap = 60;
constexpr float kStarGap = 17;
constexpr float kBadgeFromTop = 84;
constexpr int kStars = 5;
const eng::Color3B kGrey{102, 102, 102};

PigletRank rankOfButton(int button) {
  if (button == 1) return PigletRank::A;
  if (button == 2) return PigletRank::B;
  return PigletRank::C;
}

std::string rankButtonPicture(int button, int look) {
  return "menubar0" + std::to_string(button) + "_" + std::to_string(look) + ".png";
}

std::shared_ptr<eng::Label> addLabel(eng::Node& parent, const std::string& text, float size, const eng::Color3B& color,
                                     float x, float y, int tag = -1, const eng::Size& box = eng::Size(0, 0)) {
  auto label = eng::Label::create(text, kGameFont, size, box);
  label->setColor(color);
  label->setPosition(x, y);
  parent.addChild(label, 2, tag);
  return label;
}

std::string pigletPicture(int look) {
  char name[32];
  std::snprintf(name, sizeof name, "pig%03d_1.png", look);
  return name;
}

}  // namespace

bool CenterLayer::rankUnlocked(PigletRank rank) const {
  return PigletShop::isUnlocked(rank, shippedBreeds_, shippedPigs_);
}

void CenterLayer::newPigBtn() {
  shippedBreeds_ = PigletPurchase::shippedBreeds();
  shippedPigs_ = PigletPurchase::shippedPigs();
  auto page = openSubPage("titlebar01_1.png");
  if (!page) return;
  auto menu = eng::Menu::create();
  menu->setPosition(0, 0);
  for (int button = 1; button <= kHuntingMapButton; ++button) {
    const bool lockable = button <= 2;
    const bool locked = lockable && !rankUnlocked(rankOfButton(button));
    auto item = eng::MenuItemImage::create(rankButtonPicture(button, locked ? 3 : 1),
                                           rankButtonPicture(button, locked ? 3 : 2),
                                           [this, button](eng::MenuItemImage*) { setRankBtn(button); });
    if (!item) {
      eng::log("rank button %d picture is missing", button);
      return;
    }
    const float y = kFirstRankY + shift() - kRankGap * static_cast<float>(button - 1);
    item->setPosition(160, y);
    menu->addItem(item, 0, button);
    const float halfWidth = item->getContentSize().width / 2;
    if (button <= 3) {
      if (auto medal = eng::Sprite::create("medal" + std::to_string(button) + ".png")) {
        medal->setPosition(160 - halfWidth - 5, y);
        page->addChild(medal, 3, 100 + button);
      }
    }
    if (locked) {
      if (auto lock = eng::Sprite::create("lock.png")) {
        lock->setPosition(160 + halfWidth + 8, y);
        page->addChild(lock, 3, 110 + button);
      }
    }
  }
  page->addChild(menu, 2, kRankMenuTag);
}

void CenterLayer::setRankBtn(int button) {
  removeTutorialArrows();
  if (button == kHuntingMapButton) {
    clickSound();
    pigHuntMapView();
    return;
  }
  clickSound();
  rankPop(rankOfButton(button));
}

void CenterLayer::rankPop(PigletRank rank) {
  auto background = eng::Sprite::create("popupA.png");
  auto medal = eng::Sprite::create("medal" + std::to_string(PigletShop::rankNumber(rank)) + ".png");
  if (!background || !medal) {
    eng::log("rank popup pictures are missing");
    return;
  }
  const bool unlocked = rankUnlocked(rank);
  const RankTexts texts = RankTexts::of(rank, unlocked, japanese_);
  const eng::Vec2 centre(160, 240 + shift() / 2);
  const eng::Size size = background->getContentSize();
  auto popup = eng::Node::create();
  background->setPosition(centre);
  popup->addChild(background, 0);
  const float top = centre.y + size.height / 2;
  medal->setPosition(centre.x - size.width / 2 + 35, top - 35);
  popup->addChild(medal, 1);
  addLabel(*popup, texts.name, 20, eng::colors::kBlack, centre.x, top - 30);
  addLabel(*popup, texts.priceLine, 18, eng::colors::kRed, centre.x, top - 58);
  addLabel(*popup, texts.description, 12, kGrey, centre.x, top - 100);

  std::vector<std::shared_ptr<eng::MenuItemImage>> buttons;
  const auto button = [this, rank](const char* normal, const char* pressed, bool yes) {
    return eng::MenuItemImage::create(normal, pressed,
                                      [this, rank, yes](eng::MenuItemImage*) { pushRankBtn(rank, yes); });
  };
  if (unlocked) {
    addLabel(*popup, texts.question, 16, eng::colors::kBlack, centre.x, centre.y - 20);
    addLabel(*popup, texts.costLine, 12, eng::colors::kRed, centre.x, centre.y - 42);
    buttons = {button("popup_button_yes.png", "popup_button_yes_.png", true),
               button("popup_button_no.png", "popup_button_no_.png", false)};
  } else {
    buttons = {button("popup_button_ok.png", "popup_button_ok_.png", false)};
    auto bubble = eng::Sprite::create("coment.png");
    auto face = eng::Sprite::create("ojicon.png");
    if (bubble && face) {
      face->setPosition(centre.x - size.width / 2 + 40, centre.y - 30);
      popup->addChild(face, 1);
      bubble->setScale(0.85f);
      bubble->setPosition(centre.x + 20, centre.y - 30);
      popup->addChild(bubble, 1);
      addLabel(*popup, texts.advisorLine, 13, eng::colors::kBlack, bubble->getPositionX(), bubble->getPositionY());
    }
  }
  for (const auto& item : buttons) {
    if (!item) {
      eng::log("rank popup buttons are missing");
      return;
    }
  }
  auto menu = eng::Menu::create(buttons);
  menu->alignItemsHorizontallyWithPadding(10);
  menu->setPosition(centre.x, centre.y - size.height / 2 + 35);
  popup->addChild(menu, 3, kRankButtonsTag);

  addChild(popup, 900, kRankPopTag);
  if (auto page = getChildByTag(kSubPageTag))
    if (auto rankMenu = page->getChildByTag<eng::Menu>(kRankMenuTag)) rankMenu->setEnabled(false);
}

void CenterLayer::pushRankBtn(PigletRank rank, bool yes) {
  clickSound();
  const bool buy = yes && rankUnlocked(rank);
  // Held until the purchase is done: the pressed button belongs to it.
  const auto popup = getChildByTag(kRankPopTag);
  closeRankPop();
  if (buy) buyPiglet(rank);
}

void CenterLayer::closeRankPop() {
  if (auto page = getChildByTag(kSubPageTag))
    if (auto rankMenu = page->getChildByTag<eng::Menu>(kRankMenuTag)) rankMenu->setEnabled(true);
  removeChildByTag(kRankPopTag);
}

void CenterLayer::buyPiglet(PigletRank rank) {
  const PigletPurchaseResult result = PigletPurchase(eng::Random48::shared()).buy(rank, pigsRaised_);
  showPoints(result.points);
  if (!result.bought()) {
    ErrPop(result.code);
    return;
  }
  ++pigsRaised_;
  boughtPop(result);
}

void CenterLayer::boughtPop(const PigletPurchaseResult& result) {
  auto background = eng::Sprite::create("popupA.png");
  auto picture = eng::Sprite::create(pigletPicture(result.look));
  auto close = eng::MenuItemImage::create("popup_button_close.png", "popup_button_close.png",
                                          [this](eng::MenuItemImage*) { closePigBtn(); });
  if (!background || !close) {
    eng::log("bought popup pictures are missing");
    SceneFlow::replaceWith(SceneKind::Farm);
    return;
  }
  setMenusEnabled(false);
  const eng::Vec2 centre(160, 240 + shift() / 2);
  const eng::Size size = background->getContentSize();
  const float top = centre.y + size.height / 2;
  auto popup = TouchGuard::around(background, centre);
  addLabel(*popup, BoughtText::title(japanese_), 20, eng::colors::kBlack, centre.x, top - 28);

  if (result.rarity >= 3) {
    if (auto badge = eng::Sprite::create("rare" + std::to_string(result.rarity) + ".png")) {
      // Under the star row, not over its first stars: a 3-star piglet must read as 3.
      const eng::Vec2 place(centre.x, top - kBadgeFromTop);
      badge->setPosition(centre);
      badge->setScale(3.0f);
      badge->setOpacity(0);
      badge->runAction(eng::Spawn::create({eng::MoveTo::create(0.5f, place), eng::FadeIn::create(0.01f),
                                           eng::ScaleTo::create(0.3f, 1.0f)}));
      popup->addChild(badge, 3, kBadgeTag);
      if (isSoundOn())
        popup->scheduleOnce([](float) { eng::Audio::shared().playEffect("jyaan.mp3"); }, 0.9f, "jyaan");
    }
  }
  for (int i = 1; i <= kStars; ++i) {
    const bool filled = i <= result.rarity;
    auto star = eng::Sprite::create(std::string("star_") + (filled ? "1" : "2") + ".png");
    if (!star) continue;
    star->setPosition(centre.x + kStarGap * static_cast<float>(i - 3), top - 55);
    star->setOpacity(0);
    if (filled) star->setScale(5.0f);
    star->runAction(eng::Spawn::create({eng::FadeIn::create(0.05f * static_cast<float>(i)),
                                        eng::ScaleTo::create(0.1f * static_cast<float>(i), 1.0f)}));
    popup->addChild(star, 2, kStarTag + i - 1);
  }
  if (picture) {
    picture->setPosition(centre.x, centre.y + 5);
    popup->addChild(picture, 2, kPigPictureTag);
  } else {
    eng::log("piglet picture %d is missing", result.look);
  }

  const std::string& comment = result.breedRow.arrival_comment;
  const eng::Size box = japanese_ ? eng::Size(0, 0) : eng::Size(BoughtText::wrapWidth(comment, size.width), 0);
  addLabel(*popup, BoughtText::comment(comment, japanese_), 13, eng::colors::kRed, centre.x, centre.y - 55, kCommentTag,
           box);
  auto menu = eng::Menu::create({close});
  menu->setPosition(centre.x, centre.y - size.height / 2 + 32);
  popup->addChild(menu, 3, kCloseMenuTag);
  addChild(popup, 950, kBoughtPopTag);
}

void CenterLayer::closePigBtn() {
  clickSound();
  SceneFlow::replaceWith(SceneKind::Farm);
}
