/*
 * Runs a writer in a forked child, kills it with SIGKILL after a varying delay, and then checks
 * from the parent what the child left on disk. One writer feeds pigs and adds points, the other
 * rebuilds the master tables without end. The parent waits for the child to die before it reads,
 * so the child cannot still be writing during the checks.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "StoreFixture.h"
#include "engine/base/FileUtils.h"
#include "engine/storage/DurableWrites.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/GameDb.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

// Feeds pigs and moves points for ever; every meal adds one kilogram and one
// entry to the history, so weight and history must always agree.
[[noreturn]] void feedForever() {
  const TamperCheck check = TamperCheck::forThisDevice();
  for (int round = 0;; ++round) {
    if (round % 7 == 0) Util::regData(Util::nowDateStr(), 1, 700, 0, 0, 1);
    for (const PigRow& pig : Util::getAllPigData(true, 5)) {
      // Weight and history go down in one call. A pig starts with weight 0 and no food, so after
      // three meals it has weight 3 and history 3 3 3.
      Util::eatPigFood(pig.no, pig.weight + 1, pig.food.empty() ? "3" : pig.food + " 3");
      check.storePoints(Settings::get(SettingsKeys::point_key) + 1);
    }
  }
}

class CrashSafety : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    std::ofstream(dir_ + "/data/device_id") << "crash-device\n";
    Util::init_app();
  }
};

TEST_F(CrashSafety, KilledWriterLeavesAConsistentStoreThatPassesTheTamperCheck) {
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) feedForever();
    // The remainder is taken before the sum, so round 7 waits 75,433 microseconds and round 8,
    // after wrapping, 23,352.
    usleep(static_cast<useconds_t>(20000 + 7919 * round % 60000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(sqlScalar("PRAGMA integrity_check"), "ok");
    for (const PigRow& pig : Util::getAllPigData(true, 5)) {
      const int meals = static_cast<int>(Util::split(pig.food, ' ').size());
      ASSERT_EQ(pig.weight, meals) << "pig " << pig.no << " round " << round;
    }
    // The child changed only its own memory and the files, so the parent must load the settings
    // again before verifying them.
    eng::SettingsStore::shared().open(dir_ + "/data");
    ASSERT_NE(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Repaired) << "round " << round;
  }
  EXPECT_FALSE(Util::getAllPigData(true, 5).empty());
}

// The master-data import of a first start, then of every language switch, for ever.
[[noreturn]] void importForever() {
  for (;;) Util::rebuildMasterData(Util::kLanguageJapanese);
}

int rows(const std::string& table) {
  return GameDb::readInt(("SELECT COUNT(*) FROM " + table).c_str(), GameDb::noValues);
}

class FirstStartImport : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    eng::FileUtils::shared().setAssetRoot(HOG_RESOURCES_DIR);
  }
};

TEST_F(FirstStartImport, IsOneCommit) {
  const int before = eng::DurableWrites::shared().count();
  Util::rebuildMasterData(Util::kLanguageJapanese);
  EXPECT_EQ(eng::DurableWrites::shared().count() - before, 1);
  EXPECT_EQ(rows("pig_about"), 82);
}

TEST_F(FirstStartImport, KilledAtAnyMomentLeavesNoMasterTablesOrWholeOnes) {
  int whole = 0;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) importForever();
    usleep(static_cast<useconds_t>(30000 + 7919 * round % 90000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    GameDb::close();
    EXPECT_EQ(sqlScalar("PRAGMA integrity_check"), "ok");
    const int breeds = rows("pig_about");
    if (breeds == 0 && whole == 0) continue;  // killed before the first commit: the next start imports
    // From the first whole import on, an empty table is a failure too, because a rebuild replaces
    // the rows in a single commit.
    ++whole;
    EXPECT_EQ(breeds, 82) << "round " << round;
    EXPECT_EQ(rows("food_about"), 8) << "round " << round;
    EXPECT_EQ(rows("item_about"), 12) << "round " << round;
    EXPECT_EQ(rows("game_about"), 10) << "round " << round;
  }
  // Guards against a run in which every child died too early and no row counts were compared.
  EXPECT_GT(whole, 0);
}

}  // namespace
