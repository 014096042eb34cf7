// The farm as the player meets it: pigs inside their area, walking, and an hour of
// play without a crash, a leak or a pig drifting out.
#include <gtest/gtest.h>

#include <sstream>

#include "FarmRun.h"
#include "farm/GameLayer.h"
#include "farm/PigStatusPop.h"
#include "shell/ExitConfirmPop.h"

namespace {

constexpr int kTruckTag = GameLayer::kTruckTag;
constexpr int kPointsLabelTag = GameLayer::kPointsLabelTag;
constexpr int kStatusPopTag = PigStatusPop::kTag;

void expectPigsInside(const nlohmann::json& dump, int pigs) {
  const AreaBounds area = AreaBounds::fromDump(dump);
  for (int tag = 1; tag <= pigs; ++tag) {
    const nlohmann::json pig = childTagged(dump, tag);
    ASSERT_FALSE(pig.is_null()) << "pig " << tag;
    EXPECT_TRUE(pig["visible"].get<bool>()) << "pig " << tag;
    EXPECT_TRUE(area.holds(pig)) << "pig " << tag << " at " << pig["x"] << "," << pig["y"];
  }
}

TEST(FarmScene, ThreePigsStandInsideTheirAreaAndWalk) {
  FarmData data;
  for (int i = 0; i < 3; ++i) data.pig(1, 700);
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.1\ndump first.json\nwait 5\ndump later.json"), 0);
  ASSERT_EQ(run.scenes().back(), "GameLayer");

  const nlohmann::json first = run.dump("first.json");
  const nlohmann::json later = run.dump("later.json");
  expectPigsInside(first, 3);
  expectPigsInside(later, 3);
  EXPECT_TRUE(childTagged(first, 4).is_null());

  int moved = 0;
  for (int tag = 1; tag <= 3; ++tag) {
    const nlohmann::json a = childTagged(first, tag), b = childTagged(later, tag);
    if (a["x"] != b["x"] || a["y"] != b["y"]) ++moved;
    // Every pig shows its own look's frames once its walk has started.
    EXPECT_EQ(b["frame"].get<std::string>().rfind("pig700_", 0), 0u) << b["frame"];
  }
  EXPECT_GT(moved, 0);

  // The truck waits top right on the tall screen; the label shows the stored points.
  const nlohmann::json truck = childTagged(first, kTruckTag);
  EXPECT_EQ(truck["x"], 250);
  EXPECT_EQ(truck["y"], 430);
  EXPECT_EQ(childTagged(first, kPointsLabelTag)["text"], "3000");
}

TEST(FarmScene, AnHourWithFivePigsKeepsThemInsideAndEndsCleanly) {
  FarmData data;
  for (int i = 0; i < 5; ++i) data.pig(1, 700);
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data);
  // Exit status 0 also means no sanitizer found a fault or a leak.
  ASSERT_EQ(run.run("wait 3600\ndump hour.json"), 0);
  const nlohmann::json hour = run.dump("hour.json");
  ASSERT_EQ(hour["scene"], "GameLayer");
  expectPigsInside(hour, 5);
  // Droppings left meanwhile stay within the ten places.
  int droppings = 0;
  for (int tag = 701; tag <= 720; ++tag) droppings += childTagged(hour, tag).is_null() ? 0 : 1;
  EXPECT_LE(droppings, 10);
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM unchi_data"), droppings);
}

TEST(FarmScene, TheBackKeysQuestionHoldsOffTheFoodButtonsUntilItIsAnswered) {
  FarmData data;
  data.pig(1, 700);
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.1\nback\nback\nwait 0.1\ndump open.json\npress popup_button_no.png\nwait 0.1\n"
                    "dump closed.json"),
            0);
  EXPECT_EQ(childrenTagged(run.dump("open.json"), ExitConfirmPop::kTag).size(), 1u);
  EXPECT_FALSE(childTagged(run.dump("open.json"), 380)["enabled"].get<bool>());
  EXPECT_TRUE(childTagged(run.dump("closed.json"), ExitConfirmPop::kTag).is_null());
  EXPECT_TRUE(childTagged(run.dump("closed.json"), 380)["enabled"].get<bool>());
}

struct TapCase {
  const char* label;
  int moveBy;  // points the finger moves within the first 0.1 s
  bool popupOpens;
};

class PigTap : public testing::TestWithParam<TapCase> {};

// Runs repeat on the stage's clock: a first run tells where the pig stands.
TEST_P(PigTap, AMoveOfMoreThanTenPointsCancelsTheStatusPopup) {
  const auto prepare = [](FarmData& data) {
    data.pig(1, 700);
    data.settings(FarmData::clockPlus(-60));
  };
  FarmData probeData;
  prepare(probeData);
  FarmRun probe(probeData);
  ASSERT_EQ(probe.run("wait 0.1\ndump probe.json"), 0);
  const nlohmann::json pig = childTagged(probe.dump("probe.json"), 1);
  const double x = pig["x"], y = pig["y"];

  FarmData data;
  prepare(data);
  FarmRun run(data);
  std::ostringstream script;
  script << "wait 0.1\ndrag " << x << " " << y << " " << x + GetParam().moveBy << " " << y << " 0.05\n"
         << "wait 0.3\ndump after.json";
  ASSERT_EQ(run.run(script.str()), 0);
  EXPECT_EQ(!childTagged(run.dump("after.json"), kStatusPopTag).is_null(), GetParam().popupOpens);
}

INSTANTIATE_TEST_SUITE_P(Moves, PigTap,
                         testing::Values(TapCase{"TenPoints", 10, true}, TapCase{"ElevenPoints", 11, false}),
                         [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.label); });

}  // namespace
