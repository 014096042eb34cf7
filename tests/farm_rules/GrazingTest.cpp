/*
 * Checks when time in the field earns a pig its grazed flag, isExer. A pig is moved with
 * Util::changePigPlace, the clock is advanced, and houbokuCal then sets the flag in the herd's
 * view and in the stored row. houbokuCal works on what initStatusSet has loaded for the shown
 * place, so the field tests choose the place first, load second and calculate last.
 */
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "farm/PigHerd.h"
#include "store/Util.h"

namespace {

struct GrazeCase {
  const char* name;
  double minutesInField;
  bool grazed;
};

void PrintTo(const GrazeCase& c, std::ostream* os) { *os << c.name; }

class GrazingTest : public FarmFixture, public ::testing::WithParamInterface<GrazeCase> {};

TEST_P(GrazingTest, OneWholeHourInTheFieldCounts) {
  addBreed(Breed(1));
  const int no = addPig(1, 700);
  Util::changePigPlace(no, true);
  advanceSeconds(GetParam().minutesInField * 60);
  PigHerd herd(farm());
  herd.setShownPlace(PigHerd::kField);
  // The place has to be set before this load; a herd left at its default shows the pen and would
  // not hold this pig.
  herd.initStatusSet();
  herd.houbokuCal();
  EXPECT_EQ(pig(no).isExer, GetParam().grazed ? 1 : 0);
  EXPECT_EQ(herd.pig(1)->isExer, GetParam().grazed ? 1 : 0);
}

// 59.99 minutes are 3599.4 seconds, just short of a whole hour, so the flag stays off; at 60
// minutes it is set.
INSTANTIATE_TEST_SUITE_P(Times, GrazingTest,
                         ::testing::Values(GrazeCase{"fresh", 0, false}, GrazeCase{"59min59", 59.99, false},
                                           GrazeCase{"one_hour", 60, true}, GrazeCase{"five_hours", 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class GrazingLogTest : public FarmFixture {};

TEST_F(GrazingLogTest, LogsSecondsAndClockTime) {
  addBreed(Breed(1));
  const int no = addPig(1, 700);
  Util::changePigPlace(no, true);
  // 3600 + 120 + 5 = 3725 seconds, logged once as a plain number with six decimals and once as
  // 1:2:5 without leading zeros.
  advanceSeconds(3600 + 2 * 60 + 5);
  PigHerd herd(farm());
  herd.setShownPlace(PigHerd::kField);
  herd.initStatusSet();
  herd.houbokuCal();
  EXPECT_NE(logText().find("passed: 3725.000000"), std::string::npos) << logText();
  EXPECT_NE(logText().find("hour:1:2:5"), std::string::npos) << logText();
}

TEST_F(GrazingLogTest, PenViewGrazesNobody) {
  addBreed(Breed(1));
  const int no = addPig(1, 700);
  // Three hours would be long enough to count, so what keeps the flag off is that the pig stayed
  // in the pen.
  advanceHours(3);
  PigHerd herd(farm());
  herd.initStatusSet();
  herd.houbokuCal();
  EXPECT_EQ(pig(no).isExer, 0);
}

TEST_F(GrazingLogTest, GrazedPigKeepsFlagBackInThePen) {
  addBreed(Breed(1));
  const int no = addPig(1, 700);
  Util::changePigPlace(no, true);
  advanceHours(2);
  PigHerd field(farm());
  field.setShownPlace(PigHerd::kField);
  field.initStatusSet();
  field.houbokuCal();
  Util::changePigPlace(no, false);
  // The flag is stored with the pig, so a new herd reads it back without another houbokuCal.
  PigHerd pen(farm());
  pen.initStatusSet();
  EXPECT_EQ(pen.pig(1)->isExer, 1);
}

}  // namespace
