/*
 * Starts the game as a program with different options and settings and judges it by its exit code,
 * its scene list and its dumps. The tests cover the display set chosen from the OS version, the
 * restart after a long absence, the engine time standing still in the background, and a device id
 * that survives between runs of one data directory.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "HogmireRun.h"

namespace {

constexpr const char* kClock = "2026-01-15 10:00:00";

struct LaunchCase {
  std::vector<std::string> options;
  const char* folder;
  double scale;
  double height;
};

class LaunchTest : public testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchTest, OsVersionPicksTheDisplaySetAndTheStartUpSceneRuns) {
  TempDir data;
  HogmireRun run(data.str());
  ASSERT_EQ(run.with(GetParam().options).run("wait 0.1\ndump d.json\n"), 0);
  const auto dump = run.output("d.json");
  EXPECT_EQ(dump["scene"], "IntroLayer");
  EXPECT_EQ(dump["asset_folder"], GetParam().folder);
  EXPECT_EQ(dump["content_scale"], GetParam().scale);
  EXPECT_EQ(dump["design_size"]["width"], 320.0);
  EXPECT_EQ(dump["design_size"]["height"], GetParam().height);
  EXPECT_EQ(run.scenes(), std::vector<std::string>{"IntroLayer"});
}

// "unknown" does not start with a digit and falls to the small set, while an empty or absent
// version gets the large one.
INSTANTIATE_TEST_SUITE_P(OsVersions, LaunchTest,
                         testing::Values(LaunchCase{{"--os-version", "2.3.6"}, "sd", 1.0, 480.0},
                                         LaunchCase{{"--os-version", "4.1"}, "hd", 2.0, 568.0},
                                         LaunchCase{{"--os-version", ""}, "hd", 2.0, 568.0},  // empty counts as "3"
                                         LaunchCase{{}, "hd", 2.0, 568.0},                    // none given
                                         LaunchCase{{"--os-version", "unknown"}, "sd", 1.0, 480.0}));

// Local date-time text `offset` seconds from kClock, as the game stores it.
std::string localText(long offset) {
  // The text is taken apart, shifted as a time value and written out again, so that minutes and
  // hours carry over: 1799 gives "2026-01-15 10:29:59" and -1000 gives "2026-01-15 09:43:20".
  std::tm parts{};
  strptime(kClock, "%Y-%m-%d %H:%M:%S", &parts);
  // -1 lets mktime work out daylight saving itself; the 0 from the initializer would claim
  // standard time.
  parts.tm_isdst = -1;
  const std::time_t when = std::mktime(&parts) + offset;
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

struct AwayCase {
  long loginOffset;  // where login_time lies from the clock at launch
  int away;          // seconds in the background
  bool restarts;
};

class ForegroundTest : public testing::TestWithParam<AwayCase> {};

TEST_P(ForegroundTest, HalfAnHourFromLoginTimeRestartsTheStartUpScene) {
  TempDir data;
  // Has to be on disk before the run starts, since the game reads login_time from this directory.
  writeSettings(data.str(), {{"ownerNo", 12}, {"login_time", localText(GetParam().loginOffset)}});
  HogmireRun run(data.str());
  const std::string script =
      "background\naway " + std::to_string(GetParam().away) + "\nforeground\nwait 0.1\ndump d.json\n";
  ASSERT_EQ(run.with({"--clock", kClock, "--os-version", "4.1"}).run(script), 0);
  // The game is still in its start-up scene when it leaves, so a restart can be seen only as a
  // second IntroLayer in the list, not from the scene running at the end.
  const std::vector<std::string> expected = GetParam().restarts ? std::vector<std::string>{"IntroLayer", "IntroLayer"}
                                                                : std::vector<std::string>{"IntroLayer"};
  EXPECT_EQ(run.scenes(), expected);
  EXPECT_EQ(run.output("d.json")["scene"], "IntroLayer");
}

// What counts is the distance from login_time to the return, not the time in the background alone:
// offset -1000 and 800 away make 1800 and restart. With the offset at 3600 and 60 away the
// distance is -3540, also beyond the limit.
INSTANTIATE_TEST_SUITE_P(Away, ForegroundTest,
                         testing::Values(AwayCase{0, 1799, false}, AwayCase{0, 1800, true}, AwayCase{-1000, 800, true},
                                         // the clock was set back: login_time lies ahead
                                         AwayCase{1799, 0, false}, AwayCase{1800, 0, true}, AwayCase{3600, 60, true}));

TEST(ForegroundTest, NoLoginTimeYetKeepsTheScene) {
  TempDir data;
  HogmireRun run(data.str());
  // 7200 seconds is four times the limit, so only the absent login_time can keep the scene.
  ASSERT_EQ(run.with({"--clock", kClock}).run("background\naway 7200\nforeground\nwait 0.1\n"), 0);
  EXPECT_EQ(run.scenes(), std::vector<std::string>{"IntroLayer"});
}

TEST(ForegroundTest, NothingRunsWhileInTheBackground) {
  TempDir data;
  HogmireRun run(data.str());
  ASSERT_EQ(run.run("wait 0.5\nbackground\nwait 2\ndump d.json\nforeground\nwait 0.5\ndump e.json\n"), 0);
  // The dump's time is the engine's running time: it stands still in the background.
  EXPECT_NEAR(run.output("d.json")["time"].get<double>(), 0.5, 1e-6);
  // 0.5 before and 0.5 after the background make 1.0; the 2 seconds in between are not added.
  EXPECT_NEAR(run.output("e.json")["time"].get<double>(), 1.0, 1e-6);
}

std::string deviceIdAfterRun(const TempDir& data) {
  HogmireRun run(data.str());
  // The marker is 12 characters long, so a failed run cannot pass the length check of 36 in the
  // test below.
  if (run.run("wait 0.1\n") != 0) return "<run failed>";
  std::ifstream in(data.path() / "device_id");
  std::string id;
  // Takes the first line without its newline, which would otherwise count towards the length.
  std::getline(in, id);
  return id;
}

TEST(DeviceIdRunTest, SameAcrossRunsOfOneDataDirectoryAndDifferentBetweenTwo) {
  TempDir first, second;
  const std::string id = deviceIdAfterRun(first);
  EXPECT_EQ(id.size(), 36u) << id;
  EXPECT_EQ(deviceIdAfterRun(first), id);
  EXPECT_NE(deviceIdAfterRun(second), id);
}

}  // namespace
