// The ranking menu of the options scene and the lists behind it: owners by points,
// owners by pigs shipped and the breed rankings through the chooser. The lists are the
// shipment scene's RankingList, drawn and paged by RankingPager; every opening asks the
// server again.
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "option/OptionErrors.h"
#include "option/OptionLayer.h"
#include "option/ShipmentHistory.h"
#include "server/Endpoint.h"
#include "server/ServerCall.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "shipment/BreedName.h"
#include "shipment/RankingRequest.h"
#include "store/SettingsKeys.h"

namespace {

constexpr float kRankMenuY = 210;
constexpr float kRankMenuPadding = 20;
constexpr float kBadgeFromCentre = 120;
constexpr float kBreedPictureScale = 0.6f;
constexpr float kBreedTitleRise = 150;  // the looks and the name, from the frame's centre
constexpr float kBreedLineRise = 122;

// Look 1 is the button at rest and look 2 the pressed one: Points gives "menubar14_1.png" and
// "menubar14_2.png". Look 1 also serves as the title bar picture once the button is pushed.
std::string buttonImage(OptionLayer::RankButton button, int look) {
  char name[32];
  std::snprintf(name, sizeof name, "menubar%02d_%d.png", static_cast<int>(button), look);
  return name;
}

// A breed list starts lower, at 215 + 75 = 290 instead of 325 before the tall shift, because its
// looks and name stand at 365 and the line under them at 337.
RankingView::Layout listLayout(float cy, bool breed) {
  RankingView::Layout l;
  l.firstLineY = cy + (breed ? 75 : 110);
  l.lineHeight = breed ? 26 : 22;
  l.arrowGap = breed ? 36 : 38;
  l.blinkArrows = true;
  return l;
}

}  // namespace

// --- Ranking menu -----------------------------------------------------------

void OptionLayer::rankTop() {
  auto screen = openScreen("titlebar08_1.png");
  if (!screen) return;
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  // Read afresh each time the menu is built; the same value decides both the event button and its
  // badge, so the two appear together or not at all.
  const bool event = Settings::get(SettingsKeys::isEvent);
  auto menu = eng::Menu::create();
  for (const RankButton button : {RankButton::Points, RankButton::Breeds, RankButton::PigsShipped, RankButton::Event}) {
    if (button == RankButton::Event && !event) continue;
    auto item = eng::MenuItemImage::create(buttonImage(button, 1), buttonImage(button, 2),
                                           [this, button](eng::MenuItemImage*) { pushRankMenuBtn(button); });
    // One missing picture gives up the whole menu: the buttons made so far are dropped with it and
    // the badge is not added either.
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

// The screen itself stays; its menu and badge give way to the chosen ranking. Breeds and Event go
// straight to their own views, while the two owner lists show the loading state and send their
// request kRankRequestDelay later.
void OptionLayer::pushRankMenuBtn(RankButton button) {
  playEffect("click2.mp3");
  const auto screen = getChildByTag(kScreenTag);
  if (!screen) return;
  screen->removeChildByTag(kRankMenuTag);
  screen->removeChildByTag(kEventBadgeTag);
  // The title bar names the ranking and rises; its close button leads back to the menu.
  if (screen->getChildByTag(kTitleBarTag) && screen->getChildByTag(kCloseMenuTag)) {
    screen->removeChildByTag(kTitleBarTag);
    screen->removeChildByTag(kCloseMenuTag);
    PopupDescription risen = titledPage(buttonImage(button, 1), kTitleRise, [this] {
      playEffect("button14.mp3");
      refreshRankMenu();
    });
    // An owner list brings its own frame, built from page() in showRankList, so here just the
    // title bar and its cross are added.
    risen.frame.clear();
    PopupBuilder::addTo(*screen, risen);
  }
  if (button == RankButton::Breeds) return typeRankView();
  if (button == RankButton::Event) return eventRankView();
  myHttpReqStart();
  scheduleOnce(
      [this, button](float) {
        // Breeds and Event have returned above, so whatever is not Points here is PigsShipped.
        // Both lists open in the own-place mode.
        if (button == RankButton::Points) return setStatusPop(RankingList::Mode::OwnPlace);
        shipmentRankView(RankingList::Mode::OwnPlace);
      },
      kRankRequestDelay, "rankRequest");
}

// Visibility and touch are switched together, so the hidden cross cannot be pressed while a breed
// list shows its own cross at the same spot.
void OptionLayer::setTitleCloseShown(bool shown) {
  if (const auto screen = getChildByTag(kScreenTag)) {
    if (const auto close = screen->getChildByTag<eng::Menu>(kCloseMenuTag)) {
      close->setVisible(shown);
      close->setEnabled(shown);
    }
  }
}

void OptionLayer::refreshRankMenu() {
  // The event entry's popups sit over the screen, not in it.
  removeChildByTag(kEntryPopTag);
  removeChildByTag(kEntryDoneTag);
  // The list and the pager are forgotten before the menu is rebuilt: onTouchEnded consults them,
  // and a swipe over the menu must not turn pages that are no longer shown.
  rankings_.clear();
  eventCourse_.reset();
  pager_ = Pager::None;
  rankTop();
}

// The risen title bar names what is shown; it keeps its place.
void OptionLayer::setRankTitle(const std::string& image) {
  const auto screen = getChildByTag(kScreenTag);
  const auto bar = screen ? screen->getChildByTag(kTitleBarTag) : nullptr;
  if (!bar) return;
  // The position has to be read before the old bar is removed, as the new sprite is placed by it.
  const eng::Vec2 at = bar->getPosition();
  screen->removeChildByTag(kTitleBarTag);
  if (auto named = eng::Sprite::create(image)) {
    named->setPosition(at);
    screen->addChild(named, 5, kTitleBarTag);
  }
}

// --- Owner lists ------------------------------------------------------------

int OptionLayer::randomTen() const { return eng::Random48::shared().pick(10); }

std::shared_ptr<eng::Node> OptionLayer::rankingNode() const {
  const auto screen = getChildByTag(kScreenTag);
  return screen ? screen->getChildByTag(kRankingTag) : nullptr;
}

void OptionLayer::setStatusPop(RankingList::Mode mode) { askOwnerList(RankingList::Kind::Points, mode); }

void OptionLayer::shipmentRankView(RankingList::Mode mode) { askOwnerList(RankingList::Kind::PigsShipped, mode); }

// Both owner lists share one endpoint and one answer handler and differ in the request body. Kind
// and mode travel with the callback, so the answer is read as the list that was asked for.
void OptionLayer::askOwnerList(RankingList::Kind kind, RankingList::Mode mode) {
  const int ownerNo = Settings::get(SettingsKeys::ownerNo);
  const FormBody body = kind == RankingList::Kind::Points ? RankingRequest::points(mode, ownerNo, randomTen())
                                                          : RankingRequest::pigsShipped(mode, ownerNo, randomTen());
  sendRequest(Endpoints::rankingGet, body,
              [this, kind, mode](const ServerAnswer& answer) { ownerListCB(answer, kind, mode); });
}

// The common first step for a ranking answer. Each failure shows its popup here and yields
// nullopt, so a caller has nothing left to report and just returns.
std::optional<RankingList> OptionLayer::readRanking(const ServerAnswer& answer, RankingList::Kind kind,
                                                    RankingList::Mode mode) {
  // Comes before the checks because the failing paths return early and must leave the loading
  // state too.
  myHttpReqEnd();
  if (const int code = OptionErrors::codeFor(answer); code != 0) {
    ErrPop(code);
    return std::nullopt;
  }
  // The player's own number goes in along with the fields; an answer without an error code can
  // still fail to be read, and then gets the general failure popup.
  std::optional<RankingList> list =
      RankingList::read(kind, mode, answer.fields(), Settings::get(SettingsKeys::ownerNo));
  if (!list) {
    eng::log("ranking answer could not be read");
    ErrPop(ServerAnswer::kFailedPopup);
  }
  return list;
}

void OptionLayer::ownerListCB(const ServerAnswer& answer, RankingList::Kind kind, RankingList::Mode mode) {
  std::optional<RankingList> list = readRanking(answer, kind, mode);
  if (list) showRankList(std::move(*list), [this] { swichOwnerRank(); });
}

// Looks the screen up again, since it may have been closed while the request was out. A list
// already shown is removed first, so there is one node under kRankingTag at a time.
void OptionLayer::showRankList(RankingList list, const std::function<void()>& onSwitch) {
  const auto screen = getChildByTag(kScreenTag);
  if (!screen) return;
  screen->removeChildByTag(kRankingTag);
  auto node = PopupBuilder::build(page());
  if (!node) return;
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  if (onSwitch) {
    // The picture follows the mode on show: rank_button01 for the own-place list, rank_button02
    // for the top list. Without its picture the list still opens, just without the switch.
    const bool own = list.mode() == RankingList::Mode::OwnPlace;
    auto toggle = eng::MenuItemImage::create(own ? "rank_button01_1.png" : "rank_button02_1.png",
                                             own ? "rank_button01_2.png" : "rank_button02_2.png",
                                             [onSwitch](eng::MenuItemImage*) { onSwitch(); });
    if (toggle) {
      auto menu = eng::Menu::create({toggle});
      // Below the risen title bar and its close button.
      menu->setPosition(cx + 95, kFrameY + up() + 148);
      node->addChild(menu, 2, kSwitchTag);
    }
  }
  screen->addChild(node, 4, kRankingTag);
  // The own-place mode opens at the page of the player's own row.
  const int page = list.page();
  // The list is moved into the pager here, which is why its page was read beforehand.
  rankings_.open(std::move(list), node, listLayout(kFrameY + up(), false), japanese_,
                 [this](int delta) { ownerRankpageSelect(delta); });
  ownerRankPage(page);
}

void OptionLayer::ownerRankPage(int page) { rankings_.showPage(page); }

// Reached from the list's arrows and from swipes alike; delta is 1 for the next page and -1 for
// the previous one.
void OptionLayer::ownerRankpageSelect(int delta) {
  playEffect("click2.mp3");
  rankings_.turn(delta);
}

// The switch asks again in the other mode; the pigs-shipped list uses the same one.
void OptionLayer::swichOwnerRank() {
  const RankingList* shown = rankings_.list();
  if (!shown) return;
  playEffect("click2.mp3");
  // Kind and next mode are copied out before rankings_.clear(), as `shown` points at the list held
  // by the pager. From a points list at the own place, for example, this asks for the points list
  // from the top.
  const RankingList::Kind kind = shown->kind();
  const RankingList::Mode next =
      shown->mode() == RankingList::Mode::Top ? RankingList::Mode::OwnPlace : RankingList::Mode::Top;
  if (const auto screen = getChildByTag(kScreenTag)) screen->removeChildByTag(kRankingTag);
  rankings_.clear();
  myHttpReqStart();
  scheduleOnce([this, kind, next](float) { askOwnerList(kind, next); }, kBreedRequestDelay, "rankRequest");
}

// --- Breed ranking ----------------------------------------------------------

void OptionLayer::typePigRanking(int bType) {
  // One breed list at a time: the loading state rests the chooser while one is on its way.
  playEffect("click2.mp3");
  // Kept in a member because it is needed twice more: for the request once the delay has passed,
  // and for the looks and name in breedRankingPage when the answer arrives.
  chosenBreed_ = bType;
  myHttpReqStart();
  scheduleOnce([this](float) { typePigRankingView(); }, kBreedRequestDelay, "typePigRankingView");
}

// A breed request carries neither owner number nor mode; its answer is read as a Top list, and the
// list gets no switch.
void OptionLayer::typePigRankingView() {
  sendRequest(Endpoints::rankingType, RankingRequest::breed(chosenBreed_, randomTen()),
              [this](const ServerAnswer& answer) { typePigRankingViewCB(answer); });
}

void OptionLayer::typePigRankingViewCB(const ServerAnswer& answer) {
  // Runs before the screen is checked, so the loading state ends even when the screen has gone in
  // the meantime.
  std::optional<RankingList> list = readRanking(answer, RankingList::Kind::Breed, RankingList::Mode::Top);
  const auto screen = getChildByTag(kScreenTag);
  if (!list || !screen) return;
  // Over the chooser, whose rows stay behind it.
  const float cy = kFrameY + up();
  auto node = PopupBuilder::build(breedRankingPage());
  if (!node) return;
  screen->addChild(node, 6, kBreedRankingTag);
  // Its own close button takes the place of the title bar's until it is closed.
  setTitleCloseShown(false);
  rankings_.open(std::move(*list), node, listLayout(cy, true), japanese_,
                 [this](int delta) { typePigRankingPageSelect(delta); });
  // Breed lists start at page 1, unlike owner lists, which start at the page the list itself
  // names.
  typePigRankingPage(1);
}

// The breed's two looks beside its name, and its own close button where the title bar's was.
PopupDescription OptionLayer::breedRankingPage() {
  PopupDescription description = page();
  char picture[32];
  // Breed 7, for example, gets pig007_1.png 95 left of the centre and pig007_4.png 95 right of it.
  for (const auto& [look, x] : {std::pair{1, -95.0f}, std::pair{4, 95.0f}}) {
    std::snprintf(picture, sizeof picture, "pig%03d_%d.png", chosenBreed_, look);
    description.parts.push_back(PopupDescription::Picture{
        .name = picture, .offset = {x, kBreedTitleRise}, .scale = kBreedPictureScale, .optional = true});
  }
  const std::string name = ShipmentHistory::breedName(breeds_, chosenBreed_);
  // A split name is joined into a single text and set at 16 instead of 18, as it has to fit
  // between the two looks.
  const bool split = BreedName::isSplit(name);
  description.parts.push_back(PopupDescription::Text{
      .text = split ? BreedName::joined(name) : name, .size = split ? 16.0f : 18.0f, .offset = {0, kBreedTitleRise}});
  description.parts.push_back(
      PopupDescription::Picture{.name = "line.png", .offset = {0, kBreedLineRise}, .optional = true});
  description.buttons = PopupDescription::Buttons::Corner;
  // Measured from the frame's centre: 360 - 215 + 52 = 197 up, which is height 412, that of the
  // risen title bar's cross.
  description.buttonsOffset = {kCloseFromCentre, kTitleBarY - kFrameY + kTitleRise};
  description.buttonsZ = 3;
  description.buttonsTag = kBreedCloseTag;
  description.answer = [this](bool) { delPigRankingView(); };
  return description;
}

void OptionLayer::typePigRankingPage(int page) { rankings_.showPage(page); }

void OptionLayer::typePigRankingPageSelect(int delta) {
  playEffect("click2.mp3");
  rankings_.turn(delta);
}

// Undoes typePigRankingViewCB: the list's node goes, the pager is emptied so that swipes reach the
// chooser again, and the title bar's cross returns. The chooser is then drawn at the page it was
// left on.
void OptionLayer::delPigRankingView() {
  playEffect("button14.mp3");
  if (const auto screen = getChildByTag(kScreenTag)) screen->removeChildByTag(kBreedRankingTag);
  rankings_.clear();
  setTitleCloseShown(true);
  typePigView(chooserPages_.page());
}

// --- Vertical swipes --------------------------------------------------------

bool OptionLayer::onTouchBegan(const eng::Touch& touch) {
  touchStart_ = touch.getLocation();
  return true;
}

void OptionLayer::onTouchEnded(const eng::Touch& touch) {
  // An open list takes the swipe first. A breed list lies over the chooser, whose rows are still
  // in the screen and would otherwise turn behind it.
  if (const RankingList* shown = rankings_.list()) {
    const int turn = rankings_.swipeTurn(touchStart_.y, touch.getLocation().y);
    if (turn == 0) return;
    if (shown->kind() == RankingList::Kind::Breed) return typePigRankingPageSelect(turn);
    return ownerRankpageSelect(turn);
  }
  const int rise = static_cast<int>(touch.getLocation().y - touchStart_.y);
  // Heights grow upwards, so a swipe up gives 1, the next page, and a swipe down -1. A move of
  // exactly kSwipeDistance does nothing.
  const int delta = rise > kSwipeDistance ? 1 : rise < -kSwipeDistance ? -1 : 0;
  if (delta == 0) return;
  const auto screen = getChildByTag(kScreenTag);
  const auto rows = screen ? screen->getChildByTag(kRowsTag) : nullptr;
  // The arrow stands for the page on its side: where it is absent there is nothing to turn to, and
  // the swipe is dropped.
  if (!rows || !rows->getChildByTag(delta > 0 ? kNextArrowTag : kPreviousArrowTag)) return;
  // History and chooser both keep their rows under kRowsTag, so pager_ has to tell whose they are.
  if (pager_ == Pager::History) return pageSelect(delta);
  if (pager_ == Pager::Chooser) typePageSelect(delta);
}
