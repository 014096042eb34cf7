/*
 * Tests the random mood changes of a herd of pigs, and the check that ages them and renews the
 * stored login time. The mood rules are first tried alone as tables from draw to result, then a
 * whole tick runs against a recorder that takes the scene's place. The tick tests keep two
 * generators on one seed: the herd uses one, the test makes the expected draws on the other, and
 * equal next values at the end show that both made the same number of draws. For that to hold, the
 * recorder and the herd must share one generator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FarmFixture.h"
#include "engine/storage/SettingsStore.h"
#include "farm/PigHerd.h"
#include "farm/PigMood.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

struct StartCase {
  int draw;
  bool chosen;
  PigMood::Start expected;
};

class MoodStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(MoodStartTest, DrawPicksMood) {
  PigMood::Flags flags;
  flags.chosenForShipment = GetParam().chosen;
  EXPECT_EQ(PigMood::startFor(GetParam().draw, flags), GetParam().expected);
}

using S = PigMood::Start;
// The rows sit at the edges of the ranges: 0 sleeps, 1 and 5 stand, 6 and 7 walk away, 8 and 49
// change nothing. Draw 6 appears twice, and only the shipment flag differs, so a chosen pig must
// not walk away on a draw that sends another one off.
INSTANTIATE_TEST_SUITE_P(Draws, MoodStartTest,
                         ::testing::Values(StartCase{0, false, S::FallAsleep}, StartCase{1, false, S::StandStill},
                                           StartCase{5, false, S::StandStill}, StartCase{6, false, S::WalkAway},
                                           StartCase{7, false, S::WalkAway}, StartCase{6, true, S::Nothing},
                                           StartCase{8, false, S::Nothing}, StartCase{49, false, S::Nothing}));

// A sleeper wakes on 0 and sleeps on at 2; a stander ignores 0, walks on at 4 and stays at 5. Zero
// therefore belongs to sleepers alone.
TEST(MoodStop, OnlySleepersWakeAndOnlyStandersWalkOn) {
  PigMood::Flags asleep;
  asleep.asleep = true;
  PigMood::Flags standing;
  standing.standing = true;
  EXPECT_EQ(PigMood::stopFor(0, asleep), PigMood::Stop::WakeUp);
  EXPECT_EQ(PigMood::stopFor(0, standing), PigMood::Stop::Nothing);
  EXPECT_EQ(PigMood::stopFor(4, standing), PigMood::Stop::WalkOn);
  EXPECT_EQ(PigMood::stopFor(5, standing), PigMood::Stop::Nothing);
  EXPECT_EQ(PigMood::stopFor(2, asleep), PigMood::Stop::Nothing);
}

// The scene's side of the tick, with the flags as plain booleans. A step takes
// the pig actor's four draws, as the real walk does.
class RecordingPigs : public PigMoodActions {
 public:
  RecordingPigs(int count, eng::Random48& random) : flags_(static_cast<size_t>(count)), random_(random) {}
  // Pigs are numbered from 1 and the vector from 0. at() throws for a number outside the herd
  // instead of reading beyond the list.
  PigMood::Flags moodFlags(int index) const override { return flags_.at(static_cast<size_t>(index - 1)); }
  PigMood::Flags& flags(int index) { return flags_.at(static_cast<size_t>(index - 1)); }
  // The flag changes at once, so the step and stop passes of the same tick already see the new
  // mood.
  void fallAsleep(int index) override { record("sleep", index), flags(index).asleep = true; }
  void standStill(int index) override { record("stand", index), flags(index).standing = true; }
  void walkAway(int index) override { record("away", index), flags(index).walkingAway = true; }
  void takeStep(int index) override {
    record("step", index);
    // The values are dropped, but the draws have to be made: the stop draws follow the steps, and
    // without these four they would come from another place in the sequence.
    for (int i = 0; i < 4; ++i) random_.uniform();
  }
  void wakeUp(int index) override { record("wake", index), flags(index).asleep = false; }
  void walkOn(int index) override { record("walk", index), flags(index).standing = false; }
  std::vector<std::string> events;

 private:
  void record(const char* what, int index) { events.push_back(std::string(what) + std::to_string(index)); }
  std::vector<PigMood::Flags> flags_;
  // Held by reference: it has to be the very generator given to the herd and must outlive this
  // object.
  eng::Random48& random_;
};

class MoodTickTest : public FarmFixture {
 protected:
  void addPigs(int count) {
    addBreed(Breed(1));
    for (int i = 0; i < count; ++i) addPig(1, 700);
  }
};

TEST_F(MoodTickTest, AsleepFirstPigStopsTheWholeMoodVisit) {
  addPigs(3);
  eng::Random48 random = seeded(17);
  eng::Random48 replay = seeded(17);
  PigHerd herd(farm(), random);
  herd.initStatusSet();
  RecordingPigs pigs(3, random);
  pigs.flags(1).asleep = true;

  // An empty event list alone would prove little, since most draws give no mood anyway. The
  // untouched generator shows that the visit ended at pig 1.
  herd.pigChangeStart(pigs);
  EXPECT_TRUE(pigs.events.empty());
  EXPECT_EQ(random.next(), replay.next()) << "no mood draw for pigs 2 and 3";
}

TEST_F(MoodTickTest, TickDrawsStartThenStepsThenStopInOrder) {
  addPigs(3);
  // Eight of fifty draws change a free pig's mood, so one seed would usually show nothing but
  // steps. Forty seeds let the rarer moods take part.
  for (long seed = 1; seed <= 40; ++seed) {
    eng::Random48 random = seeded(seed);
    eng::Random48 replay = seeded(seed);
    PigHerd herd(farm(), random);
    herd.initStatusSet();
    RecordingPigs pigs(3, random);
    pigs.flags(3).chosenForShipment = true;
    herd.pigUpdate(pigs, false);

    // Replay the tick by hand from the same seed.
    std::vector<PigMood::Flags> flags(3);
    flags[2].chosenForShipment = true;
    std::vector<std::string> expected;
    for (int i = 1; i <= 3; ++i) {
      PigMood::Flags& f = flags[static_cast<size_t>(i - 1)];
      // A break, not a continue: a busy pig ends the start pass for those behind it too, as in the
      // test above.
      if (f.busy()) break;
      switch (PigMood::drawStart(f, replay)) {
        case S::FallAsleep: expected.push_back("sleep" + std::to_string(i)), f.asleep = true; break;
        case S::StandStill: expected.push_back("stand" + std::to_string(i)), f.standing = true; break;
        case S::WalkAway: expected.push_back("away" + std::to_string(i)), f.walkingAway = true; break;
        case S::Nothing: break;
      }
    }
    for (int i = 1; i <= 3; ++i) {
      // Uses the flags left by the start pass, so a pig that has just fallen asleep takes no step
      // in this tick. Pig 3, chosen for shipment, is not free either.
      if (!flags[static_cast<size_t>(i - 1)].free()) continue;
      expected.push_back("step" + std::to_string(i));
      for (int k = 0; k < 4; ++k) replay.uniform();
    }
    for (int i = 1; i <= 3; ++i) {
      // A pig may fall asleep and wake within one tick, as this pass reads the flags set above.
      // They are not cleared here because nothing reads them afterwards.
      switch (PigMood::drawStop(flags[static_cast<size_t>(i - 1)], replay)) {
        case PigMood::Stop::WakeUp: expected.push_back("wake" + std::to_string(i)); break;
        case PigMood::Stop::WalkOn: expected.push_back("walk" + std::to_string(i)); break;
        case PigMood::Stop::Nothing: break;
      }
    }
    EXPECT_EQ(pigs.events, expected) << "seed " << seed;
    EXPECT_EQ(random.next(), replay.next()) << "seed " << seed;
    for (const std::string& e : pigs.events) EXPECT_NE(e, "step3") << "chosen pig stays on the truck";
  }
}

TEST_F(MoodTickTest, PausedFarmTakesNoSteps) {
  addPigs(2);
  eng::Random48 random = seeded(5);
  PigHerd herd(farm(), random);
  herd.initStatusSet();
  RecordingPigs pigs(2, random);
  // The second argument pauses the farm. Only steps are ruled out below; moods may still change.
  for (int tick = 0; tick < 50; ++tick) herd.pigUpdate(pigs, true);
  for (const std::string& e : pigs.events) EXPECT_NE(e.substr(0, 4), "step");
}

TEST_F(MoodTickTest, MoodsOverManyTicksMatchTheirOdds) {
  addPigs(1);
  eng::Random48 random = seeded(2026);
  PigHerd herd(farm(), random);
  herd.initStatusSet();
  RecordingPigs pigs(1, random);
  int sleeps = 0, stands = 0, visits = 0;
  for (int tick = 0; tick < 200000; ++tick) {
    pigs.events.clear();
    // Read before the visit, which may itself change the mood. A tick that finds the pig busy only
    // resets it and is not counted in visits.
    const bool free = pigs.flags(1).free();
    herd.pigChangeStart(pigs);
    if (!free) {
      // Settle the pig again so every visit starts free.
      pigs.flags(1) = {};
      continue;
    }
    ++visits;
    if (!pigs.events.empty() && pigs.events[0] == "sleep1") ++sleeps;
    if (!pigs.events.empty() && pigs.events[0] == "stand1") ++stands;
  }
  // One draw in fifty is 2 %, five in fifty 10 %. About 172000 of the ticks count as visits, which
  // puts the standard deviation near 0.03 and 0.07 points, well inside both tolerances.
  EXPECT_NEAR(100.0 * sleeps / visits, 2.0, 0.2);
  EXPECT_NEAR(100.0 * stands / visits, 10.0, 0.4);
}

class AgeCheckTest : public FarmFixture {};

TEST_F(AgeCheckTest, ChosenPigSkipsTheWholeCheck) {
  addBreed(Breed(1).life(10));
  const int no = addPig(1, 700);
  Settings::set(SettingsKeys::login_time, Util::nowDateStr());
  advanceHours(3);
  PigHerd herd(farm());
  int itemChecks = 0;
  EXPECT_FALSE(herd.pigAgeCheck(true, [&] { ++itemChecks; }));
  EXPECT_EQ(pig(no).nType, 700);
  EXPECT_EQ(itemChecks, 0);

  const std::string before = Settings::get(SettingsKeys::login_time);
  // The same three hours are still waiting: the refused call left login_time alone, or before
  // would equal the present time and the last comparison would fail.
  EXPECT_TRUE(herd.pigAgeCheck(false, [&] { ++itemChecks; }));
  EXPECT_EQ(pig(no).nType, 701);
  EXPECT_EQ(itemChecks, 1);
  EXPECT_EQ(Settings::get(SettingsKeys::login_time), Util::nowDateStr());
  EXPECT_NE(Settings::get(SettingsKeys::login_time), before);
  // Flushed: a fresh load of the store sees it.
  eng::SettingsStore::shared().open(dir_ + "/data");
  EXPECT_EQ(Settings::get(SettingsKeys::login_time), Util::nowDateStr());
}

TEST_F(AgeCheckTest, WithinTheHourNoSicknessNoItemCheck) {
  addBreed(Breed(1));
  addPig(1, 700);
  Util::regUnchidData(1, 100, 100);
  Settings::set(SettingsKeys::login_time, Util::nowDateStr());
  // One second short of an hour. The check still returns true, but the sickness draw and the item
  // check wait for the full hour.
  advanceSeconds(3599);
  eng::Random48 random = seeded(8);
  eng::Random48 replay = seeded(8);
  PigHerd herd(farm(), random);
  int itemChecks = 0;
  EXPECT_TRUE(herd.pigAgeCheck(false, [&] { ++itemChecks; }));
  EXPECT_FALSE(herd.hourPassed());
  EXPECT_EQ(itemChecks, 0);
  EXPECT_EQ(random.next(), replay.next()) << "no sickness draw";
}

}  // namespace
