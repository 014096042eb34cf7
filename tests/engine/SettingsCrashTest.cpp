/*
 * Checks that stored settings survive a writer killed mid-write, a leftover temporary file and a
 * truncated main file. A forked child rewrites one store in a loop until the parent kills it, then
 * a new store object rereads the directory. The other tests plant the damaged files by hand and
 * reopen through a second store.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "EngineFixture.h"

using namespace eng;

namespace {

// What the writer stores: a counter and a long text that must match it.
std::string padFor(int n) { return std::string(20000 + n % 997, static_cast<char>('a' + n % 26)); }

// Runs in the forked child and must not return, or the child would go on into the parent's
// assertions.
[[noreturn]] void writeForever(const std::string& dir) {
  SettingsStore store;
  store.open(dir);
  for (int n = 1;; ++n) {
    store.setInteger("n", n);
    store.setString("pad", padFor(n));
    store.flush();
  }
}

TEST(SettingsCrashTest, AKilledWriterLeavesTheOldOrTheNewStore) {
  TempDir dir;
  {
    // Gives the first round n = 0 and its text to find if the child dies before its first flush.
    SettingsStore first;
    first.open(dir.path().string());
    first.setInteger("n", 0);
    first.setString("pad", padFor(0));
    ASSERT_TRUE(first.flush());
  }
  // The kill comes later each round, from 3 ms to 21.7 ms, to hit different points of a write.
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeForever(dir.path().string());
    ::usleep(static_cast<useconds_t>(3000 + round * 1700));
    ::kill(child, SIGKILL);
    // Waiting for the child's end keeps the reread from racing with it.
    int status = 0;
    ::waitpid(child, &status, 0);
    SettingsStore reread;
    reread.open(dir.path().string());
    ASSERT_TRUE(reread.has("n")) << "round " << round;
    const int n = reread.getInteger("n");
    EXPECT_EQ(reread.getString("pad"), padFor(n)) << "round " << round;
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.json.broken")));
  }
}

TEST(SettingsCrashTest, ALeftoverTemporaryFileIsIgnored) {
  TempDir dir;
  writeText(dir.file("settings.json"), "{\"point_key\": 3000}");
  writeText(dir.file("settings.json.tmp"), "{\"point_key\": 99");
  SettingsStore store;
  store.open(dir.path().string());
  EXPECT_EQ(store.getInteger("point_key"), 3000);
  store.setInteger("point_key", 2500);
  ASSERT_TRUE(store.flush());
  SettingsStore again;
  again.open(dir.path().string());
  EXPECT_EQ(again.getInteger("point_key"), 2500);
}

TEST(SettingsCrashTest, ABrokenFileIsKeptAsideNotOverwritten) {
  TempDir dir;
  writeText(dir.file("settings.json"), "{\"point_key\": 30");
  SettingsStore store;
  store.open(dir.path().string());
  EXPECT_FALSE(store.has("point_key"));
  EXPECT_EQ(FileUtils::readWholeFile(dir.file("settings.json.broken")).value_or(""), "{\"point_key\": 30");
  store.setBool("isSound", true);
  ASSERT_TRUE(store.flush());
  SettingsStore again;
  again.open(dir.path().string());
  EXPECT_TRUE(again.getBool("isSound"));
}

}  // namespace
