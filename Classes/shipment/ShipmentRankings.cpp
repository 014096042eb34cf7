/*
 * Shows one ranking list at a time, from request to paged display. open() notes the kind awaited,
 * puts an empty node on the scene and schedules the request. The callback goes through
 * readRanking(), which drops a stale answer, ends the loading state and reports errors, and then
 * fills the node and hands the list to the pager. showing_ and the tagged node together say that a
 * list is still wanted, so clearRanking() undoes both. The old list has to be cleared before
 * another is opened, since both use the same tag.
 */
#include "shipment/ShipmentRankings.h"

#include "engine/Engine.h"
#include "server/Endpoint.h"
#include "server/ErrPop.h"
#include "server/ServerCall.h"
#include "shell/GameFont.h"
#include "shipment/BreedName.h"
#include "shipment/PigByeLayer.h"
#include "shipment/RankingRequest.h"
#include "shipment/ShipmentTexts.h"
#include "shipment/ShipmentView.h"

namespace {

constexpr float kRequestDelay = 0.01f;
constexpr eng::Color3B kHeaderColour{41, 0, 0};
constexpr float kBreedPictureScale = 0.6f;

// The page arrows are 50 points high; the lists leave room for them above and below.
RankingView::Layout listLayout(float firstLineY, float lineHeight) {
  RankingView::Layout l;
  l.firstLineY = firstLineY;
  l.lineHeight = lineHeight;
  l.arrowGap = 38;
  return l;
}

void addDivider(eng::Node& parent, float y) {
  if (auto line = eng::Sprite::create("line.png")) {
    line->setPosition(160, y);
    parent.addChild(line, 1);
  }
}

}  // namespace

void ShipmentRankings::openBreedRanking(const Subject& subject) {
  // Kept as a member because the request and its answer run later and read it.
  subject_ = subject;
  open(RankingList::Kind::Breed, "typePigRankingView", [this] { typePigRankingView(); });
}

void ShipmentRankings::openOwnerRanking(const Subject& subject) {
  subject_ = subject;
  open(RankingList::Kind::Points, "ownerRankView", [this] { ownerRankView(RankingList::Mode::OwnPlace); });
}

void ShipmentRankings::open(RankingList::Kind kind, const char* key, std::function<void()> request) {
  // Kind and node are set before the request goes out, because readRanking() takes an answer only
  // while both are there.
  showing_ = kind;
  view_.scene.addChild(eng::Node::create(), 6, PigByeLayer::kRankingTag);
  hooks_.loading();
  // The request leaves from the scheduler 0.01 seconds later, not inside this call, so the loading
  // state is set up first.
  view_.scene.scheduleOnce([request = std::move(request)](float) { request(); }, kRequestDelay, key);
}

std::shared_ptr<eng::Node> ShipmentRankings::rankingNode() const {
  return view_.scene.getChildByTag(PigByeLayer::kRankingTag);
}

void ShipmentRankings::clearRanking() {
  view_.scene.removeChildByTag(PigByeLayer::kRankingTag);
  // The pager was opened on the removed node, so it is cleared with it.
  rankings_.clear();
  // With no kind set, an answer still on its way fails the test in readRanking().
  showing_.reset();
}

int ShipmentRankings::swipeTurn(float startY, float endY) const { return rankings_.swipeTurn(startY, endY); }

void ShipmentRankings::pageSelect(int delta) {
  view_.playEffect("click2.mp3");
  rankings_.turn(delta);
}

std::optional<RankingList> ShipmentRankings::readRanking(const ServerAnswer& answer, RankingList::Kind kind,
                                                         RankingList::Mode mode) {
  // Tested before loaded(), so a stale answer does not end the loading state of another request.
  if (showing_ != kind || !rankingNode()) return std::nullopt;  // the player has moved on
  hooks_.loaded();
  if (!answer.usable()) {
    hooks_.error(answer.popupCode());
    return std::nullopt;
  }
  std::optional<RankingList> list = RankingList::read(kind, mode, answer.fields(), subject_.ownerNo);
  // The error is reported here, so the callers just return when they get no list.
  if (!list) hooks_.error(ServerAnswer::kFailedPopup);
  return list;
}
// --- Breed ranking ----------------------------------------------------------------

void ShipmentRankings::typePigRankingView() {
  ServerCall::send(Endpoints::rankingType, RankingRequest::breed(subject_.bType), view_.scene.shared_from_this(),
                   eng::LateAnswer::Drop, [this](const ServerAnswer& answer) { typePigRankingViewCB(answer); });
}

void ShipmentRankings::typePigRankingViewCB(const ServerAnswer& answer) {
  std::optional<RankingList> list = readRanking(answer, RankingList::Kind::Breed, RankingList::Mode::Top);
  if (!list) return;
  const auto node = rankingNode();
  const float cy = view_.centreY;
  char picture[32];
  for (const auto& [look, x] : {std::pair{1, 70.0f}, std::pair{4, 250.0f}}) {
    // Breed 7 gives pig007_1.png on the left and pig007_4.png on the right.
    std::snprintf(picture, sizeof picture, "pig%03d_%d.png", subject_.bType, look);
    if (auto pig = eng::Sprite::createWithSpriteFrameName(picture)) {
      pig->setScale(kBreedPictureScale);
      pig->setPosition(x, cy + 150);
      node->addChild(pig, 1);
    }
  }
  const bool split = BreedName::isSplit(subject_.breedName);
  if (auto name = eng::Label::create(BreedName::joined(subject_.breedName), kGameFont, split ? 16 : 18)) {
    name->setColor(eng::colors::kBlack);
    name->setPosition(160, cy + 150);
    node->addChild(name, 1);
  }
  addDivider(*node, cy + 128);
  rankings_.open(std::move(*list), node, listLayout(cy + 63, 26), view_.japanese,
                 [this](int delta) { pageSelect(delta); });
  rankings_.showPage(1);
}

// --- Owner ranking ----------------------------------------------------------------

void ShipmentRankings::ownerRankView(RankingList::Mode mode) {
  ServerCall::send(Endpoints::rankingGet, RankingRequest::points(mode, subject_.ownerNo),
                   view_.scene.shared_from_this(), eng::LateAnswer::Drop,
                   [this, mode](const ServerAnswer& answer) { ownerRankViewCB(answer, mode); });
}

void ShipmentRankings::ownerRankViewCB(const ServerAnswer& answer, RankingList::Mode mode) {
  std::optional<RankingList> list = readRanking(answer, RankingList::Kind::Points, mode);
  if (!list) return;
  const auto node = rankingNode();
  const float cy = view_.centreY;
  if (auto header = eng::Label::create(ShipmentTexts::rankingHeader(view_.japanese), kGameFont, 18)) {
    header->setColor(kHeaderColour);
    header->setPosition(140, cy + 172);
    node->addChild(header, 1);
  }
  addDivider(*node, cy + 152);
  const bool own = mode == RankingList::Mode::OwnPlace;
  // The button's picture follows the mode on screen. It sits in the ranking node, so
  // clearRanking() takes it away and the next answer builds it anew.
  auto toggle = eng::MenuItemImage::create(own ? "rank_button01_1.png" : "rank_button02_1.png",
                                           own ? "rank_button01_2.png" : "rank_button02_2.png",
                                           [this](eng::MenuItemImage*) { swichOwnerRank(); });
  if (toggle) {
    auto menu = eng::Menu::create({toggle});
    menu->setPosition(255, cy + 172);
    node->addChild(menu, 2, PigByeLayer::kSwitchTag);
  }
  // The own-place mode opens at the page of the player's own row.
  const int page = list->page();
  // The page is read before this line because the move gives the list away.
  rankings_.open(std::move(*list), node, listLayout(cy + 85, 20), view_.japanese,
                 [this](int delta) { pageSelect(delta); });
  rankings_.showPage(page);
}

void ShipmentRankings::swichOwnerRank() {
  view_.playEffect("click2.mp3");
  // The mode is read before clearRanking() clears the pager; with no list there, the switch goes
  // to Top.
  const RankingList* shown = rankings_.list();
  const RankingList::Mode next =
      shown && shown->mode() == RankingList::Mode::Top ? RankingList::Mode::OwnPlace : RankingList::Mode::Top;
  // The old node goes first, or two nodes would carry the ranking tag and a lookup by tag could
  // find the old one.
  clearRanking();
  open(RankingList::Kind::Points, "ownerRankView", [this, next] { ownerRankView(next); });
}
