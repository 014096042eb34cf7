/*
 * Builds the newspaper as nodes: a fixed sheet with masthead, date and close cross, and a page
 * node on it that is swapped at each turn. The data comes from a Paper, read from the settings in
 * one go, and the texts come from NewsPages. create() has to come first, since showPage() hangs
 * its page on that sheet; both work out the same box from the popup centre, so their parts line
 * up. Drawing a page also reports the player's own entries on it, which the caller stores.
 */
#include "farm/NewsPaper.h"

#include "engine/base/DeviceClock.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "farm/NewsSheet.h"
#include "farm/PopupText.h"
#include "shell/PopupBuilder.h"
#include "store/SettingsKeys.h"

namespace {
constexpr float kNewPaperX = 78, kNewPaperTallY = 411, kNewPaperShortY = 367;
// Rows from the top of the sheet, in points.
constexpr float kMastheadFromTop = 34, kDateFromTop = 62, kTopRuleFromTop = 78;
constexpr float kTitleFromTop = 100, kBodyFromTop = 136;
constexpr float kNumberFromBottom = 30, kBottomRuleFromBottom = 56, kArrowsFromBottom = 30;
constexpr float kArrowInset = 40, kArrowScale = 0.4f, kCloseInset = 22;
constexpr float kStatsGap = 30, kRankGap = 18, kLuckyGap = 16, kFooterGap = 24;
constexpr float kBodyInset = 30;

using Style = PopupText::Style;
const Style kMasthead{22, eng::colors::kBlack};
const Style kTitle{18, eng::colors::kBlack};
const Style kNumber{22, eng::colors::kBlack};

// Sheet coordinates: x from the left edge, y from the top edge, into the scene.
struct Sheet {
  // With the centre at (160, 240) the box runs from (10, 30) to (310, 450), and at(30, 136) gives
  // (40, 314).
  eng::Rect box;
  eng::Vec2 at(float fromLeft, float fromTop) const { return {box.minX() + fromLeft, box.maxY() - fromTop}; }
  eng::Vec2 centred(float fromTop) const { return {box.midX(), box.maxY() - fromTop}; }
  float bottomY(float fromBottom) const { return box.minY() + fromBottom; }
};

Sheet sheet() {
  const eng::Vec2 centre = PopupText::centre();
  // news.png is 300 x 420; the box is rebuilt from the centre so the pages need no sprite.
  return {eng::Rect(centre.x - 150, centre.y - 210, 300, 420)};
}

bool addRule(eng::Node& parent, eng::Vec2 at) {
  auto rule = eng::Sprite::create("line.png");
  // create() gives up the sheet on false, while pageBody() ignores the result and goes on without
  // the rule.
  if (!rule) return false;
  rule->setPosition(at);
  parent.addChild(rule);
  return true;
}

std::shared_ptr<eng::MenuItemImage> arrow(const char* normal, const char* pressed, std::function<void()> onPress) {
  auto item =
      eng::MenuItemImage::create(normal, pressed, [onPress = std::move(onPress)](eng::MenuItemImage*) { onPress(); });
  // A missing picture leaves the item null, and it is passed on that way; showPage() then leaves
  // that arrow out.
  if (item) item->setScale(kArrowScale);
  return item;
}

float addLines(eng::Node& page, const std::vector<NewsPages::Line>& lines, eng::Vec2 first, float gap, float size) {
  for (const NewsPages::Line& line : lines) {
    PopupText::add(page, line.text, first, {size, line.mine ? eng::colors::kRed : eng::colors::kBlack, 0});
    // `first` is a copy, so moving it down does not touch the caller's point.
    first.y -= gap;
  }
  // This is the row after the last line, so the footer follows the list: three ranks at a gap of
  // 18 end 54 lower. With no lines the start comes back unchanged.
  return first.y;
}

void addFooter(eng::Node& page, const NewsPaper::Paper& paper, const std::string& prize, eng::Vec2 at) {
  const Style small{12, eng::colors::kBlack};
  PopupText::add(page, NewsPages::surveyLine(paper.now, paper.japanese), at, small);
  at.y -= kFooterGap;
  PopupText::add(page, prize, at, small);
  // A prize text of two lines needs more room below it: the step is 24 + 12 = 36 instead of 24.
  at.y -= kFooterGap + (prize.find('\n') != std::string::npos ? kFooterGap / 2 : 0);
  PopupText::add(page, NewsPages::subscribersOnly(paper.japanese), at, {12, eng::colors::kRed});
}

NewsPaper::Found pageBody(eng::Node& page, const NewsPaper::Paper& paper, int number, const Sheet& s) {
  NewsPaper::Found found;
  const eng::Vec2 left = s.at(kBodyInset, kBodyFromTop);
  // Statistics name no player, so `found` goes back with both numbers 0.
  if (number == 1) {
    const auto stats = NewsPages::statsLines(paper.pigSum, paper.pigSumAgo, paper.ownerSum, paper.japanese);
    const Style figure{18, eng::colors::kBlack, 0};
    PopupText::add(page, stats[0], left, figure);
    PopupText::add(page, stats[1], s.at(kBodyInset, kBodyFromTop + kStatsGap), figure);
    // One and a half gaps down puts the rule midway between the second figure and the third.
    addRule(page, s.centred(kBodyFromTop + 1.5f * kStatsGap));
    PopupText::add(page, stats[2], s.at(kBodyInset, kBodyFromTop + 2 * kStatsGap), figure);
    PopupText::add(page, NewsPages::surveyLine(paper.now, paper.japanese), s.centred(kBodyFromTop + 3 * kStatsGap),
                   {12, eng::colors::kBlack});
    addRule(page, s.centred(kBodyFromTop + 3.5f * kStatsGap));
    return found;
  }
  if (number == 2) {
    const float y =
        addLines(page, NewsPages::rankLines(paper.rankers, paper.ownerNo, paper.japanese), left, kRankGap, 14);
    // The search covers all rankers, as they all stand on this one page.
    found.rankerRank = NewsPages::playersNumber(paper.rankers, paper.ownerNo);
    addFooter(page, paper, NewsPages::prizeLines(paper.japanese), {s.box.midX(), y - kFooterGap});
    return found;
  }
  const float y =
      addLines(page, NewsPages::luckyLines(paper.getters, number, paper.ownerNo, paper.japanese), left, kLuckyGap, 12);
  // Only the entries on this page are searched, so a lucky number is found when its own page is
  // opened and not before.
  found.getterRank = NewsPages::playersNumber(NewsPages::onPage(paper.getters, number), paper.ownerNo);
  // The footer closes the last lucky page only. Without lucky numbers there are just two pages and
  // this branch is not reached.
  if (number == paper.pages())
    addFooter(page, paper, NewsPages::prizeLine(paper.japanese), {s.box.midX(), y - kFooterGap});
  return found;
}
}  // namespace

NewsPaper::Paper NewsPaper::Paper::stored(bool japanese) {
  Paper p;
  p.pigSum = Settings::get(SettingsKeys::p_pigSum);
  p.pigSumAgo = Settings::get(SettingsKeys::p_pigSum_ago);
  p.ownerSum = Settings::get(SettingsKeys::p_ownerSum);
  // The stored sums act as upper limits; the lists themselves decide how many entries come out.
  p.rankers = NewsPages::rankers(Settings::get(SettingsKeys::p_rankStr), Settings::get(SettingsKeys::p_rankerSum));
  p.getters = NewsPages::getters(Settings::get(SettingsKeys::p_getterStr), Settings::get(SettingsKeys::p_getterSum));
  // Pages follow what the list really holds, so no page points past its end.
  p.getterSum = static_cast<int>(p.getters.size());
  p.ownerNo = Settings::get(SettingsKeys::ownerNo);
  p.japanese = japanese;
  // The time is taken once, so the masthead date and the survey dates of one open paper agree even
  // past midnight.
  p.now = eng::DeviceClock::nowWhole();
  return p;
}

void NewsPaper::showNewPaper(eng::Node& scene, bool tall) {
  auto paper = eng::Sprite::create("newspaper.png");
  // Without the picture the farm simply shows no new paper; nothing is reported to the caller.
  if (!paper) return;
  paper->setPosition(kNewPaperX, tall ? kNewPaperTallY : kNewPaperShortY);
  scene.addChild(paper, 1, kNewPaperTag);
}

void NewsPaper::removeNewPaper(eng::Node& scene) { scene.removeChildByTag(kNewPaperTag); }

std::shared_ptr<eng::Node> NewsPaper::create(const Paper& paper, std::function<void()> onClose,
                                             std::function<void(int step)> onSwipe) {
  const Sheet s = sheet();
  // The sheet is the page's frame, its close cross at the top right corner.
  PopupDescription look;
  look.frame = "news.png";
  look.centre = eng::Vec2(s.box.midX(), s.box.midY());
  look.buttons = PopupDescription::Buttons::Corner;
  // Half the sheet less the inset: 150 - 22 = 128 across and 210 - 22 = 188 up from the centre.
  look.buttonsOffset = {s.box.size.width / 2 - kCloseInset, s.box.size.height / 2 - kCloseInset};
  look.buttonsZ = 2;
  // The cross has one meaning, so whichever answer the popup gives, the paper closes.
  look.answer = [onClose = std::move(onClose)](bool) { onClose(); };
  // The sheet node itself hears the swipes, so they reach `onSwipe` whichever page is lying on it.
  auto root = NewsSheet::create(std::move(onSwipe));
  if (!PopupBuilder::addTo(*root, look)) {
    eng::log("newspaper pictures are missing");
    return nullptr;
  }
  PopupText::add(*root, NewsPages::masthead(paper.japanese), s.centred(kMastheadFromTop), kMasthead);
  PopupText::add(*root, NewsPages::dateLine(paper.now, paper.japanese), s.centred(kDateFromTop),
                 {18, eng::colors::kBlack});
  // Both rules are needed; if either fails, the half-built sheet is dropped and the caller gets
  // nullptr.
  if (!addRule(*root, s.centred(kTopRuleFromTop)) ||
      !addRule(*root, {s.box.midX(), s.bottomY(kBottomRuleFromBottom)})) {
    eng::log("newspaper rule line.png is missing");
    return nullptr;
  }
  return root;
}

NewsPaper::Found NewsPaper::showPage(eng::Node& onSheet, const Paper& paper, int page,
                                     std::function<void(int step)> onTurn) {
  // The old page goes first, as the new one takes the same tag and would otherwise be drawn over
  // it.
  onSheet.removeChildByTag(kPageTag);
  const Sheet s = sheet();
  auto node = eng::Node::create();
  PopupText::add(*node, NewsPages::title(page, paper.japanese), s.centred(kTitleFromTop), kTitle);
  PopupText::add(*node, NewsPages::pageNumber(page, paper.pages()), {s.box.midX(), s.bottomY(kNumberFromBottom)},
                 kNumber);
  const Found found = pageBody(*node, paper, page, s);
  auto arrows = eng::Menu::create();
  // With the menu at the origin, its items can be placed with the sheet's scene coordinates.
  arrows->setPosition(0, 0);
  // Page 1 has no arrow back and the last page none forward. Each arrow keeps its own copy of
  // `onTurn`, since it is pressed long after this call has returned.
  if (page > 1)
    if (auto previous = arrow("arrow1_1.png", "arrow1_2.png", [onTurn] { onTurn(-1); })) {
      previous->setPosition(s.box.minX() + kArrowInset, s.bottomY(kArrowsFromBottom));
      arrows->addItem(previous);
    }
  if (page < paper.pages())
    if (auto next = arrow("arrow2_1.png", "arrow2_2.png", [onTurn] { onTurn(1); })) {
      next->setPosition(s.box.maxX() - kArrowInset, s.bottomY(kArrowsFromBottom));
      arrows->addItem(next);
    }
  node->addChild(arrows, 2);
  // Over the sheet's close button, as the page has always been drawn.
  onSheet.addChild(node, kPageZ, kPageTag);
  return found;
}
