/*
 * Tests the rules of the hunt by themselves, without a scene: steering the scope, resolving a
 * shot, timing it and placing the piglets. ScopeSteer and ShotClock carry state from call to call,
 * so the order of the calls is part of those tests. The other rules are static functions that get
 * their draws as arguments, which lets a table fix each result exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hunt/HuntField.h"
#include "hunt/ScopeSteer.h"
#include "hunt/ShotRules.h"

namespace {

// --- Steering --------------------------------------------------------------

struct LevelCase {
  double firstZ;
  double level;
};

class ScopeLevelTest : public testing::TestWithParam<LevelCase> {};

// The first sample is the level; a phone held past ±0.92 counts as ±0.9, and later
// samples steer against that level.
TEST_P(ScopeLevelTest, FirstSampleSetsTheLevel) {
  ScopeSteer steer;
  const eng::Vec2 first = steer.step(0.25, GetParam().firstZ);
  EXPECT_DOUBLE_EQ(steer.neutral(), GetParam().level);
  EXPECT_FLOAT_EQ(first.x, 5.0f);
  // A tilt of 1 moves the scope 20 points. A first sample of -0.95 is levelled at -0.9 and so
  // moves it at once, by -0.05 * 20 = -1; a first sample that is its own level gives 0.
  EXPECT_NEAR(first.y, (GetParam().firstZ - GetParam().level) * 20, 1e-5);
  const eng::Vec2 later = steer.step(-0.5, GetParam().level + 0.1);
  EXPECT_DOUBLE_EQ(steer.neutral(), GetParam().level);
  EXPECT_FLOAT_EQ(later.x, -10.0f);
  EXPECT_NEAR(later.y, 2.0f, 1e-5);
}

// The limit itself is kept: -0.92 stays -0.92, while -0.95 falls back to -0.9, which is nearer to
// zero.
INSTANTIATE_TEST_SUITE_P(Tilts, ScopeLevelTest,
                         testing::Values(LevelCase{-0.95, -0.9}, LevelCase{-0.92, -0.92}, LevelCase{0.93, 0.9},
                                         LevelCase{0.5, 0.5}, LevelCase{-0.3, -0.3}));

struct ClampCase {
  eng::Vec2 in;
  eng::Vec2 out;
};

class ScopeClampTest : public testing::TestWithParam<ClampCase> {};

// A 100-point scope may hang 20 points past either side, and stays between 100 and 400.
TEST_P(ScopeClampTest, ScopeStaysInItsBounds) {
  const eng::Rect bounds = ScopeSteer::bounds(eng::Size(100, 100));
  const eng::Vec2 held = ScopeSteer::clamp(GetParam().in, bounds);
  EXPECT_FLOAT_EQ(held.x, GetParam().out.x);
  EXPECT_FLOAT_EQ(held.y, GetParam().out.y);
}

// Each axis is held on its own: {10, 20} keeps its x and only has y raised to 100. The right limit
// of 340 is the 320-point screen plus 20.
INSTANTIATE_TEST_SUITE_P(Positions, ScopeClampTest,
                         testing::Values(ClampCase{{160, 240}, {160, 240}}, ClampCase{{-50, 240}, {-20, 240}},
                                         ClampCase{{400, 500}, {340, 400}}, ClampCase{{10, 20}, {10, 100}}));

TEST(ScopeDriftTest, SignDrawAboveFourGoesRightOrUp) {
  const eng::Vec2 centre(160, 262);
  // The first two draws give the distances, up to 50 points and cut to whole ones: 0.5 gives 25,
  // 0.999 gives 49. The last two give the directions: 0.5 counts as 5, above four, so x becomes
  // 160 + 25; 0.49 counts as 4, so y becomes 262 - 49.
  EXPECT_EQ(ScopeSteer::driftTarget(centre, 0.5f, 0.999f, 0.5f, 0.49f), eng::Vec2(185, 213));
  EXPECT_EQ(ScopeSteer::driftTarget(centre, 0.0f, 0.1f, 0.99f, 0.0f), eng::Vec2(160, 257));
}

// --- Where the dart lands ---------------------------------------------------

struct ShotCase {
  std::string name;
  eng::Vec2 aim;
  std::vector<eng::Rect> obstacles;
  std::vector<eng::Rect> piglets;
  bool blocked;
  // Counted from 1 in the order of the piglets; 0 means that none was hit.
  int hit;
};

class ShotTest : public testing::TestWithParam<ShotCase> {};

TEST_P(ShotTest, DartHitsAtMostOnePiglet) {
  const ShotResult result = ShotRules::resolve(GetParam().aim, GetParam().obstacles, GetParam().piglets);
  EXPECT_EQ(result.blocked, GetParam().blocked);
  EXPECT_EQ(result.hit, GetParam().hit);
}

const eng::Rect kTree(100, 100, 40, 80);
// An empty box at the origin, which none of the aims below touches; it fills a place so that the
// later piglets keep their numbers.
const eng::Rect kAway(0, 0, 0, 0);

// Aim {120, 150} lies in both the tree and piglet 2, and the tree wins. Aim {200, 200} lies in
// piglets 2 and 4, and the lower number wins. {230, 230} is the far corner of a box from 180 to
// 230, so edges belong to the box. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Shots, ShotTest,
    testing::Values(ShotCase{"TreeShieldsAPiglet", {120, 150}, {kTree}, {kAway, {110, 140, 40, 40}}, true, 0},
                    ShotCase{"OverlapTakesTheLowerNumber",
                             {200, 200},
                             {kTree},
                             {kAway, {180, 180, 50, 50}, kAway, {190, 190, 50, 50}},
                             false,
                             2},
                    ShotCase{"EmptyMeadow", {50, 300}, {kTree}, {{180, 180, 50, 50}, {0, 0, 40, 40}}, false, 0},
                    ShotCase{"BoxEdgeCounts", {230, 230}, {}, {{180, 180, 50, 50}}, false, 1}),
    [](const testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

// --- Ten seconds a shot -------------------------------------------------------

TEST(ShotClockTest, BeepsAtThreeTwoOneThenTimeIsOver) {
  ShotClock clock;
  std::vector<int> beeps;
  int over = 0;
  // The bound of 110 only ends the loop should the time never run out.
  for (int tick = 1; tick <= 110 && over == 0; ++tick) {
    const ShotClock::Tick t = clock.tick(false, false);
    if (t == ShotClock::Tick::Beep) beeps.push_back(tick);
    if (t == ShotClock::Tick::TimeOver) over = tick;
  }
  // A tick is a tenth of a second, so ticks 70, 80 and 90 leave three, two and one seconds.
  EXPECT_EQ(beeps, (std::vector<int>{70, 80, 90}));
  // A tenth has no exact binary form, so a trace of time may be left after tick 100; the end may
  // come one tick later.
  EXPECT_GE(over, 100);
  EXPECT_LE(over, 101);
  EXPECT_TRUE(clock.warning());
}

TEST(ShotClockTest, PausedStandsStillLockedRunsButDecidesNothing) {
  ShotClock clock;
  // The first argument is paused, the second locked. With both set, paused wins and the time stays
  // at ten seconds.
  for (int tick = 0; tick < 200; ++tick) EXPECT_EQ(clock.tick(true, true), ShotClock::Tick::Nothing);
  EXPECT_DOUBLE_EQ(clock.timeLeft(), 10.0);
  for (int tick = 0; tick < 120; ++tick) EXPECT_EQ(clock.tick(false, true), ShotClock::Tick::Nothing);
  // 120 ticks are twelve seconds: a locked clock runs below zero without reporting a beep or the
  // end.
  EXPECT_LT(clock.timeLeft(), 0);
}

TEST(ShotClockTest, ThreeShotsInAll) {
  ShotClock clock;
  // Counts the shots after the current one, hence 2 at the start for three in all. The last
  // nextShot() is refused, and each one granted sets the time back to ten seconds.
  EXPECT_EQ(clock.shotsLeft(), 2);
  clock.tick(false, false);
  EXPECT_TRUE(clock.nextShot());
  EXPECT_DOUBLE_EQ(clock.timeLeft(), 10.0);
  EXPECT_EQ(clock.shotsLeft(), 1);
  EXPECT_TRUE(clock.nextShot());
  EXPECT_EQ(clock.shotsLeft(), 0);
  EXPECT_FALSE(clock.nextShot());
}

// --- Hop and escape spots -------------------------------------------------------

struct SpotCase {
  int piglet;
  int columnDraw;
  int rowDraw;
  bool tall;
  eng::Vec2 spot;
};

class HopSpotTest : public testing::TestWithParam<SpotCase> {};

TEST_P(HopSpotTest, PigletNumberOffsetsBothTables) {
  const SpotCase& c = GetParam();
  EXPECT_EQ(HuntField::position(c.piglet, c.columnDraw, c.rowDraw, HuntField::kMeadowRows, c.tall), c.spot);
}

// Piglet 5 with both draws at 9 is the highest combination here and must still give a spot.
INSTANTIATE_TEST_SUITE_P(Spots, HopSpotTest,
                         testing::Values(SpotCase{1, 0, 0, false, {60, 260}}, SpotCase{5, 9, 9, false, {210, 190}},
                                         SpotCase{5, 5, 4, true, {180, 324}}, SpotCase{3, 6, 2, false, {30, 120}}));

// Both sides lie 350 points beyond a screen 320 wide: x = -350 on the left and 320 + 350 = 670 on
// the right.
TEST(EscapeSpotTest, OffEitherSide) {
  EXPECT_EQ(HuntField::escape(0, 0, false), eng::Vec2(-350, 90));
  EXPECT_EQ(HuntField::escape(1, 3, true), eng::Vec2(670, 274));
}

}  // namespace
