// Droppings on the farm, played by the game binary: cleaned by hand, the ten places
// of the live rule, and the cleaners with the cleaning pig's point.
#include <gtest/gtest.h>

#include "FarmRun.h"
#include "farm/GameLayer.h"
#include "farm/UnchiRules.h"

namespace {

constexpr int kFirstDropping = UnchiRules::kFirstTag;

TEST(Droppings, ATappedDroppingJumpsAndIsGoneEvenWhenTheFingerIsLiftedFarAway) {
  FarmData data;
  data.pig(1, 700);
  data.unchi(1, 100, 200);
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.1\ndump before.json\n"
                    "down 100 200\nwait 0.1\nmove 250 400\nwait 0.1\nup 250 400\n"
                    "wait 0.1\ndump jumping.json\nwait 0.3\ndump after.json\n"),
            0);
  const nlohmann::json before = childTagged(run.dump("before.json"), kFirstDropping);
  ASSERT_FALSE(before.is_null());
  EXPECT_EQ(before["x"], 100);
  EXPECT_EQ(before["y"], 200);
  // It jumps toward the side where the finger was lifted, and up.
  const nlohmann::json jumping = childTagged(run.dump("jumping.json"), kFirstDropping);
  ASSERT_FALSE(jumping.is_null());
  EXPECT_GT(jumping["x"].get<double>(), 100);
  EXPECT_GT(jumping["y"].get<double>(), 200);
  EXPECT_TRUE(childTagged(run.dump("after.json"), kFirstDropping).is_null());
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM unchi_data"), 0);
  bool jumped = false;
  for (const auto& sound : run.events("sound")) jumped = jumped || sound["name"] == "jump02.mp3";
  EXPECT_TRUE(jumped);
}

// The field view shows no droppings, yet its pigs leave them; the two-hour rule and
// the ten places count the stored droppings there too.
TEST(Droppings, PigsInTheGrazingFieldLeaveAtMostOneInTwoHours) {
  FarmData data;
  const int first = data.pig(1, 700);
  const int second = data.pig(1, 700);
  data.toField(first);
  data.toField(second);
  data.item(7);
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.2\ntap 272 150\nwait 0.5\ndump field.json\nwait 1200\n"), 0);
  ASSERT_FALSE(nodesShowing(run.dump("field.json"), "annai2.png").empty()) << "the field view did not open";
  for (const int no : {first, second})
    EXPECT_LE(data.scalar("SELECT COUNT(*) FROM unchi_data WHERE oya = " + std::to_string(no)), 1) << no;
  EXPECT_GE(data.scalar("SELECT COUNT(*) FROM unchi_data"), 1);
}

TEST(Droppings, TheGrazingFieldAddsNoneWhenTenLieInThePen) {
  FarmData data;
  for (int i = 0; i < 3; ++i) data.toField(data.pig(1, 700));
  for (int i = 0; i < 10; ++i) data.unchi(0, 40 + 25 * i, 150, FarmData::clockPlus(-3 * 3600));
  data.item(7);
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.2\ntap 272 150\nwait 600\n"), 0);
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM unchi_data"), 10);
}

struct PlacesCase {
  const char* label;
  int stored;
  int expected;
};

class LivePlaces : public testing::TestWithParam<PlacesCase> {};

// Droppings three hours old, left by no living pig, so every pig may leave one.
TEST_P(LivePlaces, TenDroppingSpritesLeaveNoPlaceForANewOne) {
  FarmData data;
  for (int i = 0; i < 5; ++i) data.pig(1, 700);
  for (int i = 0; i < GetParam().stored; ++i) data.unchi(0, 40 + 25 * i, 150, FarmData::clockPlus(-3 * 3600));
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 900\ndump farm.json"), 0);
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM unchi_data"), GetParam().expected);
  EXPECT_FALSE(childTagged(run.dump("farm.json"), kFirstDropping + GetParam().expected - 1).is_null());
  EXPECT_TRUE(childTagged(run.dump("farm.json"), kFirstDropping + GetParam().expected).is_null());
}

INSTANTIATE_TEST_SUITE_P(Places, LivePlaces,
                         testing::Values(PlacesCase{"NinePlacesTaken", 9, 10}, PlacesCase{"AllTenTaken", 10, 10}),
                         [](const testing::TestParamInfo<PlacesCase>& info) { return std::string(info.param.label); });

// One pig, one dropping and the cleaner of item `cleaner` (1 the poop robot, 2 the cleaning pig).
void seedACleanerAndADropping(FarmData& data, int cleaner) {
  data.pig(1, 700);
  data.item(cleaner);
  data.unchi(1, 200, 200);
  data.settings(FarmData::clockPlus(-60));
}

struct CleanerCase {
  const char* label;
  int item;
  const char* wait;  // long enough for the trip there and back
  int tag;
  int points;  // the cleaning pig earns one, the robot nothing
  int homeX, homeY;
};

class Cleaners : public testing::TestWithParam<CleanerCase> {};

TEST_P(Cleaners, TakeTheDroppingAwayPayWhatTheyEarnAndGoBackToRest) {
  const CleanerCase& c = GetParam();
  FarmData data;
  seedACleanerAndADropping(data, c.item);
  FarmRun run(data);
  ASSERT_EQ(run.run(std::string(c.wait) + "\ndump after.json"), 0);
  const nlohmann::json after = run.dump("after.json");
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM unchi_data"), 0);
  EXPECT_TRUE(childTagged(after, kFirstDropping).is_null());
  EXPECT_EQ(run.settings()["point_key"], c.points);
  EXPECT_EQ(childTagged(after, GameLayer::kPointsLabelTag)["text"], std::to_string(c.points));
  const nlohmann::json cleaner = childTagged(after, c.tag);
  EXPECT_EQ(cleaner["x"], c.homeX);
  EXPECT_EQ(cleaner["y"], c.homeY);
}

INSTANTIATE_TEST_SUITE_P(Droppings, Cleaners,
                         testing::Values(CleanerCase{"CleaningPig", 2, "wait 5", GameLayer::kCleaningPigTag, 3001, 50,
                                                     350},
                                         CleanerCase{"PoopRobot", 1, "wait 6", GameLayer::kRobotTag, 3000, 30, 330}),
                         [](const testing::TestParamInfo<CleanerCase>& info) { return std::string(info.param.label); });

// Leaving the game at any moment of the trip: the dropping lies there unpaid, or it is
// gone and its point is stored, never gone and unpaid.
TEST(Droppings, TheCleaningPigsPointIsStoredWithTheDroppingItRemoves) {
  for (double quitAt = 0.25; quitAt <= 3.5; quitAt += 0.25) {
    SCOPED_TRACE("quit after " + std::to_string(quitAt) + " s");
    FarmData data;
    seedACleanerAndADropping(data, 2);
    FarmRun run(data);
    ASSERT_EQ(run.run("wait " + std::to_string(quitAt) + "\n"), 0);
    const int droppings = data.scalar("SELECT COUNT(*) FROM unchi_data");
    EXPECT_EQ(run.settings()["point_key"], droppings == 0 ? 3001 : 3000) << droppings << " droppings left";
  }
}

}  // namespace
