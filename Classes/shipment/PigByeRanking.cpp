// The ranking screens of PigByeLayer: the shipped breed's heaviest pigs and the owners
// by points, beside the result screen. Every visit asks the server again.
#include "engine/Engine.h"
#include "server/Endpoint.h"
#include "server/ErrPop.h"
#include "server/ServerCall.h"
#include "shell/GameFont.h"
#include "shipment/BreedName.h"
#include "shipment/PigByeLayer.h"
#include "shipment/RankingRequest.h"
#include "shipment/ShipmentTexts.h"

namespace {

// Puts the request off until after the tap's handler has returned, with the loading state already
// opened.
constexpr float kRequestDelay = 0.01f;
constexpr float kArrowInset = 25;  // screen arrows half over the popup's edge
// ... in its lower corners, below the rows: at the middle they hid the ranks and names.
constexpr float kScreenArrowDrop = 170;
constexpr eng::Color3B kHeaderColour{41, 0, 0};
constexpr float kBreedPictureScale = 0.6f;

// The page arrows are 50 points high; the lists leave room for them above and below.
RankingView::Layout breedLayout(float cy) {
  // The first row lies 65 below the divider, which this screen draws at cy + 128 under the
  // pictures and the name.
  RankingView::Layout l;
  l.firstLineY = cy + 63;
  l.lineHeight = 26;
  l.arrowGap = 38;
  return l;
}

// Rows are tighter than in the breed list, 20 against 26. With the divider at cy + 152, the first
// row lies 67 below it.
RankingView::Layout ownerLayout(float cy) {
  RankingView::Layout l;
  l.firstLineY = cy + 85;
  l.lineHeight = 20;
  l.arrowGap = 38;
  return l;
}

// A missing picture just leaves the divider out; the ranking is still shown.
void addDivider(eng::Node& parent, float y) {
  if (auto line = eng::Sprite::create("line.png")) {
    line->setPosition(160, y);
    parent.addChild(line, 1);
  }
}

}  // namespace

// Handles both arrows and swipes between the three screens. The order matters: the result is moved
// out while screen_ still names the old screen, and the arrows are rebuilt after screen_ has
// changed, because they are chosen from it.
void PigByeLayer::rankingSelect(Screen screen) {
  playEffect("click2.mp3");
  if (screen_ == Screen::Result) moveResultOut();
  clearRanking();
  screen_ = screen;
  addScreenArrows();
  if (screen == Screen::Result) return rankView1();
  // The empty node must be there before the answer comes: readRanking takes a missing node to mean
  // that the player has left the screen.
  addChild(eng::Node::create(), 6, kRankingTag);
  myHttpReqStart();
  if (screen == Screen::BreedRanking) {
    scheduleOnce([this](float) { typePigRankingView(); }, kRequestDelay, "typePigRankingView");
  } else {
    scheduleOnce([this](float) { ownerRankView(RankingList::Mode::OwnPlace); }, kRequestDelay, "ownerRankView");
  }
}

void PigByeLayer::addScreenArrows() {
  // The old arrows go first, since their targets belong to the screen just left.
  removeChildByTag(kScreenArrowTag);
  removeChildByTag(kScreenNextTag);
  const int current = static_cast<int>(screen_);
  const auto add = [this](const char* picture, const char* pressed, float x, int tag, Screen to) {
    auto item = eng::MenuItemImage::create(picture, pressed, [this, to](eng::MenuItemImage*) { rankingSelect(to); });
    if (!item) return;
    auto menu = eng::Menu::create({item});
    menu->setPosition(x, centreY() - kScreenArrowDrop);
    // Arrows made before swipes are allowed start disabled, so both ways of changing screens open
    // together.
    menu->setEnabled(swipesEnabled_);
    addChild(menu, 7, tag);
  };
  // The two checks keep the casts within the enum's 0 to 2: the first screen gets no previous
  // arrow and the last no next one. From BreedRanking (1) the arrows lead to 0 and 2.
  if (screen_ != Screen::Result)
    add("arrow1_1.png", "arrow1_2.png", kArrowInset, kScreenArrowTag, static_cast<Screen>(current - 1));
  if (screen_ != Screen::OwnerRanking)
    add("arrow2_1.png", "arrow2_2.png", 320 - kArrowInset, kScreenNextTag, static_cast<Screen>(current + 1));
}

std::shared_ptr<eng::Node> PigByeLayer::rankingNode() { return getChildByTag(kRankingTag); }

// Node and list are dropped together, so no list is left that belongs to a removed node.
void PigByeLayer::clearRanking() {
  removeChildByTag(kRankingTag);
  rankings_.clear();
}

// The common gate for both rankings' answers. An empty result means that there is nothing left for
// the caller to do: either the answer is out of date or the error popup has been requested here.
std::optional<RankingList> PigByeLayer::readRanking(const ServerAnswer& answer, RankingList::Kind kind,
                                                    RankingList::Mode mode, Screen screen) {
  // Tested before the loading state is closed, so an answer for a screen already left can't end
  // the loading state of another request.
  if (screen_ != screen || !rankingNode()) return std::nullopt;  // the player has moved on
  myHttpReqEnd();
  if (!answer.usable()) {
    ErrPop(answer.popupCode());
    return std::nullopt;
  }
  // A usable answer can still fail to give a list; that is shown as the general failure.
  std::optional<RankingList> list = RankingList::read(kind, mode, answer.fields(), ownerNo_);
  if (!list) ErrPop(ServerAnswer::kFailedPopup);
  return list;
}

// --- Breed ranking ----------------------------------------------------------------

void PigByeLayer::typePigRankingView() {
  ServerCall::send(Endpoints::rankingType, RankingRequest::breed(pig_.bType), shared_from_this(), eng::LateAnswer::Drop,
                   [this](const ServerAnswer& answer) { typePigRankingViewCB(answer); });
}

void PigByeLayer::typePigRankingViewCB(const ServerAnswer& answer) {
  std::optional<RankingList> list =
      readRanking(answer, RankingList::Kind::Breed, RankingList::Mode::Top, Screen::BreedRanking);
  if (!list) return;
  const auto node = rankingNode();
  const float cy = centreY();
  char picture[32];
  // Looks 1 and 4 stand 90 points either side of the middle at x 160. For bType 7 the names are
  // "pig007_1.png" and "pig007_4.png"; a picture that can't be made is skipped.
  for (const auto& [look, x] : {std::pair{1, 70.0f}, std::pair{4, 250.0f}}) {
    std::snprintf(picture, sizeof picture, "pig%03d_%d.png", pig_.bType, look);
    if (auto pig = eng::Sprite::createWithSpriteFrameName(picture)) {
      pig->setScale(kBreedPictureScale);
      pig->setPosition(x, cy + 150);
      node->addChild(pig, 1);
    }
  }
  // A name with a '/' is shown joined on one line, in a smaller size.
  const bool split = BreedName::isSplit(breed_.name);
  if (auto name = eng::Label::create(BreedName::joined(breed_.name), kGameFont, split ? 16 : 18)) {
    name->setColor(eng::colors::kBlack);
    name->setPosition(160, cy + 150);
    node->addChild(name, 1);
  }
  addDivider(*node, cy + 128);
  // The list is moved into rankings_ here and must not be read from this variable afterwards.
  // Opening comes before showing page 1, which draws on the opened list.
  rankings_.open(std::move(*list), node, breedLayout(cy), japanese_,
                 [this](int delta) { typePigRankingPageSelect(delta); });
  typePigRankingPage(1);
}

void PigByeLayer::typePigRankingPage(int page) { rankings_.showPage(page); }

void PigByeLayer::typePigRankingPageSelect(int delta) {
  playEffect("click2.mp3");
  rankings_.turn(delta);
}

// --- Owner ranking ----------------------------------------------------------------

void PigByeLayer::ownerRankView(RankingList::Mode mode) {
  // The mode travels with the callback, so the answer is read in the same mode as it was asked
  // for.
  ServerCall::send(Endpoints::rankingGet, RankingRequest::points(mode, ownerNo_), shared_from_this(),
                   eng::LateAnswer::Drop, [this, mode](const ServerAnswer& answer) { ownerRankViewCB(answer, mode); });
}

void PigByeLayer::ownerRankViewCB(const ServerAnswer& answer, RankingList::Mode mode) {
  std::optional<RankingList> list = readRanking(answer, RankingList::Kind::Points, mode, Screen::OwnerRanking);
  if (!list) return;
  const auto node = rankingNode();
  const float cy = centreY();
  if (auto header = eng::Label::create(ShipmentTexts::rankingHeader(japanese_), kGameFont, 18)) {
    header->setColor(kHeaderColour);
    header->setPosition(140, cy + 172);
    node->addChild(header, 1);
  }
  addDivider(*node, cy + 152);
  // The button's picture follows the mode being shown: 01 for the own place, 02 for the top.
  const bool own = mode == RankingList::Mode::OwnPlace;
  auto toggle = eng::MenuItemImage::create(own ? "rank_button01_1.png" : "rank_button02_1.png",
                                           own ? "rank_button01_2.png" : "rank_button02_2.png",
                                           [this](eng::MenuItemImage*) { swichOwnerRank(); });
  if (toggle) {
    auto menu = eng::Menu::create({toggle});
    menu->setPosition(255, cy + 172);
    // The menu hangs on the ranking node, so clearRanking removes it with the rest.
    node->addChild(menu, 2, kSwitchTag);
  }
  // The own-place mode opens at the page of the player's own row.
  const int page = list->page();
  // The page had to be taken from the list before this line moves the list away.
  rankings_.open(std::move(*list), node, ownerLayout(cy), japanese_, [this](int delta) { ownerRankpageSelect(delta); });
  ownerRankPage(page);
}

void PigByeLayer::ownerRankPage(int page) { rankings_.showPage(page); }

void PigByeLayer::ownerRankpageSelect(int delta) {
  playEffect("click2.mp3");
  rankings_.turn(delta);
}

// Flips between the top and the own-place mode by asking the server again. With no list open it
// asks for the top.
void PigByeLayer::swichOwnerRank() {
  playEffect("click2.mp3");
  const RankingList* shown = rankings_.list();
  // Must be worked out before clearRanking, which clears the list that shown points to.
  const RankingList::Mode next =
      shown && shown->mode() == RankingList::Mode::Top ? RankingList::Mode::OwnPlace : RankingList::Mode::Top;
  clearRanking();
  // The same preparation as in rankingSelect: a fresh node first, then the loading state, then the
  // delayed request. screen_ stays as it is, so the arrows need no rebuilding.
  addChild(eng::Node::create(), 6, kRankingTag);
  myHttpReqStart();
  scheduleOnce([this, next](float) { ownerRankView(next); }, kRequestDelay, "ownerRankView");
}
