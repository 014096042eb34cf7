#include <gtest/gtest.h>

#include <string>

#include "CenterStage.h"
#include "center/CenterLayer.h"
#include "center/PointPackSale.h"
#include "engine/base/FileUtils.h"
#include "shell/ExitConfirmPop.h"

namespace {

using nlohmann::json;

constexpr int kPointLabelTag = CenterLayer::kPointLabelTag;
constexpr int kPackMenuTag = CenterLayer::kPackMenuTag;
constexpr int kExitPopTag = ExitConfirmPop::kTag;

const std::string kOpenPacks = "press titlebar10_1.png\nwait 0.7\n";

std::string pointsShown(const json& dump) { return findTagged(dump, kPointLabelTag).value("text", ""); }
bool packsEnabled(const json& dump) {
  const json menu = findTagged(dump, kPackMenuTag);
  return !menu.is_null() && menu.value("enabled", false);
}

std::vector<std::string> requested(const CenterStage& game) {
  std::vector<std::string> out;
  for (const auto& event : game.events("purchase_request")) out.push_back(event["product"]);
  return out;
}

TEST(PointPacksStageTest, FourPacksUnderTheTitle) {
  CenterStage game;
  ASSERT_EQ(game.run(kOpenPacks + "dump packs.json\n"), 0);
  const json packs = game.output("packs.json");
  EXPECT_EQ(nodesShowing(packs, "titlebar10_1.png").size(), 1u);
  double lastY = 1e9;
  for (const char* button : {"menubar06_1.png", "menubar07_1.png", "menubar08_1.png", "menubar09_1.png"}) {
    const auto found = nodesShowing(packs, button);
    ASSERT_EQ(found.size(), 1u) << button;
    EXPECT_LT(found[0]["y"].get<double>(), lastY);  // stacked top to bottom
    lastY = found[0]["y"].get<double>();
  }
  EXPECT_TRUE(packsEnabled(packs));
}

// The store's book in the data folder, as the platform side keeps it.
nlohmann::json storeBook(const CenterStage& game) {
  return json::parse(eng::FileUtils::readWholeFile(game.folder() + "/store_ledger.json").value_or("null"));
}

// The pack goes to the store; its success is credited once and shown 0.1 s later. While
// the store is asked the scene neither answers its buttons nor the back key. The same
// store transaction delivered again is only finished.
TEST(PointPacksStageTest, ASuccessCreditsThePackOnceAndShowsIt) {
  CenterStage game;
  ASSERT_EQ(game.run(kOpenPacks + "press menubar08_1.png\nwait 0.1\nback\nwait 0.1\ndump pending.json\n"
                                  "purchase-success 60000pt store-a\nsettings credited.settings\ndump early.json\n"
                                  "wait 0.2\ndump shown.json\npurchase-success 60000pt store-a\nwait 0.2\n"
                                  "settings repeated.settings\ndump repeated.json\n"),
            0);
  EXPECT_EQ(requested(game), (std::vector<std::string>{"60000pt"}));
  const json pending = game.output("pending.json");
  EXPECT_FALSE(packsEnabled(pending));
  EXPECT_TRUE(findTagged(pending, kExitPopTag).is_null());
  EXPECT_EQ(game.output("credited.settings")["point_key"], 63000);
  EXPECT_EQ(pointsShown(game.output("early.json")), "3000");
  EXPECT_EQ(pointsShown(game.output("shown.json")), "63000");
  EXPECT_TRUE(packsEnabled(game.output("shown.json")));
  // A second report of the same transaction credits nothing more.
  EXPECT_EQ(game.output("repeated.settings")["point_key"], 63000);
  EXPECT_EQ(pointsShown(game.output("repeated.json")), "63000");
  EXPECT_EQ(game.events("purchase_finished").size(), 2u);
  EXPECT_EQ(storeBook(game)["unfinished"], json::array());
}

TEST(PointPacksStageTest, TwoPurchasesCreditTwice) {
  CenterStage game;
  ASSERT_EQ(game.run(kOpenPacks + "press menubar06_1.png\nwait 0.1\npurchase-success 2000pt\nwait 0.2\n"
                                  "press menubar09_1.png\nwait 0.1\npurchase-success 200000pt\nwait 0.2\n"
                                  "settings after.settings\ndump after.json\n"),
            0);
  EXPECT_EQ(requested(game), (std::vector<std::string>{"2000pt", "200000pt"}));
  EXPECT_EQ(game.output("after.settings")["point_key"], 205000);
  EXPECT_EQ(pointsShown(game.output("after.json")), "205000");
}

struct NoCreditCase {
  const char* what;
  const char* answer;  // script line(s) after the pack is chosen
};

class NoCreditStageTest : public testing::TestWithParam<NoCreditCase> {};

// A cancel or a product not sold here credits nothing and leaves the page usable.
TEST_P(NoCreditStageTest, PointsStayAndThePageAnswersAgain) {
  CenterStage game;
  ASSERT_EQ(game.run(kOpenPacks + "press menubar07_1.png\nwait 0.1\n" + GetParam().answer +
                     "\nwait 0.2\nsettings after.settings\ndump after.json\n"),
            0);
  EXPECT_EQ(game.output("after.settings")["point_key"], 3000);
  EXPECT_EQ(pointsShown(game.output("after.json")), "3000");
  EXPECT_TRUE(packsEnabled(game.output("after.json")));
}

INSTANTIATE_TEST_SUITE_P(Answers, NoCreditStageTest,
                         testing::Values(NoCreditCase{"cancel", "purchase-cancel"},
                                         NoCreditCase{"unknown_product", "purchase-success 999pt"}),
                         [](const testing::TestParamInfo<NoCreditCase>& info) { return std::string(info.param.what); });

// The store took the money while no center was shown (a late answer): it is credited
// all the same, and the store is told it is done.
TEST(PointPacksStageTest, AResultWithNoCenterIsCreditedAndFinished) {
  CenterStage game;
  ASSERT_EQ(game.run("press menu_2_1.png\nwait 0.5\ndump farm.json\npurchase-success 60000pt\nwait 0.2\n"
                     "settings after.settings\n"),
            0);
  EXPECT_EQ(game.output("farm.json")["scene"], "GameLayer");
  EXPECT_EQ(game.output("after.settings")["point_key"], 63000);
  EXPECT_EQ(storeBook(game)["unfinished"], json::array());
  EXPECT_EQ(storeBook(game)["charged"], 1);
}

// A store that never answers: after the wait the pack page answers again and the back
// key works; the answer, when it comes at last, is credited and shown.
TEST(PointPacksStageTest, AnUnansweredPurchaseStopsWaitingAndALateAnswerIsStillCredited) {
  CenterStage game;
  const std::string almost = std::to_string(PointPackSale::kAnswerTimeout - 1);
  ASSERT_EQ(game.run(kOpenPacks + "press menubar07_1.png\nwait " + almost + "\ndump waiting.json\nwait 1.5\n" +
                     "dump given_up.json\npurchase-success 12000pt\nwait 0.2\nsettings late.settings\n"
                     "dump late.json\n"),
            0);
  EXPECT_FALSE(packsEnabled(game.output("waiting.json")));
  EXPECT_TRUE(packsEnabled(game.output("given_up.json")));
  EXPECT_EQ(game.output("late.settings")["point_key"], 15000);
  EXPECT_EQ(pointsShown(game.output("late.json")), "15000");
  EXPECT_TRUE(packsEnabled(game.output("late.json")));
}

struct UnfinishedCase {
  const char* what;
  const char* credited;  // transactions the game stored as credited
  int points;
};

class UnfinishedAtStartTest : public testing::TestWithParam<UnfinishedCase> {};

// A transaction the store holds unfinished (its answer came to a game that died, or
// was credited and the process died before the store heard) is delivered again at the
// start: credited if it was not, and finished either way.
TEST_P(UnfinishedAtStartTest, IsCreditedOnceAndFinished) {
  CenterStage game;
  game.settings({{"credited_purchases", GetParam().credited}});
  ASSERT_TRUE(eng::FileUtils::writeFileAtomically(
      game.folder() + "/store_ledger.json",
      R"({"charged": 1, "unfinished": [{"id": "store-x", "product": "12000pt"}]})"));
  ASSERT_EQ(game.run("settings after.settings\ndump center.json\n"), 0);
  EXPECT_EQ(game.output("after.settings")["point_key"], GetParam().points);
  EXPECT_EQ(pointsShown(game.output("center.json")), std::to_string(GetParam().points));
  EXPECT_EQ(storeBook(game)["unfinished"], json::array());
}

INSTANTIATE_TEST_SUITE_P(Transactions, UnfinishedAtStartTest,
                         testing::Values(UnfinishedCase{"not_credited", "", 15000},
                                         UnfinishedCase{"credited_before", "store-w store-x", 3000}),
                         [](const testing::TestParamInfo<UnfinishedCase>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
