// What the options scene does while it waits: for a server answer, or for the player's
// answer to the quit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlySceneFlow.h"
#include "OptionStage.h"
#include "option/OptionLayer.h"
#include "server/HttpLoading.h"
#include "shell/ExitConfirmPop.h"
#include "store/Util.h"

namespace {

using json = nlohmann::json;
constexpr const char* kRankingPath = "pig/ranking_103.php";

json screen(const json& dump) { return findTagged(dump, OptionLayer::kScreenTag); }
json rows(const json& dump) { return findTagged(screen(dump), OptionLayer::kRowsTag); }

std::string tapButton(const json& menu) {
  const json& item = menu["children"].at(0);
  return "tap " + std::to_string(item["x"].get<double>()) + " " + std::to_string(item["y"].get<double>()) + "\n";
}

class OptionWaitTest : public testing::Test {
 protected:
  OptionWaitTest() {
    stage_.settings({{"ownerNo", 12345},
                     {"owner", "Me"},
                     {"isSound", true},
                     {"isEvent", true},
                     {"eventStatus", 0},
                     {"isEntry", true},
                     {"eventRank", 2}});
    requestedScenes().clear();
  }
  bool questionShown() const { return !findTagged(stage_.dump(), ExitConfirmPop::kTag).is_null(); }

  OptionStage stage_;
};

// The first course list is asked for without the loading indicator; it is still a
// request in flight, and the key waits for its answer.
TEST_F(OptionWaitTest, BackKeyWaitsForTheFirstCourseRanking) {
  stage_.answer(kRankingPath, 200, "1,12345,500,Me,1");
  stage_.open();
  ASSERT_EQ(stage_.script("press titlebar08_1.png\nwait 0.6\npress menubar17_1.png\nwait 0.1\n"
                          "press menubar19_1.png\nwait 0.1\n"),
            "");
  ASSERT_EQ(stage_.script("press menubar22_1.png\nback\n"), "");
  EXPECT_FALSE(questionShown());
  EXPECT_TRUE(findTagged(stage_.dump(), HttpLoading::kTag).is_null());
  ASSERT_EQ(stage_.script("wait 0.2\n"), "");
  ASSERT_NE(stage_.scene()->shownRanking(), nullptr);
  ASSERT_EQ(stage_.script("back\n"), "");
  EXPECT_TRUE(questionShown());
}

// A course list closed before its answer came leaves the key working.
TEST_F(OptionWaitTest, ClosingACourseRankingOnItsWayLeavesTheBackKeyWorking) {
  stage_.answer(kRankingPath, 200, "1,12345,500,Me,1");
  stage_.open();
  ASSERT_EQ(stage_.script("press titlebar08_1.png\nwait 0.6\npress menubar17_1.png\nwait 0.1\n"
                          "press menubar19_1.png\nwait 0.1\npress menubar22_1.png\npress closebutton_1.png\n"
                          "wait 0.3\n"),
            "");
  ASSERT_FALSE(findTagged(screen(stage_.dump()), OptionLayer::kRankMenuTag).is_null());
  EXPECT_EQ(stage_.scene()->shownRanking(), nullptr);
  ASSERT_EQ(stage_.script("back\n"), "");
  EXPECT_TRUE(questionShown());
}

// While a breed list is on its way the chooser under the loading indicator neither
// turns its pages nor clicks.
TEST_F(OptionWaitTest, ChooserRestsWhileABreedRankingIsOnItsWay) {
  for (int b = 1; b <= 7; ++b) {
    const std::string arrival = "2026-05-01 10:00:0" + std::to_string(b);
    Util::regData(arrival, b, 3, 0, 10, 1);
    Util::shipmentPig(Util::getPigNo(arrival), 100);
  }
  stage_.answer(kRankingPath, 200, "1,180,5,Alice");
  stage_.open();
  ASSERT_EQ(stage_.script("press titlebar08_1.png\nwait 0.6\npress menubar15_1.png\nwait 0.1\n"), "");
  const json firstRow = findTagged(rows(stage_.dump()), OptionLayer::kRowTagBase);
  const json next = findTagged(rows(stage_.dump()), OptionLayer::kNextArrowTag);
  ASSERT_FALSE(next.is_null());
  ASSERT_EQ(stage_.script(tapButton(findTagged(firstRow, OptionLayer::kRowTagBase))), "");
  ASSERT_TRUE(stage_.scene()->isBusy());
  const size_t soundsBefore = stage_.sounds().size();
  const json secondRow = findTagged(rows(stage_.dump()), OptionLayer::kRowTagBase + 1);
  ASSERT_EQ(stage_.script(tapButton(next) + tapButton(findTagged(secondRow, OptionLayer::kRowTagBase))), "");
  EXPECT_EQ(stage_.sounds().size(), soundsBefore);
  EXPECT_EQ(findTagged(rows(stage_.dump()), OptionLayer::kPageLabelTag)["text"], "1/2");
  ASSERT_EQ(stage_.script("wait 0.2\n"), "");
  EXPECT_EQ(stage_.scene()->chosenBreed(), 1);
  EXPECT_EQ(stage_.sentBodies().size(), 1u);
}

// Under the quit question the scene's buttons rest: only yes and no answer.
TEST_F(OptionWaitTest, QuitQuestionHoldsTheMainMenuAndTheMenuBar) {
  stage_.open();
  ASSERT_EQ(stage_.script("back\nwait 0.1\npress titlebar09_1.png\nwait 0.6\npress titlebar13_1.png\nwait 0.1\n"
                          "press menu_2_1.png\nwait 0.1\n"),
            "");
  const json dump = stage_.dump();
  EXPECT_FALSE(findTagged(dump, OptionLayer::kMainMenuTag).is_null());
  EXPECT_TRUE(screen(dump).is_null());
  EXPECT_TRUE(stage_.events("messagebox").empty());
  EXPECT_TRUE(requestedScenes().empty());
  ASSERT_EQ(stage_.script("press popup_button_no.png\nwait 0.1\npress titlebar09_1.png\nwait 0.6\n"), "");
  EXPECT_FALSE(screen(stage_.dump()).is_null());
}

}  // namespace
