// The ranking menu of the options scene and the lists behind it: owners by points,
// owners by pigs shipped and the breed rankings through the chooser. The lists are the
// shipment scene's RankingList and RankingView; every opening asks the server again.
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "option/BlinkingArrow.h"
#include "option/OptionErrors.h"
#include "option/OptionLayer.h"
#include "option/ShipmentHistory.h"
#include "server/Endpoint.h"
#include "server/ServerCall.h"
#include "shipment/BreedName.h"
#include "shipment/RankingRequest.h"
#include "shipment/RankingView.h"
#include "store/SettingsKeys.h"

namespace {

constexpr float kRankMenuY = 210;
constexpr float kRankMenuPadding = 20;
constexpr float kBadgeFromCentre = 120;
constexpr float kBreedPictureScale = 0.6f;

std::string buttonImage(OptionLayer::RankButton button, int look) {
  char name[32];
  std::snprintf(name, sizeof name, "menubar%02d_%d.png", static_cast<int>(button), look);
  return name;
}

RankingView::Layout listLayout(float cy, bool breed) {
  RankingView::Layout l;
  l.firstLineY = cy + (breed ? 75 : 110);
  l.lineHeight = breed ? 26 : 22;
  l.arrowGap = breed ? 36 : 38;
  // They blink, but through BlinkingArrow, so they stay tappable.
  l.blinkArrows = false;
  return l;
}

}  // namespace

// --- Ranking menu -----------------------------------------------------------

void OptionLayer::rankTop() {
  auto screen = openScreen("titlebar08_1.png");
  if (!screen) return;
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  const bool event = Settings::get(SettingsKeys::isEvent);
  auto menu = eng::Menu::create();
  for (const RankButton button : {RankButton::Points, RankButton::Breeds, RankButton::PigsShipped, RankButton::Event}) {
    if (button == RankButton::Event && !event) continue;
    auto item = eng::MenuItemImage::create(buttonImage(button, 1), buttonImage(button, 2),
                                           [this, button](eng::MenuItemImage*) { pushRankMenuBtn(button); });
    if (!item) {
      eng::log("ranking menu picture %s is missing", buttonImage(button, 1).c_str());
      return;
    }
    menu->addItem(item, 0, static_cast<int>(button));
  }
  menu->alignItemsVerticallyWithPadding(kRankMenuPadding);
  menu->setPosition(cx, kRankMenuY + up());
  screen->addChild(menu, 2, kRankMenuTag);
  if (event) {
    if (auto badge = eng::Sprite::create("event_limit.png")) {
      badge->setPosition(cx + kBadgeFromCentre, kRankMenuY + up() + 150);
      screen->addChild(badge, 3, kEventBadgeTag);
    }
  }
}

void OptionLayer::pushRankMenuBtn(RankButton button) {
  // The event screen is not part of the options scene yet: the menu stays as it is.
  if (button == RankButton::Event) {
    eng::log("event screen is not available");
    return;
  }
  playEffect("click2.mp3");
  const auto screen = getChildByTag(kScreenTag);
  if (!screen) return;
  screen->removeChildByTag(kRankMenuTag);
  screen->removeChildByTag(kEventBadgeTag);
  // The title bar names the ranking and rises; its close button leads back to the menu.
  const auto bar = screen->getChildByTag(kTitleBarTag);
  const auto close = screen->getChildByTag(kCloseMenuTag);
  if (bar && close) {
    const eng::Vec2 at = bar->getPosition();
    screen->removeChildByTag(kTitleBarTag);
    if (auto named = eng::Sprite::create(buttonImage(button, 1))) {
      named->setPosition(at.x, at.y + kTitleRise);
      screen->addChild(named, 5, kTitleBarTag);
    }
    screen->removeChildByTag(kCloseMenuTag);
    auto back = eng::MenuItemImage::create("closebutton_1.png", "closebutton_2.png", [this](eng::MenuItemImage*) {
      playEffect("button14.mp3");
      refreshRankMenu();
    });
    if (back) {
      auto menu = eng::Menu::create({back});
      menu->setPosition(close->getPosition().x, at.y + kTitleRise);
      screen->addChild(menu, 6, kCloseMenuTag);
    }
  }
  if (button == RankButton::Breeds) return typeRankView();
  myHttpReqStart();
  const auto mode = RankingList::Mode::OwnPlace;
  scheduleOnce(
      [this, button, mode](float) {
        if (button == RankButton::Points) return setStatusPop(mode);
        shipmentRankView(mode);
      },
      kRankRequestDelay, "rankRequest");
}

void OptionLayer::setTitleCloseShown(bool shown) {
  if (const auto screen = getChildByTag(kScreenTag)) {
    if (const auto close = screen->getChildByTag<eng::Menu>(kCloseMenuTag)) {
      close->setVisible(shown);
      close->setEnabled(shown);
    }
  }
}

void OptionLayer::refreshRankMenu() {
  ranking_.reset();
  pager_ = Pager::None;
  rankTop();
}

// --- Owner lists ------------------------------------------------------------

int OptionLayer::randomTen() const { return eng::Random48::shared().pick(10); }

std::shared_ptr<eng::Node> OptionLayer::rankingNode() const {
  const auto screen = getChildByTag(kScreenTag);
  return screen ? screen->getChildByTag(kRankingTag) : nullptr;
}

void OptionLayer::setStatusPop(RankingList::Mode mode) { askOwnerList(RankingList::Kind::Points, mode); }

void OptionLayer::shipmentRankView(RankingList::Mode mode) { askOwnerList(RankingList::Kind::PigsShipped, mode); }

void OptionLayer::askOwnerList(RankingList::Kind kind, RankingList::Mode mode) {
  const int ownerNo = Settings::get(SettingsKeys::ownerNo);
  const FormBody body = kind == RankingList::Kind::Points ? RankingRequest::points(mode, ownerNo, randomTen())
                                                          : RankingRequest::pigsShipped(mode, ownerNo, randomTen());
  ServerCall::send(Endpoints::rankingGet, body, shared_from_this(),
                   [this, kind, mode](const ServerAnswer& answer) { ownerListCB(answer, kind, mode); });
}

bool OptionLayer::readRanking(const ServerAnswer& answer, RankingList::Kind kind, RankingList::Mode mode) {
  myHttpReqEnd();
  if (!isRunning()) return false;
  if (const int code = OptionErrors::codeFor(answer); code != 0) {
    ErrPop(code);
    return false;
  }
  ranking_ = RankingList::read(kind, mode, answer.fields(), Settings::get(SettingsKeys::ownerNo));
  if (!ranking_) {
    eng::log("ranking answer could not be read");
    ErrPop(ServerAnswer::kFailedPopup);
    return false;
  }
  return true;
}

void OptionLayer::ownerListCB(const ServerAnswer& answer, RankingList::Kind kind, RankingList::Mode mode) {
  const auto screen = getChildByTag(kScreenTag);
  if (!readRanking(answer, kind, mode) || !screen) return;
  screen->removeChildByTag(kRankingTag);
  auto node = eng::Node::create();
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  if (auto frame = eng::Sprite::create("popupD.png")) {
    frame->setPosition(cx, kFrameY + up());
    node->addChild(frame, 0, kFrameTag);
  }
  const bool own = mode == RankingList::Mode::OwnPlace;
  auto toggle = eng::MenuItemImage::create(own ? "rank_button01_1.png" : "rank_button02_1.png",
                                           own ? "rank_button01_2.png" : "rank_button02_2.png",
                                           [this](eng::MenuItemImage*) { swichOwnerRank(); });
  if (toggle) {
    auto menu = eng::Menu::create({toggle});
    // Below the risen title bar and its close button.
    menu->setPosition(cx + 105, kFrameY + up() + 148);
    node->addChild(menu, 2, kSwitchTag);
  }
  screen->addChild(node, 4, kRankingTag);
  ownerRankPage(ranking_->page());
}

void OptionLayer::drawRankingPage() {
  const bool breed = ranking_ && ranking_->kind() == RankingList::Kind::Breed;
  const auto screen = getChildByTag(kScreenTag);
  const auto node = breed ? (screen ? screen->getChildByTag(kBreedRankingTag) : nullptr) : rankingNode();
  if (!node || !ranking_) return;
  RankingView::drawPage(*node, *ranking_, japanese_, listLayout(kFrameY + up(), breed), [this, breed](int delta) {
    if (breed) return typePigRankingPageSelect(delta);
    ownerRankpageSelect(delta);
  });
  for (const int tag : {RankingView::kNextArrowTag, RankingView::kPreviousArrowTag})
    if (const auto arrow = node->getChildByTag(tag)) BlinkingArrow::start(*arrow);
}

void OptionLayer::ownerRankPage(int page) {
  if (!ranking_) return;
  ranking_->setPage(page);
  drawRankingPage();
}

void OptionLayer::ownerRankpageSelect(int delta) {
  playEffect("click2.mp3");
  if (ranking_) ownerRankPage(ranking_->page() + delta);
}

// The switch asks again in the other mode; the pigs-shipped list uses the same one.
void OptionLayer::swichOwnerRank() {
  playEffect("click2.mp3");
  if (!ranking_ || busy_) return;
  const RankingList::Kind kind = ranking_->kind();
  const RankingList::Mode next =
      ranking_->mode() == RankingList::Mode::Top ? RankingList::Mode::OwnPlace : RankingList::Mode::Top;
  if (const auto screen = getChildByTag(kScreenTag)) screen->removeChildByTag(kRankingTag);
  ranking_.reset();
  myHttpReqStart();
  scheduleOnce([this, kind, next](float) { askOwnerList(kind, next); }, kBreedRequestDelay, "rankRequest");
}

// --- Breed ranking ----------------------------------------------------------

void OptionLayer::typePigRanking(int bType) {
  playEffect("click2.mp3");
  if (busy_) return;
  chosenBreed_ = bType;
  myHttpReqStart();
  scheduleOnce([this](float) { typePigRankingView(); }, kBreedRequestDelay, "typePigRankingView");
}

void OptionLayer::typePigRankingView() {
  ServerCall::send(Endpoints::rankingType, RankingRequest::breed(chosenBreed_, randomTen()), shared_from_this(),
                   [this](const ServerAnswer& answer) { typePigRankingViewCB(answer); });
}

void OptionLayer::typePigRankingViewCB(const ServerAnswer& answer) {
  const auto screen = getChildByTag(kScreenTag);
  if (!readRanking(answer, RankingList::Kind::Breed, RankingList::Mode::Top) || !screen) return;
  // Over the chooser, whose rows stay behind it.
  auto node = eng::Node::create();
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  const float cy = kFrameY + up();
  if (auto frame = eng::Sprite::create("popupD.png")) {
    frame->setPosition(cx, cy);
    node->addChild(frame, 0, kFrameTag);
  }
  char picture[32];
  for (const auto& [look, x] : {std::pair{1, cx - 95}, std::pair{4, cx + 95}}) {
    std::snprintf(picture, sizeof picture, "pig%03d_%d.png", chosenBreed_, look);
    if (auto pig = eng::Sprite::createWithSpriteFrameName(picture)) {
      pig->setScale(kBreedPictureScale);
      pig->setPosition(x, cy + 150);
      node->addChild(pig, 1);
    }
  }
  const std::string name = ShipmentHistory::breedName(breeds_, chosenBreed_);
  const bool split = BreedName::isSplit(name);
  auto label = eng::Label::create(split ? BreedName::joined(name) : name, "Helvetica", split ? 16 : 18);
  label->setColor(eng::colors::kBlack);
  label->setPosition(cx, cy + 150);
  node->addChild(label, 1);
  if (auto line = eng::Sprite::create("line.png")) {
    line->setPosition(cx, cy + 122);
    node->addChild(line, 1);
  }
  auto close = eng::MenuItemImage::create("closebutton_1.png", "closebutton_2.png",
                                          [this](eng::MenuItemImage*) { delPigRankingView(); });
  if (close) {
    auto menu = eng::Menu::create({close});
    menu->setPosition(cx + kCloseFromCentre, cy + kTitleBarY - kFrameY + kTitleRise);
    node->addChild(menu, 3, kBreedCloseTag);
  }
  screen->addChild(node, 6, kBreedRankingTag);
  // Its own close button takes the place of the title bar's until it is closed.
  setTitleCloseShown(false);
  typePigRankingPage(1);
}

void OptionLayer::typePigRankingPage(int page) {
  if (!ranking_) return;
  ranking_->setPage(page);
  drawRankingPage();
}

void OptionLayer::typePigRankingPageSelect(int delta) {
  playEffect("click2.mp3");
  if (ranking_) typePigRankingPage(ranking_->page() + delta);
}

void OptionLayer::delPigRankingView() {
  playEffect("button14.mp3");
  if (const auto screen = getChildByTag(kScreenTag)) screen->removeChildByTag(kBreedRankingTag);
  ranking_.reset();
  setTitleCloseShown(true);
  typePigView(chooserPages_.page());
}

// --- Vertical swipes --------------------------------------------------------

bool OptionLayer::onTouchBegan(const eng::Touch& touch) {
  touchStart_ = touch.getLocation();
  return true;
}

void OptionLayer::onTouchEnded(const eng::Touch& touch) {
  const int rise = static_cast<int>(touch.getLocation().y - touchStart_.y);
  const int delta = rise > kSwipeDistance ? 1 : rise < -kSwipeDistance ? -1 : 0;
  if (delta == 0) return;
  if (ranking_) {
    const bool shown = delta > 0 ? ranking_->hasNext() : ranking_->hasPrevious();
    if (!shown) return;
    if (ranking_->kind() == RankingList::Kind::Breed) return typePigRankingPageSelect(delta);
    return ownerRankpageSelect(delta);
  }
  const auto screen = getChildByTag(kScreenTag);
  const auto rows = screen ? screen->getChildByTag(kRowsTag) : nullptr;
  if (!rows || !rows->getChildByTag(delta > 0 ? kNextArrowTag : kPreviousArrowTag)) return;
  if (pager_ == Pager::History) return pageSelect(delta);
  if (pager_ == Pager::Chooser) typePageSelect(delta);
}
