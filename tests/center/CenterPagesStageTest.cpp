/*
 * Drives the center scene with scripts and checks what each run leaves behind. A test prepares
 * data or settings on a CenterStage, calls run() once with presses, waits and dumps, then reads
 * the dumps, settings files and recorded events. Preparation has to come before run(). A dump
 * holds the moment its script line is reached, so the order of lines and the waits between them
 * decide what is tested. Popups and arrows are looked up by tag, pictures by frame name.
 */
#include <gtest/gtest.h>

#include "CenterStage.h"
#include "store/Util.h"
#include "center/CenterLayer.h"
#include "shell/ExitConfirmPop.h"
#include "shell/MenuBar.h"

namespace {

using nlohmann::json;

// The tags come from the scene's own constants, so a value changed there reaches these tests too.
constexpr int kBoughtPopTag = CenterLayer::kBoughtPopTag;
constexpr int kBadgeTag = CenterLayer::kBadgeTag;
constexpr int kTutorialTag = CenterLayer::kTutorialTag;
constexpr int kStep6ArrowTag = CenterLayer::kStep6ArrowTag;
constexpr int kMapArrowTag = CenterLayer::kMapArrowTag;
constexpr int kMainMenuTag = CenterLayer::kMainMenuTag;
constexpr int kNoticeTag = CenterLayer::kNoticeTag;
constexpr int kExitPopTag = ExitConfirmPop::kTag;

// Rank A never sells below class 3: the badge flies in, the filled stars match the class.
TEST(CenterPagesStageTest, ARareBuyShowsItsBadgeAndStarsWithAFanfare) {
  CenterStage game;
  game.data().shippedBreeds(20);
  // start.json is taken 0.05 after the yes, with the badge still in flight, and bought.json a
  // further 1.5 later, with the badge at rest.
  ASSERT_EQ(game.run("press titlebar01_1.png\nwait 0.7\npress menubar01_1.png\nwait 0.2\n"
                     "press popup_button_yes.png\nwait 0.05\ndump start.json\nwait 1.5\ndump bought.json\n"),
            0);
  const auto pigs = Util::getAllPigData(true, 5);
  ASSERT_EQ(pigs.size(), 1u);
  // The expected pictures follow from the pig that was stored: class 4 asks for rare4.png, four
  // star_1.png and one star_2.png.
  const int rarity = Util::getAbout(pigs[0].bType)->rare;
  ASSERT_GE(rarity, 3);
  EXPECT_GE(pigs[0].weight, 5);
  EXPECT_LE(pigs[0].weight, 19);
  const json popup = findTagged(game.output("bought.json"), kBoughtPopTag);
  const json badge = findTagged(popup, kBadgeTag);
  ASSERT_FALSE(badge.is_null());
  EXPECT_EQ(badge["frame"], "rare" + std::to_string(rarity) + ".png");
  EXPECT_EQ(badge["opacity"], 255);
  const json early = findTagged(findTagged(game.output("start.json"), kBoughtPopTag), kBadgeTag);
  EXPECT_GT(early["box"]["width"].get<double>(), badge["box"]["width"].get<double>() * 2);  // starts large
  EXPECT_EQ(nodesShowing(popup, "star_1.png").size(), static_cast<size_t>(rarity));
  EXPECT_EQ(nodesShowing(popup, "star_2.png").size(), static_cast<size_t>(5 - rarity));
  char picture[32];
  // The number is padded to three digits: an nType of 7 looks for pig007_1.png.
  std::snprintf(picture, sizeof picture, "pig%03d_1.png", pigs[0].nType);
  EXPECT_EQ(nodesShowing(popup, picture).size(), 1u);
  bool fanfare = false;
  // Other sounds of the run are in the list too, so the fanfare is searched for at any place.
  for (const auto& sound : game.events("sound")) fanfare = fanfare || sound["name"] == "jyaan.mp3";
  EXPECT_TRUE(fanfare);
}

struct ReviewCase {
  int loginCount;
  bool asked;
};

class ReviewRequestTest : public testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewRequestTest, AskedFromTheThirdLoginDay) {
  CenterStage game;
  game.settings({{"login_count", GetParam().loginCount}});
  // The empty script presses nothing, so the request has to come from opening the scene alone.
  ASSERT_EQ(game.run(""), 0);
  // Boxes are counted so that a request shown twice fails as well.
  int asked = 0;
  for (const auto& box : game.events("messagebox"))
    asked += box["title"] == "request_review" && box["text"] == "review" ? 1 : 0;
  EXPECT_EQ(asked, GetParam().asked ? 1 : 0);
}

// Logins 2 and 3 stand on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Logins, ReviewRequestTest,
                         testing::Values(ReviewCase{1, false}, ReviewCase{2, false}, ReviewCase{3, true}));

TEST(CenterPagesStageTest, JapaneseNoticeBubbleHandsOverTheSocialPage) {
  CenterStage game("ja");
  ASSERT_EQ(game.run("dump center.json\npress coment.png\nwait 0.1\n"), 0);
  const json notice = findTagged(game.output("center.json"), kNoticeTag);
  EXPECT_TRUE(hasLabel(notice, "公式twitterはじめたぞ"));
  EXPECT_TRUE(hasLabel(notice, "フォローよろしくな！"));
  const auto commands = game.events("platform_command");
  // The bubble was pressed once, so one command is expected; the assertion also guards the index
  // below.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0]["command"], "twitter_url");
}

TEST(CenterPagesStageTest, NoNoticeBubbleInEnglish) {
  CenterStage game("en");
  ASSERT_EQ(game.run("dump center.json\n"), 0);
  // The Japanese test finds the bubble under this same tag, so null here means it was not shown.
  EXPECT_TRUE(findTagged(game.output("center.json"), kNoticeTag).is_null());
}

TEST(CenterPagesStageTest, BackKeyAsksOnceWhetherToFinish) {
  CenterStage game;
  // The second back comes while the first question is still open and must not stack another one.
  ASSERT_EQ(game.run("back\nwait 0.1\nback\nwait 0.1\ndump asked.json\npress popup_button_no.png\nwait 0.1\n"
                     "dump closed.json\n"),
            0);
  const json asked = game.output("asked.json");
  int pops = 0;
  // All nodes are counted, since a search that gives back one node would hide a second popup.
  for (const auto& node : asked["nodes"]) pops += node["tag"] == kExitPopTag ? 1 : 0;
  EXPECT_EQ(pops, 1);
  EXPECT_TRUE(hasLabel(findTagged(asked, kExitPopTag), "Do you finish a game?"));
  EXPECT_TRUE(findTagged(game.output("closed.json"), kExitPopTag).is_null());
  // The scene is still the center, so "no" closes the question without leaving.
  EXPECT_EQ(game.output("closed.json")["scene"], "CenterLayer");
}

struct BackOverCase {
  const char* what;
  int tutorialStep;
  const char* opening;  // script lines that open the popup
  int popupTag;
};

// Index of the first node with this tag in the dump's list, or -1 when there is none. The popup
// test reads a later place as drawn on top, so it relies on the dump listing nodes in drawing
// order.
int placeOf(const json& dump, int tag) {
  for (size_t i = 0; i < dump["nodes"].size(); ++i) {
    if (dump["nodes"][i]["tag"] == tag) return static_cast<int>(i);
  }
  return -1;
}

class BackOverPopupTest : public testing::TestWithParam<BackOverCase> {};

// The back key's question comes up over whatever the center shows, a tutorial step too,
// drawn on top of it; "no" gives the popup back as it was.
TEST_P(BackOverPopupTest, TheQuestionComesUpOnTopAndNoGivesThePopupBack) {
  CenterStage game;
  game.settings({{"tutorial_step", GetParam().tutorialStep}});
  // The opening is a plain char pointer; wrapping it in std::string is what lets + join the script
  // parts.
  ASSERT_EQ(game.run(std::string(GetParam().opening) +
                     "back\nwait 0.1\ndump asked.json\npress popup_button_no.png\nwait 0.1\ndump back.json\n"),
            0);
  const json asked = game.output("asked.json");
  // An absent popup has place -1, and any question at all would then pass the comparison below, so
  // its presence is asserted first.
  ASSERT_GE(placeOf(asked, GetParam().popupTag), 0);
  EXPECT_GT(placeOf(asked, kExitPopTag), placeOf(asked, GetParam().popupTag));
  const json back = game.output("back.json");
  EXPECT_LT(placeOf(back, kExitPopTag), 0);
  EXPECT_GE(placeOf(back, GetParam().popupTag), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, BackOverPopupTest,
    testing::Values(BackOverCase{"rank", 99, "press titlebar01_1.png\nwait 0.7\npress menubar03_1.png\nwait 0.2\n",
                                 CenterLayer::kRankPopTag},
                    BackOverCase{"tutorial", 6, "press titlebar01_1.png\nwait 0.7\npress menubar04_1.png\nwait 0.2\n",
                                 kTutorialTag}),
    [](const testing::TestParamInfo<BackOverCase>& info) { return std::string(info.param.what); });

// Step 6 points at the hunting map; there steps 6 and 7 follow each other.
TEST(CenterPagesStageTest, TutorialStepsSixAndSevenAtTheHuntingMap) {
  CenterStage game;
  game.settings({{"tutorial_step", 6}});
  // Screen and saved settings are written at each stage, so the step can be checked beside the
  // popup: 6 under the first, 7 after one ok, 8 after the second.
  ASSERT_EQ(game.run("dump center.json\npress titlebar01_1.png\nwait 0.7\ndump piglets.json\n"
                     "press menubar04_1.png\nwait 0.2\ndump step6.json\nsettings s6.json\n"
                     "press popup_button_ok.png\nwait 0.2\ndump step7.json\nsettings s7.json\n"
                     "press popup_button_ok.png\nwait 0.2\ndump done.json\nsettings s8.json\n"),
            0);
  const json arrow = findTagged(game.output("center.json"), kStep6ArrowTag);
  const json lowered = findTagged(game.output("piglets.json"), kStep6ArrowTag);
  ASSERT_FALSE(arrow.is_null());
  ASSERT_FALSE(lowered.is_null());
  // Opening the menu bar lowers the arrow: its y must drop by 240, which puts it just above the
  // map button, less than 60 away.
  EXPECT_FLOAT_EQ(arrow["y"].get<float>() - lowered["y"].get<float>(), 240.0f);
  const auto map = nodesShowing(game.output("piglets.json"), "menubar04_1.png");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_GT(lowered["y"].get<float>(), map[0]["y"].get<float>());
  EXPECT_LT(lowered["y"].get<float>() - map[0]["y"].get<float>(), 60.0f);

  EXPECT_FALSE(findTagged(game.output("step6.json"), kTutorialTag).is_null());
  // The saved step moves on with the ok, not when the popup appears. A game ended under a popup
  // therefore still has that step saved and can show it again.
  EXPECT_EQ(game.output("s6.json")["tutorial_step"], 6);
  EXPECT_FALSE(findTagged(game.output("step7.json"), kTutorialTag).is_null());
  EXPECT_EQ(game.output("s7.json")["tutorial_step"], 7);
  EXPECT_TRUE(findTagged(game.output("done.json"), kTutorialTag).is_null());
  EXPECT_FALSE(findTagged(game.output("done.json"), kMapArrowTag).is_null());
  EXPECT_EQ(game.output("s8.json")["tutorial_step"], 8);
}

// A game ended under step 7 shows it again at the map, and its arrow follows.
TEST(CenterPagesStageTest, TheMapShowsStepSevenAgainAfterARestartUnderIt) {
  CenterStage game;
  game.settings({{"tutorial_step", 7}});
  // One ok is enough here: the run starts at step 7, so the first popup at the map is already the
  // last of the two.
  ASSERT_EQ(game.run("press titlebar01_1.png\nwait 0.7\npress menubar04_1.png\nwait 0.2\ndump step7.json\n"
                     "press popup_button_ok.png\nwait 0.2\ndump done.json\nsettings s8.json\n"),
            0);
  // Steps 6 and 7 share this tag, so the popup alone does not tell which one shows. The saved 8
  // after a single ok does, as step 6 would have led to 7.
  EXPECT_FALSE(findTagged(game.output("step7.json"), kTutorialTag).is_null());
  EXPECT_TRUE(findTagged(game.output("done.json"), kTutorialTag).is_null());
  EXPECT_FALSE(findTagged(game.output("done.json"), kMapArrowTag).is_null());
  EXPECT_EQ(game.output("s8.json")["tutorial_step"], 8);
}

// While the step-1 popup shows, the main menu and the menu bar do not answer.
TEST(CenterPagesStageTest, TheTutorialPopupHoldsTheMenusOff) {
  CenterStage game;
  game.settings({{"tutorial_step", 1}});
  ASSERT_EQ(game.run("dump popup.json\n"), 0);
  const json popup = game.output("popup.json");
  EXPECT_FALSE(findTagged(popup, kTutorialTag).is_null());
  // A node without the field counts as enabled, so the dump has to say false outright. If the menu
  // is not found at all, value() throws on the null and the test fails too.
  EXPECT_FALSE(findTagged(popup, kMainMenuTag).value("enabled", true));
  EXPECT_FALSE(findTagged(popup, MenuBar::kTag).value("enabled", true));  // the menu bar
}

}  // namespace
