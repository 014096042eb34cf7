/*
 * Drives the event part of the option screen through scripted presses and checks it through JSON
 * dumps of the node tree. Canned answers are set per server path first, the screen is opened and
 * buttons are pressed by picture name, then a test reads the dump, the stored settings and the
 * request bodies. A dump is a snapshot, so it has to be taken again after each step that changes
 * the screen. The path runs from the notice to a course chooser, then to an entry popup or a
 * ranking list. The closing part checks the same screens for overlapping or overflowing texts and
 * buttons.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "OnlySceneFlow.h"
#include "OptionStage.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "option/OptionLayer.h"
#include "server/ErrPop.h"
#include "shipment/RankingView.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

using json = nlohmann::json;
constexpr const char* kEntryPath = "pig/event_entry.php";
constexpr const char* kRankingPath = "pig/ranking_103.php";
// Colours are three-number arrays because the dump gives a label's colour in that form, so they
// compare directly.
const json kRed = json::array({255, 0, 0});
const json kBlue = json::array({0, 0, 255});
const json kBlack = json::array({0, 0, 0});

// Each of these four finders searches only inside the result of the one before: screen, event
// part, chooser, course menu. A tag that is used again elsewhere in the tree is therefore not
// picked up by mistake.
json screen(const json& dump) { return findTagged(dump, OptionLayer::kScreenTag); }
json eventScreen(const json& dump) { return findTagged(screen(dump), OptionLayer::kEventTag); }
json chooser(const json& dump) { return findTagged(eventScreen(dump), OptionLayer::kChooserTag); }
json courseMenu(const json& dump) { return findTagged(chooser(dump), OptionLayer::kCourseMenuTag); }

std::string tapOn(const json& node) {
  return "tap " + std::to_string(node["x"].get<double>()) + " " + std::to_string(node["y"].get<double>()) + "\n";
}
// Taps the menu's first child. at(0) throws on an empty menu, so a missing button fails the test
// instead of tapping somewhere else.
std::string tapButton(const json& menu) { return tapOn(menu["children"].at(0)); }

// Keeps the order of the menu's children, so comparing the result also checks the order of the
// buttons. A menu without children gives an empty list.
std::vector<std::string> buttonsOf(const json& menu) {
  std::vector<std::string> out;
  for (const auto& item : menu.value("children", json::array())) out.push_back(pictureOf(item));
  return out;
}

// An event-course answer of `count` entries ranked 1 to count, the player's number at `ownIndex`.
std::string courseAnswer(int count, int ownIndex, int ownerNo) {
  // The count comes first, then four fields per entry: number, points, name, rank. courseAnswer(3,
  // 1, 12345) gives "3,2000,50000,Owner0,1,12345,49999,Owner1,2,2002,49998,Owner2,3".
  std::string out = std::to_string(count);
  for (int i = 0; i < count; ++i) {
    // The other entries are numbered from 2000 up, which stays clear of the player's 12345 at the
    // counts used here. Points fall by one per entry, so they agree with the ranks.
    const int no = i == ownIndex ? ownerNo : 2000 + i;
    out += "," + std::to_string(no) + "," + std::to_string(50000 - i) + ",Owner" + std::to_string(i) + "," +
           std::to_string(i + 1);
  }
  return out;
}

// The lines of the page shown: each line's rank text and colour.
struct ShownLine {
  std::string rank;
  json colour;
};
// Reads the list from the dump, so it sees just the page on display and not the whole answer.
std::vector<ShownLine> linesShown(const json& list) {
  std::vector<ShownLine> out;
  const json lines = findTagged(list, RankingView::kLinesTag);
  const auto& labels = lines.value("children", json::array());
  // The labels lie flat, three to a line with the rank first and the points second. The test i + 2
  // < size drops an incomplete last group and, unlike size - 2, cannot wrap around on an empty
  // list.
  for (size_t i = 0; i + 2 < labels.size(); i += 3) out.push_back({labels[i]["text"], labels[i]["color"]});
  return out;
}

// Starts each test as owner 12345 with a running event, no entry and sound on. Tests that need
// another state overwrite single settings before they open the screen.
class EventSceneTest : public testing::Test {
 protected:
  EventSceneTest() {
    stage_.settings({{"ownerNo", 12345},
                     {"owner", "Me"},
                     {"isSound", true},
                     {"isEvent", true},
                     {"eventStatus", 0},
                     {"isEntry", false},
                     {"eventRank", 0}});
    // The list of requested scenes is shared between tests. Without clearing it, a farm request
    // from one test would break the checks for an empty list in the next.
    requestedScenes().clear();
  }
  // Ships one pig of each breed from 1 up to `breeds`, as the shipment scene leaves them.
  void discover(int breeds) {
    // Each pig needs its own arrival time, because its number is looked up by that time. Breed 8
    // arrives at 10:00:08 and breed 61 would arrive at 10:01:01.
    for (int b = 1; b <= breeds; ++b) {
      char arrival[32];
      std::snprintf(arrival, sizeof arrival, "2026-05-01 10:%02d:%02d", b / 60, b % 60);
      Util::regData(arrival, b, 3, 0, 10, 1);
      Util::shipmentPig(Util::getPigNo(arrival), 100);
    }
  }
  // Call this after the settings and answers are in place. A failed ASSERT here returns from this
  // helper only; the calling test still runs on.
  void openEventScreen() {
    stage_.open();
    ASSERT_EQ(stage_.script("press titlebar08_1.png\nwait 0.6\npress menubar17_1.png\nwait 0.1\n"), "");
    ASSERT_FALSE(eventScreen(stage_.dump()).is_null());
  }
  // Returns what the script reports, and the tests take an empty string as success. The wait gives
  // the screen time to react before the next dump; presses that send a request often pass their
  // own value.
  std::string press(const std::string& image, double wait = 0.1) {
    return stage_.script("press " + image + "\nwait " + std::to_string(wait) + "\n");
  }
  // Takes a fresh dump on each call, so the lines are those on screen now.
  std::vector<std::string> noticeLines() const {
    return labelTexts(findTagged(eventScreen(stage_.dump()), OptionLayer::kNoticeTag));
  }
  // Goes to the live nodes instead of the dump to read a button's opacity and colour. Courses are
  // tagged 1 to 3: 1 is the advanced course, 2 the intermediate, 3 the beginner.
  eng::MenuItemImage* courseItem(int course) const {
    auto* scene = stage_.scene();
    const auto screenNode = scene->getChildByTag(OptionLayer::kScreenTag);
    const auto event = screenNode->getChildByTag(OptionLayer::kEventTag);
    const auto menu = event->getChildByTag(OptionLayer::kChooserTag)->getChildByTag(OptionLayer::kCourseMenuTag);
    // The raw pointer does not keep the item alive, so use it before a step that takes the chooser
    // down. It is null if the node is of another class.
    return dynamic_cast<eng::MenuItemImage*>(menu->getChildByTag(course).get());
  }
  // The title bar's close button, a child of the screen itself (course buttons carry small tags too).
  json closeButton() const {
    // Looks at direct children only, not deeper as findTagged would. Children without a tag count
    // as -1 and are passed over.
    for (const auto& child : screen(stage_.dump()).value("children", json::array()))
      if (child.value("tag", -1) == OptionLayer::kCloseMenuTag) return child;
    // Becomes a JSON null when there is no such button.
    return nullptr;
  }

  OptionStage stage_;
};

// --- The notice and its buttons ---------------------------------------------------

struct NoticeCase {
  // 0 means the event is running; 1 and 2 both show the closing line in the notice.
  int status;
  bool entered;
  const char* lastLine;
  // Picture of the button beside the event page button: menubar20 leads to entering, menubar19 to
  // the rankings.
  const char* secondButton;
};

class EventNoticeTest : public EventSceneTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(EventNoticeTest, LastLineAndSecondButtonFollowTheEventState) {
  // Has to come before openEventScreen(), since the notice is built from these settings.
  stage_.settings({{"eventStatus", GetParam().status}, {"isEntry", GetParam().entered}});
  openEventScreen();
  const auto lines = noticeLines();
  // ASSERT, not EXPECT: the lines below index up to 6 and would read past the end of a shorter
  // list.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "ありがとうございます!");
  EXPECT_EQ(lines[2], "\n");
  EXPECT_EQ(lines[6], GetParam().lastLine);
  const json dump = stage_.dump();
  EXPECT_EQ(buttonsOf(findTagged(eventScreen(dump), OptionLayer::kEventMenuTag)),
            (std::vector<std::string>{"menubar18_1.png", GetParam().secondButton}));
  EXPECT_EQ(pictureOf(findTagged(screen(dump), OptionLayer::kTitleBarTag)), "menubar17_1.png");
  EXPECT_FALSE(findTagged(eventScreen(dump), OptionLayer::kRibbonTag).is_null());
}

// Entering is offered in one state only, a running event not yet entered. Once the event is over
// the button leads to the rankings whether or not the player took part, as the last two rows show.
INSTANTIATE_TEST_SUITE_P(States, EventNoticeTest,
                         testing::Values(NoticeCase{0, false, "ふるってご参加ください♩", "menubar20_1.png"},
                                         NoticeCase{0, true, "ふるってご参加ください♩", "menubar19_1.png"},
                                         NoticeCase{1, false, "※※期間終了しました※※", "menubar19_1.png"},
                                         NoticeCase{2, true, "※※期間終了しました※※", "menubar19_1.png"}));

TEST_F(EventSceneTest, EventPageOpensUnderTheServerAddressAndTheScreenStays) {
  openEventScreen();
  ASSERT_EQ(press("menubar18_1.png"), "");
  // The address is handed to the message box handler instead of a browser, so the opened page
  // shows up as an event that can be read.
  const auto boxes = stage_.events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["title"], "notice_url");
  EXPECT_EQ(boxes[0]["text"], "http://game.test/hog/pig/event/");
  // Seven lines again means the notice is still there after the page was opened.
  EXPECT_EQ(noticeLines().size(), 7u);
  EXPECT_EQ(stage_.sounds().back(), "click2.mp3");
}

// --- Entering -----------------------------------------------------------------------

TEST_F(EventSceneTest, ClosedCourseIsDimmedSilentAndInert) {
  discover(8);  // 10 %: the beginner course is closed
  openEventScreen();
  ASSERT_EQ(press("menubar20_1.png"), "");
  const json dump = stage_.dump();
  EXPECT_EQ(labelTexts(findTagged(chooser(dump), OptionLayer::kChooserTitleTag)),
            std::vector<std::string>{"ぶた図鑑コンプ率10％"});
  // The status text names the courses that can be entered, here the intermediate and the advanced
  // one.
  const json status = findTagged(chooser(dump), OptionLayer::kChooserSubTag);
  EXPECT_EQ(status["text"], "[中級/上級コース]参加可能です");
  EXPECT_EQ(status["color"], kRed);
  // Menu order is advanced, intermediate, beginner, which is tags 1, 2, 3 with picture numbers
  // falling from 23 to 21.
  EXPECT_EQ(buttonsOf(courseMenu(dump)),
            (std::vector<std::string>{"menubar23_1.png", "menubar22_1.png", "menubar21_1.png"}));
  // The chooser takes the place of the notice; the two are not on screen together.
  EXPECT_TRUE(findTagged(eventScreen(dump), OptionLayer::kNoticeTag).is_null());
  const eng::MenuItemImage* beginner = courseItem(3);
  EXPECT_EQ(beginner->getOpacity(), 70);
  EXPECT_EQ(beginner->getColor(), (eng::Color3B{255, 255, 0}));
  EXPECT_EQ(courseItem(2)->getOpacity(), 255);

  // Earlier presses have already clicked, so silence is shown by an unchanged count, not by an
  // empty list.
  const size_t soundsBefore = stage_.sounds().size();
  ASSERT_EQ(press("menubar21_1.png"), "");
  EXPECT_EQ(stage_.sounds().size(), soundsBefore);
  EXPECT_TRUE(findTagged(stage_.dump(), OptionLayer::kEntryPopTag).is_null());
  // Opening the entry popup disables the course menu. It is still enabled here, so the press did
  // not get even that far.
  EXPECT_TRUE(courseMenu(stage_.dump())["enabled"].get<bool>());
}

TEST_F(EventSceneTest, NoBringsBackAWorkingChooser) {
  openEventScreen();
  ASSERT_EQ(press("menubar20_1.png"), "");
  ASSERT_EQ(press("menubar22_1.png"), "");
  json dump = stage_.dump();
  const json popup = findTagged(dump, OptionLayer::kEntryPopTag);
  ASSERT_FALSE(popup.is_null());
  const auto texts = labelTexts(popup);
  // The popup's first text is the course and its last the question, which shows that the pressed
  // button chose the course.
  EXPECT_EQ(texts.front(), "中級コース");
  EXPECT_EQ(texts.back(), "参加しますか？");
  // While the popup is open the course buttons behind it must not react, or a second popup could
  // open on top.
  EXPECT_FALSE(courseMenu(dump)["enabled"].get<bool>());

  ASSERT_EQ(press("popup_button_no.png"), "");
  dump = stage_.dump();
  EXPECT_TRUE(findTagged(dump, OptionLayer::kEntryPopTag).is_null());
  EXPECT_TRUE(courseMenu(dump)["enabled"].get<bool>());
  // Answering no sends nothing to the server.
  EXPECT_TRUE(stage_.sentBodies().empty());
  // The enabled flag alone does not prove that the menu works, so another course is pressed and
  // its popup has to appear.
  ASSERT_EQ(press("menubar23_1.png"), "");
  EXPECT_EQ(labelTexts(findTagged(stage_.dump(), OptionLayer::kEntryPopTag)).front(), "上級コース");
}

TEST_F(EventSceneTest, AcceptedEntryStoresTheCourseAndTheScreenOffersTheRankings) {
  // A body of "1" is the server's yes; "0" is a refusal, covered by FailedEntryTest.
  stage_.answer(kEntryPath, 200, "1");
  openEventScreen();
  ASSERT_EQ(press("menubar20_1.png"), "");
  ASSERT_EQ(press("menubar22_1.png"), "");
  ASSERT_EQ(press("popup_button_yes.png", 0.2), "");
  // One request only, and its eventRank is the tag of the pressed course.
  ASSERT_EQ(stage_.sentBodies(), std::vector<std::string>{"&ownerNo=12345&eventRank=2&token=option-test-token"});
  EXPECT_EQ(stage_.events("http").back()["tag"], "request eventEntry");
  // Both settings are stored once the server has accepted; the failure cases below find them
  // unchanged.
  EXPECT_TRUE(Settings::get(SettingsKeys::isEntry));
  EXPECT_EQ(Settings::get(SettingsKeys::eventRank), 2);
  const json done = findTagged(stage_.dump(), OptionLayer::kEntryDoneTag);
  ASSERT_FALSE(done.is_null());
  EXPECT_EQ(labelTexts(done), std::vector<std::string>{"エントリー完了！"});

  ASSERT_EQ(press("popup_button_ok.png"), "");
  json dump = stage_.dump();
  EXPECT_TRUE(findTagged(dump, OptionLayer::kEntryDoneTag).is_null());
  EXPECT_TRUE(chooser(dump).is_null());
  // Closing the popup rebuilds the notice from the new settings, so the second button has changed
  // from entering to the rankings.
  EXPECT_EQ(buttonsOf(findTagged(eventScreen(dump), OptionLayer::kEventMenuTag)),
            (std::vector<std::string>{"menubar18_1.png", "menubar19_1.png"}));

  ASSERT_EQ(press("menubar19_1.png"), "");
  dump = stage_.dump();
  // The same chooser node now serves the rankings. Its title and status text differ from those
  // shown when entering.
  EXPECT_EQ(findTagged(chooser(dump), OptionLayer::kChooserTitleTag)["text"], "ランキング速報");
  const json sub = findTagged(chooser(dump), OptionLayer::kChooserSubTag);
  EXPECT_EQ(sub["text"], "中級コースに参加中");
  EXPECT_EQ(sub["color"], kRed);
  // Every course is open for looking.
  for (int course = 1; course <= 3; ++course) EXPECT_EQ(courseItem(course)->getOpacity(), 255);
}

// Each failure shows the same title, so toFarm is what tells the cases apart: whether OK leaves
// for the farm or only closes the popup.
struct FailedEntry {
  const char* what;
  long status;
  const char* body;
  bool toFarm;
};

class FailedEntryTest : public EventSceneTest, public testing::WithParamInterface<FailedEntry> {};

TEST_P(FailedEntryTest, StoresNothingAndShowsTheConnectionTexts) {
  // The status is -1 when no connection was made; the body is then empty.
  stage_.answer(kEntryPath, GetParam().status, GetParam().body);
  openEventScreen();
  ASSERT_EQ(press("menubar20_1.png"), "");
  ASSERT_EQ(press("menubar23_1.png"), "");
  ASSERT_EQ(press("popup_button_yes.png", 0.2), "");
  // A failed entry must leave no trace, or the next visit would offer the rankings of a course the
  // player never joined.
  EXPECT_FALSE(Settings::get(SettingsKeys::isEntry));
  EXPECT_EQ(Settings::get(SettingsKeys::eventRank), 0);
  const json popup = findTagged(stage_.dump(), ErrPop::kTag);
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(findTagged(popup, ErrPop::kTitleTag)["text"], "Server Timeout");
  EXPECT_TRUE(findTagged(stage_.dump(), OptionLayer::kEntryDoneTag).is_null());

  // The error popup's button is tapped by position through its menu tag, not by picture name.
  ASSERT_EQ(stage_.script(tapButton(findTagged(popup, ErrPop::kMenuTag)) + "wait 0.1\n"), "");
  if (GetParam().toFarm) {
    EXPECT_EQ(requestedScenes(), std::vector<SceneKind>{SceneKind::Farm});
    // A refusal asks for the farm scene, so the checks on the remaining chooser do not apply.
    return;
  }
  EXPECT_TRUE(requestedScenes().empty());
  // The chooser stays, still disabled; the close button leads back to the ranking menu.
  EXPECT_FALSE(courseMenu(stage_.dump())["enabled"].get<bool>());
  // The course menu is dead at this point, which makes the close button the way out. It has to be
  // enabled again.
  ASSERT_TRUE(closeButton()["enabled"].get<bool>());
  ASSERT_EQ(stage_.script(tapButton(closeButton()) + "wait 0.1\n"), "");
  EXPECT_FALSE(findTagged(screen(stage_.dump()), OptionLayer::kRankMenuTag).is_null());
}

// A refusal and maintenance both arrive with status 200; only the body separates "0" from "-9999".
INSTANTIATE_TEST_SUITE_P(Answers, FailedEntryTest,
                         testing::Values(FailedEntry{"refused", 200, "0", true},
                                         FailedEntry{"no connection", -1, "", false},
                                         FailedEntry{"maintenance", 200, "-9999", false}));

// --- Course rankings ----------------------------------------------------------------

TEST_F(EventSceneTest, EnteredCourseOpensAtTheOwnPlaceWithTheSwitch) {
  stage_.settings({{"isEntry", true}, {"eventRank", 2}});
  // The player is entry 104, rank 105: page 11, ranks 101 to 110.
  stage_.answer(kRankingPath, 200, courseAnswer(120, 104, 12345));
  openEventScreen();
  ASSERT_EQ(press("menubar19_1.png"), "");
  ASSERT_EQ(press("menubar22_1.png", 0.05), "");
  ASSERT_EQ(stage_.sentBodies().size(), 1u);
  // rand is one random digit, so the body is matched by a pattern. owner carries the player's own
  // number here, which asks for the own place.
  EXPECT_TRUE(std::regex_match(stage_.sentBodies()[0],
                               std::regex("&selectRank=4&owner=12345&eventRank=2&rand=[0-9]&token=option-test-token")))
      << stage_.sentBodies()[0];
  EXPECT_EQ(stage_.events("http").back()["tag"], "rank get");
  json dump = stage_.dump();
  EXPECT_EQ(pictureOf(findTagged(screen(dump), OptionLayer::kTitleBarTag)), "menubar22_1.png");
  EXPECT_TRUE(eventScreen(dump).is_null());
  json list = findTagged(screen(dump), OptionLayer::kRankingTag);
  auto lines = linesShown(list);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].rank, "101");
  EXPECT_EQ(lines[0].colour, kBlack);
  EXPECT_EQ(lines[4].rank, "105");
  EXPECT_EQ(lines[4].colour, kRed);
  // The switch shows picture 01 at the own place and picture 02 at the top.
  EXPECT_EQ(pictureOf(findTagged(list, OptionLayer::kSwitchTag)["children"][0]), "rank_button01_1.png");
  // Label 1 holds the points of the first line: rank 101 is index 100, so 50000 - 100 = 49900.
  EXPECT_EQ(labelTexts(findTagged(list, RankingView::kLinesTag))[1], "【49900pt】");

  // The switch asks for the top of the same course, behind the loading state.
  ASSERT_EQ(stage_.script(tapButton(findTagged(list, OptionLayer::kSwitchTag)) + "wait 0.2\n"), "");
  // owner=1 asks for the top instead of the own place. The canned answer is still the same 120
  // entries, so the page shown follows from what was asked, not from the data.
  ASSERT_EQ(stage_.sentBodies().size(), 2u);
  EXPECT_TRUE(
      std::regex_match(stage_.sentBodies()[1], std::regex("&selectRank=4&owner=1&eventRank=2&rand=[0-9]&token=.*")))
      << stage_.sentBodies()[1];
  list = findTagged(screen(stage_.dump()), OptionLayer::kRankingTag);
  lines = linesShown(list);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rank, "1");
  EXPECT_EQ(lines[0].colour, kBlue);
  EXPECT_EQ(pictureOf(findTagged(list, OptionLayer::kSwitchTag)["children"][0]), "rank_button02_1.png");
}

TEST_F(EventSceneTest, OtherCoursesOpenAtTheTopWithoutTheSwitch) {
  stage_.settings({{"isEntry", true}, {"eventRank", 2}});
  // 25 entries make three pages starting at ranks 1, 11 and 21. The player, index 3, is on the
  // first.
  stage_.answer(kRankingPath, 200, courseAnswer(25, 3, 12345));
  openEventScreen();
  ASSERT_EQ(press("menubar19_1.png"), "");
  ASSERT_EQ(press("menubar23_1.png", 0.05), "");
  ASSERT_EQ(stage_.sentBodies().size(), 1u);
  // The entered course is 2 but course 1 was pressed, so the request asks for the top although the
  // player has an entry.
  EXPECT_TRUE(std::regex_match(stage_.sentBodies()[0], std::regex("&selectRank=4&owner=1&eventRank=1&rand=[0-9].*")))
      << stage_.sentBodies()[0];
  const json list = findTagged(screen(stage_.dump()), OptionLayer::kRankingTag);
  const auto lines = linesShown(list);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].rank, "1");
  // The player's own line is red on a blue place too.
  EXPECT_EQ(lines[3].colour, kRed);
  EXPECT_EQ(lines[4].colour, kBlue);
  // The switch belongs to the player's own course; elsewhere there is no own place to go to.
  EXPECT_TRUE(findTagged(list, OptionLayer::kSwitchTag).is_null());

  // Pages turn by the arrow and by swipes; closing leads back to the ranking menu.
  ASSERT_EQ(stage_.script(tapButton(findTagged(list, RankingView::kNextArrowTag)) + "wait 0.1\n"), "");
  EXPECT_EQ(linesShown(findTagged(screen(stage_.dump()), OptionLayer::kRankingTag))[0].rank, "11");
  // A swipe of exactly 100 points is not one.
  ASSERT_EQ(stage_.script("drag 12 150 12 250 0.2\nwait 0.1\n"), "");
  EXPECT_EQ(linesShown(findTagged(screen(stage_.dump()), OptionLayer::kRankingTag))[0].rank, "11");
  // A drag of 170 points upwards turns one page on, from 11 to 21.
  ASSERT_EQ(stage_.script("drag 12 150 12 320 0.2\nwait 0.1\n"), "");
  EXPECT_EQ(linesShown(findTagged(screen(stage_.dump()), OptionLayer::kRankingTag))[0].rank, "21");
  // Rank 21 starts the last page, so the same swipe again changes nothing.
  ASSERT_EQ(stage_.script("drag 12 150 12 320 0.2\nwait 0.1\n"), "");
  EXPECT_EQ(linesShown(findTagged(screen(stage_.dump()), OptionLayer::kRankingTag))[0].rank, "21");
  ASSERT_EQ(stage_.script(tapButton(closeButton()) + "wait 0.1\n"), "");
  EXPECT_FALSE(findTagged(screen(stage_.dump()), OptionLayer::kRankMenuTag).is_null());
  // The scene must let go of the list as well, not just take its nodes off the screen.
  EXPECT_EQ(stage_.scene()->shownRanking(), nullptr);
}

TEST_F(EventSceneTest, WithoutAnEntryEveryCourseIsAskedFromTheTop) {
  // A course left from an earlier event: the player has not entered this one.
  stage_.settings({{"eventStatus", 2}, {"isEntry", false}, {"eventRank", 2}});
  stage_.answer(kRankingPath, 200, courseAnswer(3, 1, 12345));
  openEventScreen();
  ASSERT_EQ(press("menubar19_1.png"), "");
  ASSERT_EQ(press("menubar22_1.png", 0.05), "");
  ASSERT_EQ(stage_.sentBodies().size(), 1u);
  EXPECT_TRUE(std::regex_match(stage_.sentBodies()[0], std::regex("&selectRank=4&owner=1&eventRank=2&.*")));
  EXPECT_TRUE(
      findTagged(findTagged(screen(stage_.dump()), OptionLayer::kRankingTag), OptionLayer::kSwitchTag).is_null());
}

TEST_F(EventSceneTest, FailedCourseRankingLeavesThePlayerOnTheScreen) {
  stage_.settings({{"isEntry", true}, {"eventRank", 3}});
  stage_.answer(kRankingPath, -1, "");
  openEventScreen();
  ASSERT_EQ(press("menubar19_1.png"), "");
  // This is the player's own course, so the failure hits the path that would have opened at the
  // own place.
  ASSERT_EQ(press("menubar21_1.png", 0.05), "");
  const json popup = findTagged(stage_.dump(), ErrPop::kTag);
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(findTagged(popup, ErrPop::kTitleTag)["text"], "Server Timeout");
  ASSERT_EQ(stage_.script(tapButton(findTagged(popup, ErrPop::kMenuTag)) + "wait 0.1\n"), "");
  // Unlike a refused entry, a failed ranking does not lead to the farm. OK closes the popup and
  // the player can still leave by the close button.
  EXPECT_TRUE(requestedScenes().empty());
  EXPECT_TRUE(findTagged(screen(stage_.dump()), OptionLayer::kRankingTag).is_null());
  ASSERT_EQ(stage_.script(tapButton(closeButton()) + "wait 0.1\n"), "");
  EXPECT_FALSE(findTagged(screen(stage_.dump()), OptionLayer::kRankMenuTag).is_null());
}

// While the event runs the sub line names the entered course. In status 1 and 2 it tells the state
// of the results instead, even for a player with an entry.
struct HeadingCase {
  int status;
  const char* title;
  const char* sub;
};

class RankingHeadingTest : public EventSceneTest, public testing::WithParamInterface<HeadingCase> {};

TEST_P(RankingHeadingTest, TellsWhereTheResultsStand) {
  stage_.settings({{"eventStatus", GetParam().status}, {"isEntry", true}, {"eventRank", 1}});
  openEventScreen();
  ASSERT_EQ(press("menubar19_1.png"), "");
  const json dump = stage_.dump();
  EXPECT_EQ(findTagged(chooser(dump), OptionLayer::kChooserTitleTag)["text"], GetParam().title);
  EXPECT_EQ(findTagged(chooser(dump), OptionLayer::kChooserSubTag)["text"], GetParam().sub);
}

INSTANTIATE_TEST_SUITE_P(Status, RankingHeadingTest,
                         testing::Values(HeadingCase{0, "ランキング速報", "上級コースに参加中"},
                                         HeadingCase{1, "ランキング結果", "※集計中※"},
                                         HeadingCase{2, "ランキング", "※終了しました※"}));

}  // namespace

namespace {

// A rectangle by its corners, x0 and y0 being the lower values.
struct Box {
  double x0, y0, x1, y1;
  // The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and 10 to
  // 20 are clear of each other.
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  // Touching the frame's edge still counts as inside.
  bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

Box boxOf(const json& node) {
  const auto& b = node["box"];
  // The dump gives a corner and a size; the far corner is their sum, so x 10 with width 30 ends at
  // 40.
  return {b["x"], b["y"], b["x"].get<double>() + b["width"].get<double>(),
          b["y"].get<double>() + b["height"].get<double>()};
}

// The texts and buttons under a node, by their world boxes (a blank line has no ink).
void collectParts(const json& node, std::vector<std::pair<std::string, Box>>& out) {
  // Walks the tree depth first and adds to out, keeping what is already in it.
  for (const auto& child : node.value("children", json::array())) {
    const std::string kind = child.value("kind", "");
    if (kind == "label" && child.value("text", "") != "\n") out.push_back({child["text"], boxOf(child)});
    if (kind == "menu_item") out.push_back({pictureOf(child), boxOf(child)});
    // A menu item counts as one part, so its children are not visited; its own picture would
    // otherwise be reported as overlapping it.
    if (kind != "menu_item") collectParts(child, out);
  }
}

// Every text and button of `part` stays inside `frame`, clear of the others and of `above`.
void expectLaidOut(const json& part, const Box& frame, const std::vector<Box>& above) {
  std::vector<std::pair<std::string, Box>> parts;
  collectParts(part, parts);
  // With no parts the loops below would pass without checking anything, for example after a wrong
  // tag.
  ASSERT_GT(parts.size(), 2u);
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(parts[i].second.inside(frame)) << parts[i].first;
    for (const Box& bar : above) EXPECT_FALSE(parts[i].second.overlaps(bar)) << parts[i].first;
    // Starting at i + 1 compares each pair once and no part with itself.
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(parts[i].second.overlaps(parts[j].second)) << parts[i].first << " / " << parts[j].first;
  }
}

TEST_F(EventSceneTest, NoticeChoosersAndConfirmationFitTheirFrames) {
  openEventScreen();
  json dump = stage_.dump();
  // The frame and the bars above it are measured once and used for the chooser too, which is shown
  // in the same frame.
  const Box frame = boxOf(findTagged(eventScreen(dump), OptionLayer::kFrameTag));
  const std::vector<Box> above{boxOf(findTagged(screen(dump), OptionLayer::kTitleBarTag)),
                               boxOf(closeButton()["children"][0]),
                               boxOf(findTagged(eventScreen(dump), OptionLayer::kRibbonTag))};
  expectLaidOut(eventScreen(dump), frame, above);

  ASSERT_EQ(press("menubar20_1.png"), "");
  expectLaidOut(chooser(stage_.dump()), frame, above);

  ASSERT_EQ(press("menubar23_1.png"), "");
  const json popup = findTagged(stage_.dump(), OptionLayer::kEntryPopTag);
  // The popup lies over the screen, so it is held against its own first child as the frame and
  // against no bars.
  expectLaidOut(popup, boxOf(popup["children"][0]), {});
}

}  // namespace
