/*
 * Checks that a shipment is stored and paid exactly once even if the process dies halfway. A
 * forked child makes some of the writes and stops, then the parent reopens the store from disk,
 * calls ShipmentRecord::recover and looks at the pig's row, the points and the tamper check. The
 * pending entry links the steps: it is remembered before the row changes and cleared once the
 * points are credited, so a restart can tell what is left to do. A last test kills the child at
 * changing moments.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "StoreFixture.h"
#include "engine/storage/SettingsStore.h"
#include "shipment/ShipmentRecord.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

constexpr int kStartPoints = SettingsKeys::kStartingPoints;
constexpr int kBreed = 12;

class ShipmentRecordTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // The device id has to be on disk before init_app, and the starting points are stored through
    // TamperCheck so that the later verify finds them intact.
    std::ofstream(dir_ + "/data/device_id") << "ship-device\n";
    Util::init_app();
    ASSERT_TRUE(TamperCheck::forThisDevice().storePoints(kStartPoints));
  }

  // A living pig handed over by the farm.
  int handedOverPig(int bType = kBreed) {
    // The arrival time serves to find the new row's number again.
    Util::regData("2026-05-01 10:00:00", bType, 3, 0, 20, 1);
    const int no = Util::getPigNo("2026-05-01 10:00:00");
    Settings::set(SettingsKeys::pigNo_key, no);
    Settings::set(SettingsKeys::pigType_key, bType);
    // The tests reopen the store from disk, so the hand-over has to be written out before that.
    eng::SettingsStore::shared().flush();
    return no;
  }

  // What is on disk, as the next start reads it.
  void reopen() { eng::SettingsStore::shared().open(dir_ + "/data"); }

  void expectShippedOnceAndPaid(int no, int price) {
    const auto pig = Util::getPigData(no);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(pig);
    EXPECT_EQ(pig->isAlive, 0);
    EXPECT_EQ(pig->price, price);
    EXPECT_FALSE(pig->shipment.empty());
    EXPECT_EQ(Settings::get(SettingsKeys::point_key), kStartPoints + price);
    EXPECT_TRUE(Settings::get(SettingsKeys::virgin, kBreed));
    EXPECT_FALSE(ShipmentRecord::pending());
    EXPECT_EQ(Settings::get(SettingsKeys::pigNo_key), 0);
    EXPECT_EQ(eng::SettingsStore::shared().getString(SettingsKeys::pigNo_key.name, "x"), "");
    EXPECT_EQ(eng::SettingsStore::shared().getString(SettingsKeys::pigType_key.name, "x"), "");
    EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
  }
};

// The scene's order of writes, stopped after `steps` of them as a killed process would be.
[[noreturn]] void shipAndStop(const ShipmentRecord::Entry& entry, int steps) {
  // The steps add up: 3 means remembered, shipped and handed back, but not credited.
  if (steps >= 1) ShipmentRecord::remember(entry);
  if (steps >= 2) ShipmentRecord::ship(entry);
  if (steps >= 3) ShipmentRecord::handBack();
  if (steps >= 4) ShipmentRecord::credit(entry);
  // _exit skips destructors and exit handlers, so no late write can tidy up after the stop, and
  // the child never returns into the test runner.
  _exit(0);
}

// The weight the server settled a re-sent report at is kept with the pending entry, so
// a shipment finished after a kill stores it too.
TEST_F(ShipmentRecordTest, ASettledWeightIsStoredWithTheShipmentAlsoAfterAKill) {
  const int no = handedOverPig();
  // The entry holds pig number, breed, price and settled weight, in that order. A negative weight
  // makes the encoded text unreadable.
  const ShipmentRecord::Entry entry{no, kBreed, 1180, 16};
  EXPECT_EQ(ShipmentRecord::decode(ShipmentRecord::encode(entry)), entry);
  EXPECT_FALSE(ShipmentRecord::decode("5,12,1180,-1"));
  // The child writes to disk but changes only its own copy of the memory, so the parent sees
  // nothing of it until reopen.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) shipAndStop(entry, 1);
  int status = 0;
  waitpid(child, &status, 0);
  reopen();
  EXPECT_EQ(ShipmentRecord::recover(), entry);
  expectShippedOnceAndPaid(no, 1180);
  EXPECT_EQ(Util::getPigData(no)->weight, 16);
}

// Adds WithParamInterface because the fixture already is a gtest Test; TestWithParam would bring
// in a second Test base.
class StoppedBetweenWrites : public ShipmentRecordTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedBetweenWrites, NextStartFinishesTheShipmentOnceWithItsPoints) {
  const int no = handedOverPig();
  const ShipmentRecord::Entry entry{no, kBreed, 1180};
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) shipAndStop(entry, GetParam());
  int status = 0;
  waitpid(child, &status, 0);
  // The child must have ended through _exit; a crash would stop it at some other step.
  ASSERT_TRUE(WIFEXITED(status));

  reopen();
  ShipmentRecord::recover();
  // Reopening again after recover shows that the repair itself reached the disk.
  reopen();
  expectShippedOnceAndPaid(no, 1180);
  // A second start finds nothing to do.
  EXPECT_FALSE(ShipmentRecord::recover());
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), kStartPoints + 1180);
}

// 1: remembered only; 2: row shipped; 3: hand-over cleared; 4: all done.
INSTANTIATE_TEST_SUITE_P(Steps, StoppedBetweenWrites, ::testing::Values(1, 2, 3, 4));

TEST_F(ShipmentRecordTest, StoppedBeforeTheFirstWriteLeavesThePigAliveAndUnpaid) {
  const int no = handedOverPig();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) shipAndStop({no, kBreed, 500}, 0);
  waitpid(child, nullptr, 0);
  reopen();
  // With no entry remembered there is nothing to finish, so the hand-over stays and the pig can
  // still be shipped.
  EXPECT_FALSE(ShipmentRecord::recover());
  EXPECT_EQ(Util::getPigData(no)->isAlive, 1);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), kStartPoints);
  EXPECT_EQ(Settings::get(SettingsKeys::pigNo_key), no);
}

TEST_F(ShipmentRecordTest, CreditTwiceCountsOnce) {
  const int no = handedOverPig();
  const ShipmentRecord::Entry entry{no, kBreed, 700};
  ASSERT_TRUE(ShipmentRecord::store(entry));
  EXPECT_TRUE(ShipmentRecord::credit(entry));
  // The second credit also reports success but adds nothing: the points end at 700 above the
  // start, not 1400.
  EXPECT_TRUE(ShipmentRecord::credit(entry));
  expectShippedOnceAndPaid(no, 700);
}

TEST_F(ShipmentRecordTest, LaterShipmentOfTheSameBreedLeavesVirginSetAndAnUnreadableEntryIsDropped) {
  const int first = handedOverPig();
  ASSERT_TRUE(ShipmentRecord::store({first, kBreed, 100}));
  ASSERT_TRUE(ShipmentRecord::credit({first, kBreed, 100}));
  // Whoever looks at the flag may clear it; a second pig of the breed does not set it again.
  Settings::set(SettingsKeys::virgin, kBreed, false);
  Util::regData("2026-05-02 10:00:00", kBreed, 3, 0, 20, 1);
  const int second = Util::getPigNo("2026-05-02 10:00:00");
  ASSERT_TRUE(ShipmentRecord::store({second, kBreed, 100}));
  ASSERT_TRUE(ShipmentRecord::credit({second, kBreed, 100}));
  EXPECT_FALSE(Settings::get(SettingsKeys::virgin, kBreed));
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), kStartPoints + 200);

  // An entry that can't be read is emptied and logged, so it does not come up again at the next
  // start.
  Settings::set(ShipmentRecord::bye_pending, "garbage");
  EXPECT_FALSE(ShipmentRecord::recover());
  EXPECT_TRUE(eng::SettingsStore::shared().getString(ShipmentRecord::bye_pending.name).empty());
  EXPECT_NE(logText().find("unreadable pending shipment: garbage"), std::string::npos);
}

constexpr const char* kArrival = "2026-05-01 10:00:00";

// Ships pig after pig for ever, each paid its number of points.
[[noreturn]] void shipForever() {
  for (;;) {
    Util::regData(kArrival, kBreed, 3, 0, 20, 1);
    const int no = Util::getPigNo(kArrival);
    // The price is the pig's own number, so the parent can check each row without knowing how far
    // the child got.
    const ShipmentRecord::Entry entry{no, kBreed, no};
    ShipmentRecord::store(entry);
    ShipmentRecord::credit(entry);
  }
}

TEST_F(ShipmentRecordTest, KilledAtAnyMomentEveryShippedPigIsPaidExactlyOnce) {
  for (int round = 0; round < 10; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) shipForever();
    // The wait runs from 30 to under 80 ms and differs by round: round 1 waits 37919 us, round 7
    // wraps to 35433 us. So the kill lands at different points of the writes.
    usleep(static_cast<useconds_t>(30000 + 7919 * round % 50000));
    kill(child, SIGKILL);
    // Waits until the child is gone, so that it can't write while the parent reopens the store.
    waitpid(child, nullptr, 0);

    reopen();
    ShipmentRecord::recover();
    // Rows from earlier rounds stay in the store, so the sum starts at 0 each round and still
    // covers all of them. A lost or doubled credit shows as a gap between it and the points.
    int paid = 0;
    for (const PigRow& pig : Util::getAllPigData(false, 0)) {
      EXPECT_EQ(pig.price, pig.no);
      paid += pig.price;
    }
    EXPECT_TRUE(Util::getAllPigData(true, 5).size() <= 1u) << "at most the pig the kill caught before its first write";
    EXPECT_EQ(Settings::get(SettingsKeys::point_key), kStartPoints + paid) << "round " << round;
    EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact) << "round " << round;
    // The next child starts from the state this check left on disk.
    for (const PigRow& pig : Util::getAllPigData(true, 5)) {
      // Finishes a pig the kill left alive; otherwise it would still be there next round and could
      // break the limit of one.
      ASSERT_TRUE(ShipmentRecord::store({pig.no, kBreed, pig.no}));
      ASSERT_TRUE(ShipmentRecord::credit({pig.no, kBreed, pig.no}));
    }
  }
}

}  // namespace
