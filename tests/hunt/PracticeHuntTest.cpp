/*
 * Plays the practice hunt from its opening popup to the farm, with the ranking server replaced by
 * a table of answers. Each test starts from stored settings, presses buttons and waits through the
 * script, then checks nodes, labels and settings. The order of the commands matters, since several
 * popups share the same button images and a press acts on the one shown at that moment. Waits give
 * animations and time-outs the time to finish before the next check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "HuntStage.h"
#include "actors/Pigs.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpTransport.h"
#include "engine/scene/Node.h"
#include "hunt/PigHuntLayer3.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

// The run starts with an explanation popup because isAboutView is true, so each test that goes on
// to play closes it with OK first. Owner 5 is the number that later appears in the ranking
// request.
json practice(int streak, int record) {
  return {{"area_key", 4},          {"isAboutView", true},       {"ownerNo", 5},
          {"pigHuntCount", streak}, {"recordHuntCount", record}, {"isSound", true}};
}

// A missing node counts as not showing the text, so a popup that never opened fails the
// expectation instead of crashing the test.
bool shows(const eng::Node* node, const std::string& text) {
  if (node == nullptr) return false;
  const auto texts = labelTexts(*node);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string streakShown(const HuntStage& hunt) {
  return labelTexts(*hunt.node(PigHuntLayer3::kStreakLabelTag)).front();
}

// Trees and the fence both stop the dart.
const std::vector<int> kObstacles{PigHuntLayer::kObstacleTag, PigHuntLayer3::kBlockTreeTag,
                                  PigHuntLayer3::kBlockTreeTag + 1};

// A fifth hit brings the first tree at once; stopping sends the record, shows the
// ranking, and every close of the ranking hands out one prize until none is left.
TEST(PracticeHuntTest, HitStopRankingAndOnePrizePerClose) {
  // Streak 4 is one hit below the first tree, and record 25 is high enough for the prizes at 10
  // and 20 but not for the one at 30.
  HuntStage hunt(SceneKind::Hunt3, practice(4, 25));
  auto table = std::make_shared<eng::TableTransport>();
  // The answer is a count followed by owner number, score, name and rank for each entry: owner 9
  // leads with 30, and owner 5, this player, is second with 25.
  table->answer("pig/hunt_ranking.php", 200, "2,9,30,other,1,5,25,me,2");
  eng::HttpClient::shared().setTransport(table);
  ASSERT_EQ(hunt.scene(), "PigHuntLayer3");
  ASSERT_NE(hunt.node(PigHuntLayer3::kAboutTag), nullptr);
  EXPECT_TRUE(Settings::get(SettingsKeys::isHunt3));
  EXPECT_EQ(streakShown(hunt), "4");
  EXPECT_EQ(hunt.node(PigHuntLayer3::kBlockTreeTag), nullptr);
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.6\ntilt 0 0 -0.5\n"), "");
  EXPECT_EQ(hunt.node(PigHuntLayer3::kAboutTag), nullptr);
  EXPECT_FALSE(Settings::get(SettingsKeys::isAboutView));

  ASSERT_NE(hunt.shootOnAPiglet(kObstacles), 0);
  ASSERT_EQ(hunt.run("wait 3.1\n"), "");
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer::kPopupTag), "Continue practicing?"));
  EXPECT_EQ(streakShown(hunt), "5");
  EXPECT_NE(hunt.node(PigHuntLayer3::kBlockTreeTag), nullptr);
  EXPECT_EQ(Settings::get(SettingsKeys::pigHuntCount), 5);

  ASSERT_EQ(hunt.run("press popup_button_no.png\nwait 2\n"), "");
  // Stopping after the first of three shots with one piglet hit leaves 4 piglets and a stored
  // count of 1, which the next practice run picks up.
  EXPECT_EQ(Settings::get(SettingsKeys::startPigSum), 4);
  EXPECT_EQ(Settings::get(SettingsKeys::startHuntCount), 1);
  const auto requests = hunt.events("http");
  ASSERT_EQ(requests.size(), 1u);
  const std::string body = requests[0]["body"];
  // The score sent is the record of 25, not the current streak of 5.
  EXPECT_NE(body.find("&ownerNo=5&score=25&rand="), std::string::npos) << body;
  eng::Node* rows = hunt.node(PigHuntLayer3::kRankingRowsTag);
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(shows(rows, "me"));
  EXPECT_TRUE(shows(rows, "【25 pigs】"));
  EXPECT_TRUE(Util::getAllPigData(true, 5).empty());

  ASSERT_EQ(hunt.run("press popup_button_close.png\nwait 0.6\n"), "");
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer3::kPrizeTag), "10 huntings completed!"));
  EXPECT_EQ(Settings::get(SettingsKeys::nomal_chiket), 1);
  // The first close shuts the prize popup and the second closes the ranking again, which brings
  // the next prize. Tickets go from 1 to 4, so the prize at 20 is worth three.
  ASSERT_EQ(hunt.run("press popup_button_close.png\nwait 0.1\npress popup_button_close.png\nwait 0.6\n"), "");
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer3::kPrizeTag), "20 huntings completed!!"));
  EXPECT_EQ(Settings::get(SettingsKeys::nomal_chiket), 4);
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 0);
  // Both prizes within the record are taken now, so this close of the ranking leaves for the farm.
  ASSERT_EQ(hunt.run("press popup_button_close.png\nwait 0.1\npress popup_button_close.png\nwait 0.6\n"), "");
  EXPECT_EQ(hunt.scene(), "GameLayer");
}

// A streak of 9 has one tree from the start. The miss sets the streak to 0 and removes the tree,
// while the record keeps its 9.
TEST(PracticeHuntTest, MissAfterNineClearsTheStreakAndItsTree) {
  HuntStage hunt(SceneKind::Hunt3, practice(9, 9));
  ASSERT_NE(hunt.node(PigHuntLayer3::kBlockTreeTag), nullptr);
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.6\ntilt 0 0 -0.5\n"), "");
  ASSERT_TRUE(hunt.shootOnNothing());
  EXPECT_EQ(streakShown(hunt), "0");
  EXPECT_EQ(hunt.node(PigHuntLayer3::kBlockTreeTag), nullptr);
  EXPECT_EQ(Settings::get(SettingsKeys::recordHuntCount), 9);
}

// With 4 piglets stored, number 5 is marked as gone and 1 to 4 remain; the stored count of 1 is
// also what the shots label shows.
TEST(PracticeHuntTest, ResumedRunStartsWithItsPigletsAndShots) {
  json resumed = practice(0, 0);
  resumed["startPigSum"] = 4;
  resumed["startHuntCount"] = 1;
  HuntStage hunt(SceneKind::Hunt3, resumed);
  EXPECT_TRUE(dynamic_cast<Pigs*>(hunt.node(5))->isBye);
  EXPECT_FALSE(dynamic_cast<Pigs*>(hunt.node(4))->isBye);
  EXPECT_EQ(labelTexts(*hunt.node(PigHuntLayer::kShotsLabelTag)).front(), "1");
}

// Three time-outs: the accuracy question; "yes" starts a fresh practice run.
TEST(PracticeHuntTest, ThreeTimeOutsAskToGoOnAndStartAFreshRun) {
  json resumed = practice(3, 3);
  resumed["startPigSum"] = 4;
  // A count of 0 puts the run on its last shot, so the single wait of 13.3 seconds is enough to
  // end it.
  resumed["startHuntCount"] = 0;
  HuntStage hunt(SceneKind::Hunt3, resumed);
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.6\nwait 13.3\n"), "");
  EXPECT_EQ(streakShown(hunt), "0");  // a time-out ends the streak too
  eng::Node* accuracy = hunt.node(PigHuntLayer3::kAccuracyTag);
  ASSERT_NE(accuracy, nullptr);
  EXPECT_TRUE(shows(accuracy, "Your accuracy rate is 1/3"));  // the resumed run's piglet 5
  EXPECT_TRUE(shows(accuracy, "Continue practicing?"));
  ASSERT_EQ(hunt.run("press popup_button_yes.png\nwait 0.2\n"), "");
  EXPECT_EQ(hunt.scene(), "PigHuntLayer3");
  // Back to the values of a full run, so the new scene does not resume the old one.
  EXPECT_EQ(Settings::get(SettingsKeys::startPigSum), 5);
  EXPECT_EQ(Settings::get(SettingsKeys::startHuntCount), 2);
  EXPECT_EQ(hunt.node(PigHuntLayer3::kAccuracyTag), nullptr);
}

// Without the server the ranking shows the connection popup; its OK closes it and the
// page's close still leads on to the farm.
TEST(PracticeHuntTest, UnreachableRankingStillLetsThePlayerLeave) {
  HuntStage hunt(SceneKind::Hunt3, practice(0, 0));
  // A table without answers makes the ranking request fail. It is set before the run ends, since
  // leaving practice is what sends the request.
  eng::HttpClient::shared().setTransport(std::make_shared<eng::TableTransport>());
  // The 40 seconds cover three shots of about 13.3 seconds each, which brings up the question that
  // the no button answers.
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.6\nwait 40\npress popup_button_no.png\nwait 1.5\n"), "");
  ASSERT_EQ(hunt.node(ErrPop::kTag) != nullptr, true);  // the shared error popup
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.2\n"), "");
  EXPECT_EQ(hunt.node(ErrPop::kTag), nullptr);
  ASSERT_EQ(hunt.run("press popup_button_close.png\nwait 0.6\n"), "");
  EXPECT_EQ(hunt.scene(), "GameLayer");
}

// The loading state rests the field, not the page: its close button leaves while the
// list is still on the way (pressed at once, before the request goes out).
TEST(PracticeHuntTest, TheRankingPageClosesWhileItsListIsStillLoading) {
  HuntStage hunt(SceneKind::Hunt3, practice(0, 0));
  auto table = std::make_shared<eng::TableTransport>();
  table->answer("pig/hunt_ranking.php", 200, "0");
  eng::HttpClient::shared().setTransport(table);
  // There is no wait after the last press, so the loading node is still there for the next check.
  // A pause here could let the answer arrive first.
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.6\nwait 40\npress popup_button_no.png\n"), "");
  ASSERT_NE(hunt.node(HttpLoading::kTag), nullptr);
  ASSERT_EQ(hunt.run("press popup_button_close.png\nwait 0.6\n"), "");
  EXPECT_EQ(hunt.scene(), "GameLayer");
}

}  // namespace
