// The end of a practice: the hunt ranking page, its request and paging, and the
// streak prizes handed out as the page is closed.
#include <cstdio>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/input/Touch.h"
#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "hunt/HuntDraw.h"
#include "hunt/HuntPopups.h"
#include "hunt/PigHuntLayer3.h"
#include "server/Endpoint.h"
#include "server/ErrPop.h"
#include "server/ErrPopTable.h"
#include "server/FormBody.h"
#include "server/HttpLoading.h"
#include "server/ServerAnswer.h"
#include "server/ServerCall.h"
#include "shell/FitText.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "shell/SceneFlow.h"

namespace {

// Depths of the page: panel 949, title bar and rows 950, arrows 951, and the prize notice above
// them all at 1000.
constexpr int kRankingZ = 950;
constexpr int kPrizeZ = 1000;
constexpr float kRowGap = 27;
// Vertical finger travel that must be exceeded to turn a page; exactly 100 does nothing.
constexpr float kSwipe = 100;
constexpr int kArrowsTag = 812;
constexpr int kCloseMenuTag = 1;      // on the title bar
constexpr float kNameMaxWidth = 130;  // from the name's start to the panel's inner edge

struct PrizeText {
  const char* titleJa;
  const char* titleEn;
  const char* rewardJa;
  const char* rewardEn;
};
// The order must match PracticeRules::kPrizes (10, 20, 30, 50), because prizeReceiveDo picks the
// text by the prize's index there.
constexpr PrizeText kPrizeTexts[] = {{"10頭連続ハント達成!", "10 huntings completed!",
                                      "ノーマルハントチケット\n1枚GET!", "Normal Hunting Ticket\n×1 received"},
                                     {"20頭連続ハント達成!!", "20 huntings completed!!",
                                      "ノーマルハントチケット\n3枚GET!", "Normal Hunting Ticket\n×3 received"},
                                     {"30頭連続ハント達成!!!", "30 huntings completed!!!",
                                      "レアハントチケット\n1枚GET!", "Rare Hunting Ticket\n×1 received"},
                                     {"50頭連続ハント達成!!!!", "50 huntings completed!!!!",
                                      "レアハントチケット\n3枚GET!", "Rare Hunting Ticket\n×3 received"}};

std::shared_ptr<eng::Label> addLabel(eng::Node& parent, const std::string& text, float size, const eng::Color3B& color,
                                     float x, float y, eng::TextAlignment align = eng::TextAlignment::Center) {
  auto label = eng::Label::create(text, kGameFont, size, eng::Size(0, 0), align);
  // The alignment's edge stands at x: right-aligned figures end there, names start there.
  label->setAnchorPoint({align == eng::TextAlignment::Left    ? 0.0f
                         : align == eng::TextAlignment::Right ? 1.0f
                                                              : 0.5f,
                         0.5f});
  label->setColor(color);
  label->setPosition(x, y);
  parent.addChild(label, 2);
  return label;
}

// Reads the stored flags in the order of kPrizes, which nextPrize relies on when it pairs taken[i]
// with prize i.
std::array<bool, 4> prizesTaken() {
  std::array<bool, 4> taken{};
  for (size_t i = 0; i < taken.size(); ++i)
    taken[i] = Settings::get(SettingsKeys::huntPrize, PracticeRules::kPrizes[i].streak);
  return taken;
}

}  // namespace

// Builds the page in two stages: the title bar with its close button comes at once, the list when
// huntRankingPopCB gets the answer. Setting rankingShown_ lets the touch methods accept swipes.
void PigHuntLayer3::huntRankingView() {
  rankingShown_ = true;
  PopupDescription title;
  title.frame = "menubar24_1.png";
  title.centre = eng::Vec2();
  title.buttons = PopupDescription::Buttons::Close;
  // Under the bar's right end: on the bar the button hid the end of its title.
  const eng::Size barSize = PopupBuilder::frameSize(title);
  const eng::Size closeSize = PopupBuilder::pictureSize("popup_button_close.png");
  // Lines up the right edges of button and bar and leaves 2 points between them. A bar of 300 x 40
  // with a button of 60 x 30 gives x = 120 and y = -37.
  title.buttonsOffset = {(barSize.width - closeSize.width) / 2, -(barSize.height + closeSize.height) / 2 - 2};
  title.buttonsZ = 1;
  title.buttonsTag = kCloseMenuTag;
  title.answer = [this](bool) { lastPart(); };
  auto bar = PopupBuilder::build(title);
  if (!bar) {
    // Without its close button the page could never be left.
    lastPart();
    return;
  }
  const float restY = 480 + shift() * 2 - 40;
  // The bar starts 500 below its resting place, rises, then dips by 10 and returns. With a shift
  // of 0 its y runs from -60 to 440, 430 and 440 again.
  bar->setPosition(centre().x, restY - 500);
  bar->runAction(eng::Sequence::create(
      {eng::MoveBy::create(0.5f, {0, 500}), eng::MoveBy::create(0.5f, {0, -10}), eng::MoveBy::create(0.5f, {0, 10})}));
  addChild(bar, kRankingZ, kRankingTitleTag);
  // The counters leave with their plates; the field's piglets, dart and bubbles go.
  for (const int tag :
       {kTimerLabelTag, kStreakLabelTag, kShotsLabelTag, kTimerPlateTag, kStreakPlateTag, kShotsPlateTag})
    if (auto node = getChildByTag(tag))
      node->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveBy::create(0.5f, {0, 300})}));
  clearField();
  // The page may be closed while its list is still on the way.
  modals().passThrough(HttpLoading::kKind, {bar->getChildByTag<eng::Menu>(kCloseMenuTag)});
  HttpLoading::start(*this, japanese_);
  // The short delay lets this method return, with the bar and the loading display in place, before
  // the request is sent.
  scheduleOnce([this](float) { huntRankingPop(); }, 0.01f, "rankingRequest");
}

// The dart is removed, but the piglets are only hidden and keep their nodes and tags.
void PigHuntLayer3::clearField() {
  removeChildByTag(kDartTag);
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    fukidasiDele(i);
    if (auto piglet = getChildByTag(i)) piglet->setVisible(false);
  }
}

void PigHuntLayer3::huntRankingPop() {
  FormBody body;
  body.addOwner("ownerNo", Settings::get(SettingsKeys::ownerNo))
      .add("score", Settings::get(SettingsKeys::recordHuntCount))
      .add("rand", eng::Random48::shared().pick(10));
  ServerCall::send(Endpoints::huntRanking, body, shared_from_this(), eng::LateAnswer::Drop,
                   [this](const ServerAnswer& answer) { huntRankingPopCB(answer); });
}

void PigHuntLayer3::huntRankingPopCB(const ServerAnswer& answer) {
  // Loading ends before the answer is judged, so it is taken down on success and failure alike.
  HttpLoading::end(*this);
  if (!answer.usable()) {
    // OK only closes it: the page's close button still leads to the prizes.
    ErrPop::show(*this, ErrPopTable::practiceHunt(), answer.popupCode(), japanese_, [this] { ErrPop::close(*this); });
    return;
  }
  ranking_ = HuntRanking::parse(answer.fields());
  PopupDescription panel;
  panel.frame = "popupD.png";
  panel.centre = centre() - eng::Vec2(0, 20);
  panel.buttons = PopupDescription::Buttons::None;
  // The panel lies one step below the rows. If its picture is missing the rows are still shown,
  // just without a background.
  if (auto page = PopupBuilder::build(panel)) addChild(page, kRankingZ - 1, kRankingPanelTag);
  ownerRankPage(1);
}

// Draws one page from ranking_ without a new request. Old rows and arrows are removed first,
// because the new ones are added under the same tags and would otherwise pile up.
void PigHuntLayer3::ownerRankPage(int page) {
  rankPage_ = page;
  removeChildByTag(kRankingRowsTag);
  removeChildByTag(kArrowsTag);
  auto rows = eng::Node::create();
  const int ownerNo = Settings::get(SettingsKeys::ownerNo);
  const float firstY = centre().y + 100;
  const auto entries = HuntRanking::page(ranking_, page);
  for (size_t i = 0; i < entries.size(); ++i) {
    const HuntRankEntry& entry = entries[i];
    // The player's own row is red.
    const eng::Color3B color = entry.ownerNo == ownerNo ? eng::Color3B{255, 0, 0} : eng::colors::kBlack;
    // Rows go down from 100 above the centre in steps of 27, so the tenth stands at 143 below it.
    const float y = firstY - kRowGap * static_cast<float>(i);
    char rank[32];
    std::snprintf(rank, sizeof rank, "%d%s", entry.rank, japanese_ ? "位" : "");
    char score[48];
    std::snprintf(score, sizeof score, "【%d%s】", entry.score, japanese_ ? "頭" : " pigs");
    // Ranks are right-aligned and grow to the left; from 10000 on the column moves 10 to the right
    // to make room for the fifth digit.
    addLabel(*rows, rank, 12, color, centre().x - 95 + (entry.rank >= 10000 ? 10 : 0), y, eng::TextAlignment::Right);
    addLabel(*rows, score, 12, color, centre().x - 10, y, eng::TextAlignment::Right);
    addLabel(*rows, FitText::toWidth(entry.name, 12, kNameMaxWidth), 12, color, centre().x + 5, y,
             eng::TextAlignment::Left);
  }
  if (entries.empty())
    addLabel(*rows, japanese_ ? "まだランキングに登録がありません" : "No one is ranked yet.", 14, eng::colors::kBlack,
             centre().x, centre().y);
  addChild(rows, kRankingZ, kRankingRowsTag);

  const int pages = HuntRanking::pageCount(ranking_.size());
  auto arrows = eng::Menu::create();
  arrows->setPosition(0, 0);
  // Adds one blinking arrow, turned from a shared picture. Taking arrows by reference is fine
  // because the lambda is used only within this call. Without the picture the arrow is left out
  // and swiping still turns pages.
  const auto arrow = [this, &arrows](int step, float rotation, float y) {
    auto item = eng::MenuItemImage::create("arrow2_1.png", "arrow2_2.png",
                                           [this, step](eng::MenuItemImage*) { ownerRankpageSelect(step); });
    if (!item) return;
    item->setRotation(rotation);
    item->setPosition(centre().x, y);
    item->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
    arrows->addItem(item);
  };
  // With 25 entries there are 3 pages: page 1 gets only the lower arrow, page 2 both, page 3 only
  // the upper. The lower arrow stands 275 below the first row, clear of the tenth at 243.
  if (page < pages) arrow(1, 90, firstY - kRowGap * HuntRanking::kPerPage - 5);
  if (page > 1) arrow(-1, 270, firstY + 25);
  addChild(arrows, kRankingZ + 1, kArrowsTag);
}

void PigHuntLayer3::ownerRankpageSelect(int step) {
  const int pages = HuntRanking::pageCount(ranking_.size());
  // The outer max makes page 1 the floor even when there are no pages. On page 3 of 3 a step of 1
  // stays at 3: the click sounds but nothing is redrawn.
  const int page = std::max(1, std::min(pages, rankPage_ + step));
  playEffect("click2.mp3");
  if (page != rankPage_) ownerRankPage(page);
}

bool PigHuntLayer3::onTouchBegan(const eng::Touch& touch) {
  touchStart_ = touch.getLocation();
  return rankingShown_;
}

void PigHuntLayer3::onTouchEnded(const eng::Touch& touch) {
  // Until a list with entries has arrived there is nothing to turn.
  if (!rankingShown_ || ranking_.empty()) return;
  const float rise = touch.getLocation().y - touchStart_.y;
  // Pushing the finger up brings the next page, as if the list were scrolled; pulling it down
  // brings the previous one.
  if (rise > kSwipe)
    ownerRankpageSelect(1);
  else if (rise < -kSwipe)
    ownerRankpageSelect(-1);
}

// Runs when the close button is pressed and also when the title bar could not be built, so both
// ways out pass the prize check.
void PigHuntLayer3::lastPart() {
  playEffect("click2.mp3");
  scheduleOnce([this](float) { prizeReceiveCheck(); }, 0.5f, "prizeCheck");
}

void PigHuntLayer3::prizeReceiveCheck() {
  // One prize at a time: the next close of the ranking looks again.
  if (!modals().mayOpen(kPrizeKind)) return;
  // Each close grants at most one prize, smallest streak first. With a record of 32 and nothing
  // taken, three closes give the prizes for 10, 20 and 30, and the fourth goes to the farm.
  if (const auto* prize = PracticeRules::nextPrize(Settings::get(SettingsKeys::recordHuntCount), prizesTaken())) {
    prizeReceiveDo(*prize);
    return;
  }
  SceneFlow::replaceWith(SceneKind::Farm);
}

void PigHuntLayer3::prizeReceiveDo(const PracticeRules::Prize& prize) {
  // The index comes from the element's address, so the reference must point into kPrizes itself,
  // as nextPrize's result does; a copy of the prize would give a meaningless index.
  const size_t index = static_cast<size_t>(&prize - PracticeRules::kPrizes.data());
  Settings::set(SettingsKeys::huntPrize, prize.streak, true);
  const IntKey& tickets = prize.rareTicket ? SettingsKeys::rare_chiket : SettingsKeys::nomal_chiket;
  // A negative stored count is treated as none: -1 plus 3 tickets gives 3, not 2.
  Settings::set(tickets, std::max(0, Settings::get(tickets)) + prize.tickets);
  // The taken flag and the tickets are written out before the notice appears, so quitting while it
  // is open neither loses the prize nor grants it twice.
  eng::SettingsStore::shared().flush();

  const PrizeText& text = kPrizeTexts[index];
  PopupDescription description = HuntPopups::framed(centre());
  description.frame = "popupA.png";
  const auto line = [&description](const char* words, float size, const eng::Color3B& color, float y) {
    description.parts.push_back(
        PopupDescription::Text{.text = words, .size = size, .color = color, .offset = {0, y}, .z = HuntPopups::kTextZ});
  };
  line(japanese_ ? text.titleJa : text.titleEn, 18, {102, 41, 0}, 90);
  line(japanese_ ? text.rewardJa : text.rewardEn, 16, {0, 0, 255}, 45);
  description.parts.push_back(PopupDescription::Picture{
      .name = prize.rareTicket ? "ticket2.png" : "ticket1.png", .offset = {0, -10}, .z = HuntPopups::kTextZ});
  line(japanese_ ? "※既に受け取り済みです※" : "※Reward is already collected※", 12, {255, 0, 0}, -60);
  description.buttons = PopupDescription::Buttons::Close;
  description.buttonsOffset = {0, -100};
  description.answer = [this](bool) { closeNoticeBtn(); };
  // Without its pictures the prize is granted and stored all the same; the next close goes on.
  if (auto popup = PopupBuilder::build(description)) showPopup(popup, kPrizeZ, kPrizeTag, kPrizeKind);
}

// Removes only the notice. The ranking page stays, and its next close looks for a further prize.
void PigHuntLayer3::closeNoticeBtn() { removeChildByTag(kPrizeTag); }
