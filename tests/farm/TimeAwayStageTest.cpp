// What the farm catches up on when it is built after time away, and the login date
// rule, from the stored "login_time".
#include <gtest/gtest.h>

#include "FarmRun.h"
#include "farm/PigGrowth.h"

namespace {

constexpr int kSick = PigGrowth::kSickBreed;

struct AwayCase {
  const char* label;
  const char* clock;      // the device clock when the game starts (its second picks the draws)
  const char* loginTime;  // stored "login_time"
  bool hourPassed;        // droppings and sickness are caught up
  bool loginBonus;        // "login_bool" becomes true
  bool loginTimeStored;   // "login_time" moves to the farm's building time
};

class TimeAway : public testing::TestWithParam<AwayCase> {};

// Five sick and five healthy pigs and a day-old dropping: each sickness draw makes
// a healthy pig sick with 60 %, so a round of draws cannot go unseen.
TEST_P(TimeAway, CatchesUpOnlyAfterAWholeHourAndKeepsTheLoginDateRule) {
  const AwayCase& c = GetParam();
  FarmData data;
  const std::string arrival = FarmData::clockPlus(-86400);
  for (int i = 0; i < 5; ++i) data.pig(kSick, kSick, arrival);
  for (int i = 0; i < 5; ++i) data.pig(1, 700, arrival);
  data.unchi(0, 100, 200, FarmData::clockPlus(-30 * 3600));
  data.settings(c.loginTime);
  FarmRun run(data, c.clock);
  ASSERT_EQ(run.run("wait 0.1\ndump farm.json"), 0);

  const int droppings = data.scalar("SELECT COUNT(*) FROM unchi_data");
  const int sick = data.scalar("SELECT COUNT(*) FROM pig_data WHERE bType = 901");
  if (c.hourPassed) {
    // Five hours each, one chance in ten per hour, until ten rows are stored. Pigs
    // made in the same second draw alike, so the start second decides the hits.
    EXPECT_GT(droppings, 1);
    EXPECT_LE(droppings, 9 + 5);
    EXPECT_GT(sick, 5);
  } else {
    EXPECT_EQ(droppings, 1);
    EXPECT_EQ(sick, 5);
  }
  const nlohmann::json settings = run.settings();
  EXPECT_EQ(settings.value("login_bool", false), c.loginBonus);
  const std::string stored = settings.value("login_time", "");
  if (c.loginTimeStored) {
    EXPECT_EQ(stored.substr(0, 10), std::string(c.clock).substr(0, 10));
    EXPECT_NE(stored, c.loginTime);
  } else {
    EXPECT_EQ(stored, c.loginTime);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Absences, TimeAway,
    testing::Values(AwayCase{"FiveHours", "2026-05-10 12:00:02", "2026-05-10 07:00:00", true, false, true},
                    AwayCase{"FiftyNineMinutes", "2026-05-10 12:00:00", "2026-05-10 11:01:00", false, false, true},
                    AwayCase{"YesterdayThirtyMinutesAgo", "2026-05-10 00:10:00", "2026-05-09 23:40:00", false, true,
                             true},
                    AwayCase{"Tomorrow", "2026-05-10 12:00:00", "2026-05-11 12:00:00", false, false, false}),
    [](const testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.label); });

TEST(TimeAway, TheCatchUpCountsTheRowsOncePerPigBeforeItsHours) {
  // Nine droppings and three pigs away five hours: whichever pig first adds one takes
  // the table to ten or more, and the pigs after it add none.
  FarmData data;
  std::vector<int> pigs;
  for (int i = 0; i < 3; ++i) pigs.push_back(data.pig(1, 700));
  for (int i = 0; i < 9; ++i) data.unchi(0, 60 + 20 * i, 200, FarmData::clockPlus(-600));
  data.settings(FarmData::clockPlus(-5 * 3600));
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.1\ndump farm.json"), 0);

  const nlohmann::json farm = run.dump("farm.json");
  const int total = data.scalar("SELECT COUNT(*) FROM unchi_data");
  EXPECT_LE(total, 9 + 5);
  bool fullBefore = false;
  for (const int no : pigs) {
    const int mine = data.scalar("SELECT COUNT(*) FROM unchi_data WHERE oya = " + std::to_string(no));
    EXPECT_LE(mine, 5);
    if (fullBefore) {
      EXPECT_EQ(mine, 0) << "pig " << no;
    }
    if (mine > 0) fullBefore = true;
  }
  // Every row is shown, even past the ten places, inside the farm.
  const AreaBounds area = AreaBounds::fromDump(farm);
  for (int tag = 701; tag < 701 + total; ++tag) {
    const nlohmann::json dropping = childTagged(farm, tag);
    ASSERT_FALSE(dropping.is_null()) << tag;
    EXPECT_GE(dropping["x"].get<double>(), 20);
    EXPECT_LE(dropping["x"].get<double>(), 300);
    EXPECT_GE(dropping["y"].get<double>(), area.bottom);
  }
}

}  // namespace
