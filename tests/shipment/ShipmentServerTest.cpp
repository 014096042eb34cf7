/*
 * Plays the same shipment scene against a game server running on the local machine, so clock,
 * settlement and rankings are worked out by the server and not laid down by the test. Setup points
 * the stage at the server and registers an owner, whose 3000 starting points are the base of the
 * sums below. Pigs get arrivals relative to the real time, because the server judges their age by
 * its own clock. Two tests repeat a report that the server already holds and check that the pig is
 * paid and counted once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClockTexts.h"
#include "DroppingProxy.h"
#include "LoopbackServer.h"
#include "ShipmentStage.h"
#include "server/Endpoint.h"
#include "server/ErrPop.h"
#include "server/FormBody.h"
#include "server/OwnerToken.h"
#include "shipment/PigByeLayer.h"
#include "shipment/RankingView.h"
#include "store/OwnerCopy.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

constexpr int kErrPop = ErrPop::kTag;

// Breed 1 lives 4 hours; 70 % is 10080 s. A minute either side leaves room for the
// real clock moving on while the script runs.
constexpr double kGrownAge = 10080 + 60;
constexpr double kYoungAge = 10080 - 60;

class ShipmentAgainstServer : public ::testing::Test {
 protected:
  // The order matters: the stage needs the server's address before it can register, and the owner
  // number exists only afterwards. A failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override {
    ASSERT_FALSE(server_.baseUrl().empty()) << "the game server did not start";
    stage_.server(server_.baseUrl());
    ASSERT_TRUE(stage_.registerOwner("ぶたのすけ"));
    ownerNo_ = Settings::get(SettingsKeys::ownerNo);
    stage_.settings({{"isSound", true}});
  }

  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& e : stage_.events("scene")) out.push_back(e.value("name", ""));
    return out;
  }

  // Declared before stage_ because members are destroyed in reverse order: the stage goes first,
  // while the server it talks to is still running.
  LoopbackServer server_;
  // Starts the game at the real local time, so that its clock and the server's agree about the
  // pig's age.
  ShipmentStage stage_{"ja", realLocalNow()};
  int ownerNo_ = 0;
};

TEST_F(ShipmentAgainstServer, YoungPigIsRefusedByTheServersClockAndStaysAlive) {
  // 10020 s is 2 h 47 min, one minute short of the limit; the run takes only a few seconds of that
  // minute.
  const int no = stage_.handOver(ShipmentStage::localIn(-kYoungAge), 1, 26, "");
  ASSERT_EQ(stage_.run("wait 1\ndump refused.json\npress popup_button_ok.png\nwait 0.2\nsettings after.json\n"), "");
  const json popup = findTagged(stage_.output("refused.json"), kErrPop);
  ASSERT_FALSE(popup.is_null()) << stage_.logText();
  EXPECT_EQ(labelTexts(popup).front(), "育成時間エラー");
  EXPECT_EQ(Util::getPigData(no)->isAlive, 1);
  EXPECT_EQ(stage_.output("after.json").value("pigNo_key", 0), no);
  EXPECT_EQ(stage_.output("after.json").value("point_key", 0), 3000);
}

TEST_F(ShipmentAgainstServer, GrownPigShipsIsCreditedAndRanked) {
  const int no = stage_.handOver(ShipmentStage::localIn(-kGrownAge), 1, 26, "1 1 1 1 1 1 1 1 1 1");
  // Waits 1 s after the swipe, so that the server has time to answer the ranking request before
  // the dump.
  const std::string left = "drag 250 240 100 240 0.2\nwait 1\n";
  // The 3 s after the farewell also carry the run past the 2.5 s in which the result screen
  // ignores swipes.
  ASSERT_EQ(stage_.run("wait 4\nsettings farewell.json\npress popup_button_close.png\nwait 3\ndump result.json\n" +
                       left + "dump breed.json\n" + left + "dump owners.json\n"),
            "");
  const json farewell = stage_.output("farewell.json");
  // The price is added to what the owner had: 3000 + 1690 = 4690.
  EXPECT_EQ(farewell.value("point_key", 0), 3000 + 1690) << stage_.logText();
  EXPECT_EQ(farewell["pigNo_key"], "");
  EXPECT_EQ(farewell["pigType_key"], "");
  const auto pig = Util::getPigData(no);
  EXPECT_EQ(pig->isAlive, 0);
  EXPECT_EQ(pig->price, 1690);
  EXPECT_FALSE(pig->shipment.empty());

  // The server's figures: the only shipment, so first everywhere, and its points the total.
  const auto rows = labelTexts(findTagged(stage_.output("result.json"), PigByeLayer::kResultTag));
  // The server's total is 1690 and not 4690: the starting points do not count towards the ranking.
  for (const char* row : {"全国：1位", "1690pt", "全国：1位（1/1）"})
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;

  const json breed =
      findTagged(findTagged(stage_.output("breed.json"), PigByeLayer::kRankingTag), RankingView::kLinesTag);
  EXPECT_EQ(labelTexts(breed), (std::vector<std::string>{"1位", "【146kg】", "ぶたのすけ"}));
  EXPECT_EQ(breed["children"][0]["color"], json({255, 0, 0}));
  const json owners =
      findTagged(findTagged(stage_.output("owners.json"), PigByeLayer::kRankingTag), RankingView::kLinesTag);
  EXPECT_EQ(labelTexts(owners), (std::vector<std::string>{"1位", "【1690pt】", "ぶたのすけ"}));
}

TEST_F(ShipmentAgainstServer, ReportTheServerTookBeforeTheGameDiedIsAnsweredAgainAndPaidOnce) {
  // Kept in a variable because the pig and the report below must carry the same arrival text for
  // the second report to be a repeat of the first.
  const std::string arrival = ShipmentStage::localIn(-kGrownAge);
  const int no = stage_.handOver(arrival, 1, 26, "");
  // The earlier run reported this pig and died before its first local write.
  FormBody body;
  // The figures are those the game will work out for this pig: 120 + 26 = 146 kg, no meals, 690
  // points.
  body.add("pigNo", no).add("arrival", arrival).add("bType", 1).add("nType", 3).add("weight", 146).add("food", "");
  body.add("price", 690).addOwner("owner", ownerNo_).add("rand", 3);
  const auto first = stage_.post(Endpoints::bye, body);
  // Without this the test could pass for the wrong reason, since a first report that never arrived
  // would leave an ordinary shipment.
  ASSERT_TRUE(first);

  ASSERT_EQ(stage_.run("wait 4\nsettings farewell.json\npress popup_button_close.png\nwait 3\ndump result.json\n"), "");
  EXPECT_EQ(stage_.output("farewell.json").value("point_key", 0), 3000 + 690);
  EXPECT_EQ(Util::getPigData(no)->isAlive, 0);
  // The server counted the pig once: its total is one price.
  const auto rows = labelTexts(findTagged(stage_.output("result.json"), PigByeLayer::kResultTag));
  // The price label reads 690pt as well, so this line alone does not settle the total. The counter
  // below does: a pig counted twice would make it 1380pt.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "690pt"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "全国：1位（1/1）"), rows.end());
  const auto counter =
      findTagged(findTagged(stage_.output("result.json"), PigByeLayer::kResultTag), PigByeLayer::kCounterTag);
  EXPECT_EQ(counter.value("text", ""), "690pt");
}

// The answer to the first report is lost, so the pig stays; it grows before it is shipped
// again. The server kept the first report, and its settlement is what the game pays and
// shows: 146 kg for 690 pt, not the 151 kg and 708 pt the pig would fetch now.
TEST_F(ShipmentAgainstServer, APigThatGrewAfterALostAnswerIsPaidAsTheServerSettledIt) {
  const int no = stage_.handOver(ShipmentStage::localIn(-kGrownAge), 1, 26, "");
  {
    // Passes the requests on and drops one answer to the report, so the server has settled the pig
    // while the game knows nothing of it.
    DroppingProxy proxy(server_.port(), "pig/bye.php", 1);
    stage_.server(proxy.baseUrl());
    ASSERT_EQ(stage_.run("wait 5\ndump lost.json\npress popup_button_ok.png\nwait 0.2\nsettings after.json\n"), "");
    // Shows that the popup comes from the lost answer and not from a refusal.
    EXPECT_EQ(proxy.dropped(), 1);
    EXPECT_FALSE(findTagged(stage_.output("lost.json"), kErrPop).is_null()) << stage_.logText();
    EXPECT_EQ(Util::getPigData(no)->isAlive, 1);
    EXPECT_EQ(stage_.output("after.json").value("point_key", 0), 3000);
  }
  // Raises the weight from 146 to 151 kg while the pig is still on the farm. Its own price would
  // now be 600 x 1.18 = 708.
  Util::changePigWeight(no, 31);
  // The proxy ended with the block above, so the stage must be pointed back at the server before
  // the next run.
  stage_.server(server_.baseUrl());
  const std::string left = "drag 250 240 100 240 0.2\nwait 1\n";
  ASSERT_EQ(stage_.run("wait 4\nsettings farewell.json\npress popup_button_close.png\nwait 3\ndump result.json\n" +
                       left + "dump breed.json\n"),
            "");
  // One payment for two reports: 3690, where paying the present weight would give 3708.
  EXPECT_EQ(stage_.output("farewell.json").value("point_key", 0), 3000 + 690) << stage_.logText();
  EXPECT_EQ(Util::getPigData(no)->price, 690);
  // The stored weight goes back from 31 to 26, because price and weight must describe the same
  // settlement.
  EXPECT_EQ(Util::getPigData(no)->weight, 26);  // the history shows 146 kg, as the server
  const auto rows = labelTexts(findTagged(stage_.output("result.json"), PigByeLayer::kResultTag));
  for (const char* row : {"146kg", "690pt"}) EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
  const auto counter =
      findTagged(findTagged(stage_.output("result.json"), PigByeLayer::kResultTag), PigByeLayer::kCounterTag);
  EXPECT_EQ(counter.value("text", ""), "690pt");
  // One row on the server, at the first weight.
  const json breed =
      findTagged(findTagged(stage_.output("breed.json"), PigByeLayer::kRankingTag), RankingView::kLinesTag);
  EXPECT_EQ(labelTexts(breed), (std::vector<std::string>{"1位", "【146kg】", "ぶたのすけ"}));
}

// Inherits the running server and the registered owner, and takes the breed number as its
// parameter.
class OldAndSickAgainstServer : public ShipmentAgainstServer, public ::testing::WithParamInterface<int> {};

TEST_P(OldAndSickAgainstServer, YoungOldAndSickPigsShipAndTheFarewellLeadsStraightToTheFarm) {
  // One minute old and 120 kg, so the server too has to accept these breeds without the 70 % of
  // growth.
  const int no = stage_.handOver(ShipmentStage::localIn(-60), GetParam(), 0, "");
  ASSERT_EQ(stage_.run("wait 4\nsettings farewell.json\npress popup_button_close.png\nwait 0.5\ndump after.json\n"),
            "");
  EXPECT_EQ(Util::getPigData(no)->isAlive, 0) << stage_.logText();
  // The sums are 3180 for breed 900 and 3060 for breed 901.
  EXPECT_EQ(stage_.output("farewell.json").value("point_key", 0), 3000 + (GetParam() == 900 ? 180 : 60));
  EXPECT_EQ(scenes().back(), "GameLayer stand-in");
}

INSTANTIATE_TEST_SUITE_P(Breeds, OldAndSickAgainstServer, ::testing::Values(900, 901));

TEST_F(ShipmentAgainstServer, RefusedReportStoresNothing) {
  // With a token the server does not know, in the file and in the game's copy, the
  // server refuses the report.
  ASSERT_TRUE(OwnerToken::store(OwnerKey{ownerNo_, "forged"}));
  ASSERT_TRUE(OwnerCopy::forThisDevice().store(OwnerKey{ownerNo_, "forged"}));
  // Old enough to ship, so the pig's age cannot be the cause of the popup.
  const int no = stage_.handOver(ShipmentStage::localIn(-kGrownAge), 1, 26, "");
  // The wait of 5 s is longer than the way to a farewell, so a departure started in spite of the
  // refusal would have changed the pig by then.
  ASSERT_EQ(stage_.run("wait 5\ndump failed.json\npress popup_button_ok.png\nwait 0.2\nsettings after.json\n"), "");
  const json popup = findTagged(stage_.output("failed.json"), kErrPop);
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(labelTexts(popup).front(), "只今込み合ってます");
  EXPECT_EQ(Util::getPigData(no)->isAlive, 1);
  EXPECT_EQ(Util::getPigData(no)->price, 0);
  // Neither paid nor charged: the owner keeps the starting points, and the hand-over key still
  // names the pig.
  EXPECT_EQ(stage_.output("after.json").value("point_key", 0), 3000);
  EXPECT_EQ(stage_.output("after.json").value("pigNo_key", 0), no);
  EXPECT_EQ(scenes().back(), "GameLayer stand-in");
}

}  // namespace
