#include <gtest/gtest.h>

#include <string>

#include "CenterStage.h"
#include "center/CenterLayer.h"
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

// The pack goes to the store; its success is credited once and shown 0.1 s later. While
// the store is asked the scene neither answers its buttons nor the back key.
TEST(PointPacksStageTest, ASuccessCreditsThePackOnceAndShowsIt) {
  CenterStage game;
  ASSERT_EQ(game.run(kOpenPacks + "press menubar08_1.png\nwait 0.1\nback\nwait 0.1\ndump pending.json\n"
                                  "purchase-success 60000pt\nsettings credited.settings\ndump early.json\nwait 0.2\n"
                                  "dump shown.json\npurchase-success 60000pt\nwait 0.2\nsettings repeated.settings\n"
                                  "dump repeated.json\n"),
            0);
  EXPECT_EQ(requested(game), (std::vector<std::string>{"60000pt"}));
  const json pending = game.output("pending.json");
  EXPECT_FALSE(packsEnabled(pending));
  EXPECT_TRUE(findTagged(pending, kExitPopTag).is_null());
  EXPECT_EQ(game.output("credited.settings")["point_key"], 63000);
  EXPECT_EQ(pointsShown(game.output("early.json")), "3000");
  EXPECT_EQ(pointsShown(game.output("shown.json")), "63000");
  EXPECT_TRUE(packsEnabled(game.output("shown.json")));
  // A second report of the same purchase finds nothing asked for.
  EXPECT_EQ(game.output("repeated.settings")["point_key"], 63000);
  EXPECT_EQ(pointsShown(game.output("repeated.json")), "63000");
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

// Away from the center nobody takes the store's answer: it is dropped, not credited.
TEST(PointPacksStageTest, AResultWithNoCenterIsDropped) {
  CenterStage game;
  ASSERT_EQ(game.run("press menu_2_1.png\nwait 0.5\ndump farm.json\npurchase-success 60000pt\nwait 0.2\n"
                     "settings after.settings\n"),
            0);
  EXPECT_EQ(game.output("farm.json")["scene"], "GameLayer");
  EXPECT_EQ(game.output("after.settings")["point_key"], 3000);
}

}  // namespace
