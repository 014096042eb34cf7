/*
 * Drives the option scene the way a player would and checks what it then shows. A test first puts
 * pigs into the store with ship() or sets a canned server answer, then opens the stage, runs a
 * script of presses, taps and swipes, and looks up nodes by tag in a JSON dump of the scene. A
 * dump is a snapshot, so a fresh one is taken after a script whose effect is to be checked. Script
 * calls return an empty string on success, which is why they are asserted before anything is read.
 * The ranking tests also inspect the request bodies that were sent, and the last test compares the
 * drawn boxes for overlap.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "OnlySceneFlow.h"
#include "OptionStage.h"
#include "option/OptionLayer.h"
#include "server/ErrPop.h"
#include "shipment/RankingView.h"
#include "store/Util.h"

namespace {

using json = nlohmann::json;
constexpr const char* kRankingPath = "pig/ranking_103.php";

// Each lookup narrows the one before it: the page label and the arrows are searched for under the
// rows node, and that under the screen node. A tag that is not found gives a null node, which
// hasArrow() turns into false.
json screen(const json& dump) { return findTagged(dump, OptionLayer::kScreenTag); }
json rows(const json& dump) { return findTagged(screen(dump), OptionLayer::kRowsTag); }
json pageLabel(const json& dump) { return findTagged(rows(dump), OptionLayer::kPageLabelTag); }
bool hasArrow(const json& dump, int tag) { return !findTagged(rows(dump), tag).is_null(); }

// Rows share their parent with the page label and the arrows, so they are told apart by tag: row
// tags start at kRowTagBase and the others must stay below it. A child without a tag reads as -1
// and is not counted. The argument has to be an object, since value() throws on a null node.
int rowCount(const json& list) {
  int n = 0;
  for (const auto& child : list.value("children", json::array()))
    if (child.value("tag", -1) >= OptionLayer::kRowTagBase) ++n;
  return n;
}

// Ends with a newline so that callers can append further commands such as a wait to the same
// script.
std::string tapOn(const json& node) {
  return "tap " + std::to_string(node["x"].get<double>()) + " " + std::to_string(node["y"].get<double>()) + "\n";
}
// Expects the menu node, not the button: the first child is what gets tapped, and at(0) throws if
// the menu is empty.
std::string tapButton(const json& menu) { return tapOn(menu["children"].at(0)); }

// Swipes start at the left edge, clear of every button.
const std::string kSwipeUp = "drag 12 150 12 320 0.2\nwait 0.1\n";
// The same path as the upward swipe, run backwards: y goes from 320 to 150 instead of from 150 to
// 320.
const std::string kSwipeDown = "drag 12 320 12 150 0.2\nwait 0.1\n";

// One owner-list answer: `count` entries, the player's number at `ownIndex` (-1: absent).
std::string ownerAnswer(int count, int ownIndex, int ownerNo) {
  // The count comes first, then four fields per entry: number, value, name, rank. ownerAnswer(2,
  // 1, 12345) gives "2,1000,9000,Owner0,1,12345,8999,Owner1,2".
  std::string out = std::to_string(count);
  for (int i = 0; i < count; ++i) {
    const int no = i == ownIndex ? ownerNo : 1000 + i;
    out += "," + std::to_string(no) + "," + std::to_string(9000 - i) + ",Owner" + std::to_string(i) + "," +
           std::to_string(i + 1);
  }
  return out;
}

// The ranks shown on the page, top to bottom (the first label of each line).
std::vector<std::string> ranksShown(const json& parent) {
  // Relies on each line drawing exactly three labels with the rank first, hence the step of 3. A
  // fourth label on a line would shift every rank after it.
  std::vector<std::string> out;
  const json lines = findTagged(parent, RankingView::kLinesTag);
  const auto texts = labelTexts(lines);
  for (size_t i = 0; i < texts.size(); i += 3) out.push_back(texts[i]);
  return out;
}

// Gives each test a signed-in player with number 12345, the number the request patterns and the
// canned answers refer to. The requested scenes are cleared so that a check for an empty list sees
// just this test's requests.
class RankingSceneTest : public testing::Test {
 protected:
  RankingSceneTest() {
    stage_.settings({{"ownerNo", 12345}, {"owner", "Me"}, {"isSound", true}});
    requestedScenes().clear();
  }
  // Ships a pig as the shipment scene leaves it; later calls are newer shipments.
  void ship(int bType, int storedWeight, int price) {
    // The arrival time doubles as the key by which getPigNo() finds the pig again, so it must
    // differ per call. The counter supplies it: call 0 gives 10:00:00 and call 61 gives 10:01:01.
    char arrival[32];
    std::snprintf(arrival, sizeof arrival, "2026-05-01 10:%02d:%02d", shipped_ / 60, shipped_ % 60);
    ++shipped_;
    Util::regData(arrival, bType, 3, 0, storedWeight, 1);
    Util::shipmentPig(Util::getPigNo(arrival), price);
  }
  // A failed ASSERT in here leaves this helper but not the calling test, which then goes on with
  // whatever the stage shows.
  void openRankMenu() {
    stage_.open();
    ASSERT_EQ(stage_.script("press titlebar08_1.png\nwait 0.6\n"), "");
  }
  std::vector<std::string> rankingBodies() const {
    std::vector<std::string> out;
    for (const auto& body : stage_.sentBodies()) out.push_back(body);
    return out;
  }

  OptionStage stage_;
  int shipped_ = 0;
};

// --- Shipment history ----------------------------------------------------------

TEST_F(RankingSceneTest, NothingShippedReadsPageOneOfNoneWithoutArrows) {
  stage_.open();
  ASSERT_EQ(stage_.script("press titlebar07_1.png\nwait 0.6\n"), "");
  json dump = stage_.dump();
  // The current page starts at 1 even when the number of pages is 0.
  EXPECT_EQ(pageLabel(dump)["text"], "1/0");
  EXPECT_EQ(rowCount(rows(dump)), 0);
  EXPECT_FALSE(hasArrow(dump, OptionLayer::kNextArrowTag));
  EXPECT_FALSE(hasArrow(dump, OptionLayer::kPreviousArrowTag));
  ASSERT_EQ(stage_.script(kSwipeUp), "");
  EXPECT_EQ(pageLabel(stage_.dump())["text"], "1/0");

  // The breed chooser says the same.
  ASSERT_EQ(stage_.script(tapButton(findTagged(screen(dump), OptionLayer::kCloseMenuTag)) + "wait 0.1\n"), "");
  ASSERT_EQ(stage_.script("press titlebar08_1.png\nwait 0.6\npress menubar15_1.png\nwait 0.1\n"), "");
  dump = stage_.dump();
  EXPECT_EQ(pageLabel(dump)["text"], "1/0");
  EXPECT_FALSE(hasArrow(dump, OptionLayer::kNextArrowTag));
}

TEST_F(RankingSceneTest, TwelvePigsMakeThreePagesNewestFirst) {
  // Breed, stored weight and price all follow from b, so a row's text tells which pig it shows.
  // Twelve pigs at five a page make pages of 5, 5 and 2.
  for (int b = 1; b <= 12; ++b) ship(b, b, 100 * b);
  stage_.open();
  ASSERT_EQ(stage_.script("press titlebar07_1.png\nwait 0.6\n"), "");
  json dump = stage_.dump();
  EXPECT_EQ(pageLabel(dump)["text"], "1/3");
  EXPECT_EQ(rowCount(rows(dump)), 5);
  // The newest shipment, breed 12: stored weight 12 is 132 kg.
  const auto first = labelTexts(findTagged(rows(dump), OptionLayer::kRowTagBase));
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[1], "132kg / 1200pt");
  // This is not the arrival date, which ship() sets to 2026-05-01.
  EXPECT_EQ(first[2].substr(0, 10), "2026-05-10");
  EXPECT_TRUE(hasArrow(dump, OptionLayer::kNextArrowTag));
  EXPECT_FALSE(hasArrow(dump, OptionLayer::kPreviousArrowTag));

  // Page 2 is reached by swipe and page 3 by the arrow, so both ways of turning a page are
  // covered.
  ASSERT_EQ(stage_.script(kSwipeUp), "");
  EXPECT_EQ(pageLabel(stage_.dump())["text"], "2/3");
  ASSERT_EQ(stage_.script(tapButton(findTagged(rows(stage_.dump()), OptionLayer::kNextArrowTag)) + "wait 0.1\n"), "");
  dump = stage_.dump();
  EXPECT_EQ(pageLabel(dump)["text"], "3/3");
  EXPECT_EQ(rowCount(rows(dump)), 2);
  // Row tags start again at kRowTagBase on each page. The second row of the last page is the
  // oldest pig, breed 1: stored weight 1 reads as 121 kg.
  EXPECT_EQ(labelTexts(findTagged(rows(dump), OptionLayer::kRowTagBase + 1))[1], "121kg / 100pt");
  EXPECT_FALSE(hasArrow(dump, OptionLayer::kNextArrowTag));
  // No next arrow, so an upward swipe does nothing; a downward one goes back.
  ASSERT_EQ(stage_.script(kSwipeUp), "");
  EXPECT_EQ(pageLabel(stage_.dump())["text"], "3/3");
  ASSERT_EQ(stage_.script(kSwipeDown), "");
  EXPECT_EQ(pageLabel(stage_.dump())["text"], "2/3");
}

TEST_F(RankingSceneTest, OldAndSickPigsShowNoPriceAndOnlyPaidBreedsAreChosen) {
  ship(900, 10, 0);
  ship(901, 20, 0);
  ship(3, 30, 500);
  ship(900, 40, 60);  // an old pig sold for something is listed in the chooser
  stage_.open();
  ASSERT_EQ(stage_.script("press titlebar07_1.png\nwait 0.6\n"), "");
  std::vector<std::string> prices;
  for (int i = 0; i < 4; ++i)
    prices.push_back(labelTexts(findTagged(rows(stage_.dump()), OptionLayer::kRowTagBase + i))[1]);
  // Newest first, so the order of the ship() calls is reversed. The top row is the pig sold for
  // 60, yet it reads 0pt: the zero comes from the breed, not from the stored price.
  EXPECT_EQ(prices, (std::vector<std::string>{"160kg / 0pt", "150kg / 500pt", "140kg / 0pt", "130kg / 0pt"}));

  ASSERT_EQ(stage_.script(tapButton(findTagged(screen(stage_.dump()), OptionLayer::kCloseMenuTag)) +
                          "wait 0.1\npress titlebar08_1.png\nwait 0.6\npress menubar15_1.png\nwait 0.1\n"),
            "");
  const json dump = stage_.dump();
  // Breeds 3 and 900 remain. 900 was shipped twice but takes one row, and 901 brought in nothing.
  EXPECT_EQ(rowCount(rows(dump)), 2);
  EXPECT_EQ(pageLabel(dump)["text"], "1/1");
  const auto names = labelTexts(rows(dump));
  EXPECT_EQ(names.size(), 3u);  // two names and the page label
}

// --- Ranking menu and owner lists ---------------------------------------------

TEST_F(RankingSceneTest, EventButtonAndBadgeOnlyWhileAnEventRuns) {
  openRankMenu();
  json menu = findTagged(screen(stage_.dump()), OptionLayer::kRankMenuTag);
  EXPECT_EQ(menu["children"].size(), 3u);
  EXPECT_TRUE(findTagged(stage_.dump(), OptionLayer::kEventBadgeTag).is_null());
  // The setting changes first and the stage is then opened again, so that the menu is built with
  // the event running.
  stage_.settings({{"isEvent", true}});
  openRankMenu();
  menu = findTagged(screen(stage_.dump()), OptionLayer::kRankMenuTag);
  EXPECT_EQ(menu["children"].size(), 4u);
  EXPECT_FALSE(findTagged(stage_.dump(), OptionLayer::kEventBadgeTag).is_null());
}

TEST_F(RankingSceneTest, PointsRankingOpensAtTheOwnPlaceAndSwitchesToTheTop) {
  // The player sits at index 14 of 25, and at ten lines a page that is the second of three pages.
  stage_.answer(kRankingPath, 200, ownerAnswer(25, 14, 12345));
  openRankMenu();
  // Read before the press, because opening a ranking lifts the bar and the check below needs the
  // height it started from.
  const double barY = findTagged(screen(stage_.dump()), OptionLayer::kTitleBarTag)["y"];
  ASSERT_EQ(stage_.script("press menubar14_1.png\nwait 0.05\n"), "");
  EXPECT_TRUE(stage_.sentBodies().empty());  // asked 0.1 s after the press
  ASSERT_EQ(stage_.script("wait 0.2\n"), "");
  ASSERT_EQ(stage_.sentBodies().size(), 1u);
  // The rand field is a single digit that varies, so the body is matched by pattern. regex_match
  // must cover the whole body, so an extra field would fail too.
  EXPECT_TRUE(std::regex_match(stage_.sentBodies()[0],
                               std::regex("&selectRank=1&owner=12345&rand=[0-9]&token=option-test-token")))
      << stage_.sentBodies()[0];
  EXPECT_EQ(stage_.events("http").back()["tag"], "rank get");
  json dump = stage_.dump();
  const json bar = findTagged(screen(dump), OptionLayer::kTitleBarTag);
  EXPECT_EQ(pictureOf(bar), "menubar14_1.png");
  EXPECT_DOUBLE_EQ(bar["y"].get<double>(), barY + OptionLayer::kTitleRise);
  const json list = findTagged(screen(dump), OptionLayer::kRankingTag);
  // Entry 14 is on page 2: ranks 11 to 20.
  const auto ranks = ranksShown(list);
  ASSERT_EQ(ranks.size(), 10u);
  EXPECT_EQ(ranks.front(), "11");
  const json switchMenu = findTagged(list, OptionLayer::kSwitchTag);
  EXPECT_EQ(pictureOf(switchMenu["children"][0]), "rank_button01_1.png");

  // The same canned answer serves this request and still has the player at index 14. That the list
  // now opens at rank 1 therefore follows from the switch, not from the data.
  ASSERT_EQ(stage_.script(tapButton(switchMenu) + "wait 0.2\n"), "");
  ASSERT_EQ(stage_.sentBodies().size(), 2u);
  EXPECT_TRUE(std::regex_match(stage_.sentBodies()[1], std::regex("&selectRank=1&owner=1&rand=[0-9]&token=.*")));
  dump = stage_.dump();
  const json top = findTagged(screen(dump), OptionLayer::kRankingTag);
  EXPECT_EQ(ranksShown(top).front(), "1");
  EXPECT_EQ(pictureOf(findTagged(top, OptionLayer::kSwitchTag)["children"][0]), "rank_button02_1.png");
}

TEST_F(RankingSceneTest, PigsShippedRankingAsksForListThree) {
  // With -1 the player is in no entry, and the list must still be drawn.
  stage_.answer(kRankingPath, 200, ownerAnswer(3, -1, 12345));
  openRankMenu();
  ASSERT_EQ(stage_.script("press menubar16_1.png\nwait 0.3\n"), "");
  ASSERT_EQ(stage_.sentBodies().size(), 1u);
  EXPECT_TRUE(std::regex_match(stage_.sentBodies()[0], std::regex("&selectRank=3&owner=12345&rand=[0-9]&token=.*")));
  const auto texts = labelTexts(findTagged(screen(stage_.dump()), OptionLayer::kRankingTag));
  ASSERT_GE(texts.size(), 3u);
  // The second label of the first line is the top entry's value, 9000 - 0, shown here with pigs as
  // its unit.
  EXPECT_EQ(texts[1], "【9000 pigs】");
}

struct BadRanking {
  const char* what;
  // -1 stands for a request without any HTTP answer. The cases with 200 have to be recognised as
  // failures from the body.
  long status;
  const char* body;
};

// Takes the parameter from WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second one.
class FailedRankingTest : public RankingSceneTest, public testing::WithParamInterface<BadRanking> {};

TEST_P(FailedRankingTest, ShowsTheConnectionTextsAndTheCloseButtonStillLeadsBack) {
  stage_.answer(kRankingPath, GetParam().status, GetParam().body);
  openRankMenu();
  ASSERT_EQ(stage_.script("press menubar14_1.png\nwait 0.3\n"), "");
  const json popup = findTagged(stage_.dump(), ErrPop::kTag);
  // Fatal, because the lines below look up the popup's title and button inside this node.
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(findTagged(popup, ErrPop::kTitleTag)["text"], "Server Timeout");
  ASSERT_EQ(stage_.script(tapButton(findTagged(popup, ErrPop::kMenuTag)) + "wait 0.1\n"), "");
  json dump = stage_.dump();
  EXPECT_TRUE(findTagged(dump, ErrPop::kTag).is_null());
  EXPECT_TRUE(findTagged(screen(dump), OptionLayer::kRankingTag).is_null());
  const json close = findTagged(screen(dump), OptionLayer::kCloseMenuTag);
  // With no list drawn, this button is the player's way back, so it has to be enabled once the
  // popup is gone.
  EXPECT_TRUE(close["enabled"].get<bool>());
  ASSERT_EQ(stage_.script(tapButton(close) + "wait 0.1\n"), "");
  EXPECT_FALSE(findTagged(screen(stage_.dump()), OptionLayer::kRankMenuTag).is_null());
  EXPECT_EQ(stage_.sounds().back(), "button14.mp3");
  EXPECT_TRUE(requestedScenes().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedRankingTest,
                         testing::Values(BadRanking{"no connection", -1, ""}, BadRanking{"maintenance", 200, "-9999"},
                                         // A count that is no number: nothing is drawn from it.
                                         BadRanking{"malformed", 200, "many,1,2,x,4"}));

// --- Breed rankings -------------------------------------------------------------

TEST_F(RankingSceneTest, BreedRankingFromChooserPageThreeReturnsToPageThree) {
  for (int b = 1; b <= 12; ++b) ship(b, 10, 100);
  // 180 175 175: ranks 1 2 2, the player's line red.
  stage_.answer(kRankingPath, 200, "3,180,5,Alice,175,12345,Me,175,7,Bob");
  openRankMenu();
  ASSERT_EQ(stage_.script("press menubar15_1.png\nwait 0.1\n"), "");
  // The arrow is looked up in a new dump for each tap, since the rows node may change with the
  // page.
  for (int turn = 0; turn < 2; ++turn)
    ASSERT_EQ(stage_.script(tapButton(findTagged(rows(stage_.dump()), OptionLayer::kNextArrowTag)) + "wait 0.1\n"), "");
  ASSERT_EQ(pageLabel(stage_.dump())["text"], "3/3");
  const json firstRow = findTagged(rows(stage_.dump()), OptionLayer::kRowTagBase);
  ASSERT_EQ(stage_.script(tapButton(findTagged(firstRow, OptionLayer::kRowTagBase)) + "wait 0.2\n"), "");
  // The chooser lists breeds in ascending order, so page 3 begins with 11 after 1 to 5 and 6 to
  // 10.
  EXPECT_EQ(stage_.scene()->chosenBreed(), 11);
  ASSERT_EQ(stage_.sentBodies().size(), 1u);
  // Unlike the owner lists, this request carries neither owner nor token; the pattern would reject
  // them.
  EXPECT_TRUE(std::regex_match(stage_.sentBodies()[0], std::regex("&bType=11&rand=[0-9]")));
  EXPECT_EQ(stage_.events("http").back()["tag"], "type rannking");

  const json ranking = findTagged(screen(stage_.dump()), OptionLayer::kBreedRankingTag);
  ASSERT_FALSE(ranking.is_null());
  // The answer holds a value, a number and a name per entry but no rank, so the shared second
  // place is worked out from the two equal 175s.
  EXPECT_EQ(ranksShown(ranking), (std::vector<std::string>{"1", "2", "2"}));
  const json lines = findTagged(ranking, RankingView::kLinesTag);
  // The labels are flat children, three to a line: child 3 opens the second line, the player's,
  // and child 0 opens Alice's.
  EXPECT_EQ(lines["children"][3]["color"], json::array({255, 0, 0}));
  EXPECT_EQ(lines["children"][0]["color"], json::array({0, 0, 0}));

  ASSERT_EQ(stage_.script(tapButton(findTagged(ranking, OptionLayer::kBreedCloseTag)) + "wait 0.1\n"), "");
  const json dump = stage_.dump();
  EXPECT_TRUE(findTagged(screen(dump), OptionLayer::kBreedRankingTag).is_null());
  EXPECT_EQ(pageLabel(dump)["text"], "3/3");
  EXPECT_EQ(stage_.sounds().back(), "button14.mp3");
}

}  // namespace
namespace {

struct Box {
  double x0, y0, x1, y1;
  // Strict comparisons let boxes touch: one ending at x = 10 and one starting at x = 10 do not
  // overlap.
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Turns a corner and a size into two corners: x 10 with width 30 becomes x0 = 10 and x1 = 40.
Box boxOf(const json& node) {
  const auto& b = node["box"];
  return {b["x"], b["y"], b["x"].get<double>() + b["width"].get<double>(),
          b["y"].get<double>() + b["height"].get<double>()};
}

// Every picture, label and button under a node, by its world box.
void collectBoxes(const json& node, std::vector<Box>& out) {
  // A button is recorded as one box and not entered, so its picture is not listed again. Other
  // nodes are searched further down, and the node passed in is not recorded itself.
  for (const auto& child : node.value("children", json::array())) {
    const std::string kind = child.value("kind", "");
    if (kind == "sprite" || kind == "label" || kind == "menu_item") out.push_back(boxOf(child));
    if (kind != "menu_item") collectBoxes(child, out);
  }
}

TEST_F(RankingSceneTest, HistoryPageWithBothArrowsStaysClearOfTheTitleBar) {
  for (int b = 1; b <= 12; ++b) ship(b, b, 100);
  stage_.open();
  // One swipe leads to page 2 of 3, the one page of this history that has both arrows.
  ASSERT_EQ(stage_.script("press titlebar07_1.png\nwait 0.6\n" + kSwipeUp), "");
  const json dump = stage_.dump();
  ASSERT_TRUE(hasArrow(dump, OptionLayer::kPreviousArrowTag));
  ASSERT_TRUE(hasArrow(dump, OptionLayer::kNextArrowTag));
  const Box bar = boxOf(findTagged(screen(dump), OptionLayer::kTitleBarTag));
  const Box close = boxOf(findTagged(screen(dump), OptionLayer::kCloseMenuTag)["children"][0]);
  std::vector<Box> parts;
  collectBoxes(rows(dump), parts);
  // Guards the loop below, which would pass without checking anything if no boxes were found.
  ASSERT_GT(parts.size(), 10u);
  for (const Box& part : parts) {
    EXPECT_FALSE(part.overlaps(bar)) << part.y0 << ".." << part.y1;
    EXPECT_FALSE(part.overlaps(close)) << part.y0 << ".." << part.y1;
  }
  // The arrows are apart from the rows they turn.
  std::vector<Box> arrows, rowParts;
  collectBoxes(findTagged(rows(dump), OptionLayer::kNextArrowTag), arrows);
  collectBoxes(findTagged(rows(dump), OptionLayer::kPreviousArrowTag), arrows);
  for (int i = 0; i < 5; ++i) collectBoxes(findTagged(rows(dump), OptionLayer::kRowTagBase + i), rowParts);
  for (const Box& arrow : arrows)
    for (const Box& part : rowParts) EXPECT_FALSE(arrow.overlaps(part)) << arrow.y0 << " / " << part.y0;
}

}  // namespace
