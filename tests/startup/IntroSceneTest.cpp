/*
 * Drives the start-up scene frame by frame against a table of scripted answers and checks what it
 * shows, stores and opens. Each test fills the table first, since the scene run takes it over with
 * the starting settings, and then advances time until a condition holds or for a fixed span. Where
 * a moment has to be held still, an answer waits on a gate in the HTTP worker while frames go on.
 * Scene names, child tags and request counts tell how far the start has come.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "SceneRun.h"
#include "engine/label/Label.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "store/SettingsKeys.h"

namespace {

using nlohmann::json;

const char* const kServerNow = "2026-05-10 03:00:01";  // 12:00:01 in Tokyo, when the clock is asked

// Settings of a device that already has an owner, so the start goes on without asking for a name.
// The owner number 42 is the one the result lists in the tests below refer to, and the last login
// lies about ten minutes before kServerNow.
json registered() {
  return {{"ownerNo", 42},
          {"point_key", 3000},
          {"version_key", SettingsKeys::kMasterDataVersion},
          {"countryNo", 1},
          {"isSound", true},
          {"readPaper_time", "2026-05-10 08:00:00"},
          {"eventRank", 2},
          {"login_time", "2026-05-10 11:50:00"}};
}

// Covers the two requests of a plain start. Tests that need the event result lists pass "4" and
// add those answers themselves.
std::shared_ptr<eng::TableTransport> answers(const std::string& event = "1") {
  auto table = std::make_shared<eng::TableTransport>();
  table->answer("pig/ntimer.php", 200, kServerNow);
  table->answer("pig/adChange.php", 200, event);
  return table;
}

// The pointer is borrowed from the scene and is null once the loading is gone. Fetch it again
// after running frames instead of keeping it.
eng::Node* loading(const SceneRun& run) { return run.scene()->getChildByTag(HttpLoading::kTag).get(); }

std::string frameOf(const eng::Node* node) {
  // The cast gives null for a null node as well as for one that is no sprite, so both end as an
  // empty name.
  const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
  return sprite ? sprite->getSpriteFrameName() : "";
}

// Opens the gate however the test ends, so the HTTP worker is never left waiting.
struct GateGuard {
  AnswerGate& gate;
  ~GateGuard() { gate.open(); }
};

TEST(IntroScene, EventResultsArrivingAfterTheFarmOpenedAreStored) {
  AnswerGate gate;
  auto table = answers("4");
  // The first list is held back until the gate opens, which lets the farm open while that answer
  // is still under way.
  table->answerWith("pig/event_result.php", [&gate](const eng::HttpRequest&) {
    gate.waitOpen();
    return eng::HttpResult{true, 200, "1,9,3,42", ""};
  });
  table->answer("pig/event_result2.php", 200, "42");
  SceneRun run("ja", registered(), table);
  // Declared after run and so destroyed before it: the gate is open by the time the scene run is
  // torn down, even when an ASSERT leaves early. After a normal end open() is called a second
  // time.
  GateGuard guard{gate};

  ASSERT_TRUE(run.runUntil([&] { return run.sceneName() == "GameLayer"; }));
  // Still unset with the farm open, which shows that the hand-over did not wait for the list.
  EXPECT_FALSE(Settings::get(SettingsKeys::isResultRead));
  EXPECT_FALSE(Settings::get(SettingsKeys::isRanker));

  gate.open();
  // Waits for the flag of the second list, so both lists have been handled when the checks below
  // run. The 3 in "1,9,3,42" comes back as rankingNo, and 42 is this owner.
  ASSERT_TRUE(run.runUntil([] { return Settings::get(SettingsKeys::isResult2Read); }));
  EXPECT_EQ(run.sceneName(), "GameLayer");
  EXPECT_TRUE(Settings::get(SettingsKeys::isResultRead));
  EXPECT_TRUE(Settings::get(SettingsKeys::isRanker));
  EXPECT_EQ(Settings::get(SettingsKeys::rankingNo), 3);
  EXPECT_TRUE(Settings::get(SettingsKeys::isRanker2));
  // And on disk for the next run.
  eng::SettingsStore::shared().open(
      eng::SettingsStore::shared().path().substr(0, eng::SettingsStore::shared().path().rfind('/')));
  EXPECT_TRUE(Settings::get(SettingsKeys::isResultRead));
}

TEST(IntroScene, TheServerClockIsAskedOneSecondAfterTheLoadingAppears) {
  auto table = answers();
  SceneRun run("en", registered(), table);
  ASSERT_NE(loading(run), nullptr);
  // The two spans bracket the one second: nothing asked at 0.9 s, exactly one request at 1.1 s.
  run.runFor(0.9);
  EXPECT_EQ(table->requestCount("pig/ntimer.php"), 0);
  run.runFor(0.2);
  EXPECT_EQ(table->requestCount("pig/ntimer.php"), 1);
}

// The second list's maintenance popup asks for a retry like every start-up popup, so the
// farm must not open over it when it comes before the hand-over.
TEST(IntroScene, MaintenanceOfTheSecondResultListStopsTheHandOver) {
  auto table = answers("4");
  table->answer("pig/event_result.php", 200, "");
  table->answer("pig/event_result2.php", 200, "-9999");
  SceneRun run("en", registered(), table);
  // Looks the popup up afresh at each call, so a replaced or removed one is noticed.
  const auto popup = [&] { return run.scene()->getChildByTag(ErrPop::kTag); };
  ASSERT_TRUE(run.runUntil([&] { return popup() != nullptr; }));
  // Two seconds is well over the 0.7 s a hand-over takes, so a farm about to open would have done
  // so by now.
  run.runFor(2);
  EXPECT_EQ(run.sceneName(), "IntroLayer");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->getChildByTag<eng::Label>(ErrPop::kTitleTag)->getString(), "Under Maintenance");
  EXPECT_EQ(loading(run), nullptr);
}

class LoadingAnimation : public ::testing::TestWithParam<std::string> {};

TEST_P(LoadingAnimation, LettersHopInAWaveAboveAWalkingPig) {
  const bool japanese = GetParam() == "ja";
  AnswerGate gate;
  auto table = answers();
  // The clock is asked after one second, but the checks below run for nearly seven. Holding the
  // answer keeps the loading on screen for all of them.
  table->answerWith("pig/ntimer.php", [&gate](const eng::HttpRequest&) {
    gate.waitOpen();
    return eng::HttpResult{true, 200, kServerNow, ""};
  });
  SceneRun run(GetParam(), registered(), table);
  GateGuard guard{gate};
  // Shown as the scene is built; nothing has moved before the first frame.
  ASSERT_NE(loading(run), nullptr);
  const float cx = 160, cy = 284;

  std::vector<std::string> frames;
  // Heights before the first frame; heightOf subtracts them later, so the wave can be checked
  // although the letters do not all rest at one height. Tags start at 1, hence rest[n - 1].
  std::vector<float> rest;
  for (int n = 1; n <= HttpLoading::kLetters; ++n) {
    const auto letter = loading(run)->getChildByTag(n);
    ASSERT_NE(letter, nullptr) << n;
    frames.push_back(frameOf(letter.get()));
    rest.push_back(letter->getPositionY());
    EXPECT_FLOAT_EQ(letter->getScale(), 0.8f);
  }
  const std::vector<std::string> english{"loading01.png", "loading02.png", "loading03.png", "loading04.png",
                                         "loading05.png", "loading06.png", "loading07.png", "loading08.png"};
  // Eight letters here too, but the second and fourth share a picture.
  const std::vector<std::string> japaneseWord{"loading01.png", "loading02.png", "loading03.png", "loading02.png",
                                              "loading04.png", "loading05.png", "loading06.png", "loading07.png"};
  EXPECT_EQ(frames, japanese ? japaneseWord : english);
  EXPECT_NEAR(rest[0], cy + 25, 0.01);
  // With cy at 284 the last letter rests at 309 in English and at 299 in Japanese.
  EXPECT_NEAR(rest[7], cy + 25 - (japanese ? 10 : 0), 0.01);

  const auto pig = loading(run)->getChildByTag(HttpLoading::kLetters + 1);
  ASSERT_NE(pig, nullptr);
  EXPECT_FLOAT_EQ(pig->getScale(), 0.7f);
  EXPECT_NEAR(pig->getPositionX(), cx, 0.01);
  EXPECT_NEAR(pig->getPositionY(), cy - 15, 0.01);

  // The wave: letter n is at the top of its hop 0.3 s after its turn, (n-1) * 0.6 s in,
  // and the whole wave comes round again after 5.4 s.
  const auto heightOf = [&](int n) { return loading(run)->getChildByTag(n)->getPositionY() - rest[n - 1]; };
  // At 0.3 s the first letter is at its top, 15 above rest, and the second has not begun, as its
  // turn starts at 0.6 s.
  run.runFor(0.3, std::chrono::milliseconds(0));
  EXPECT_NEAR(heightOf(1), 15, 0.5);
  EXPECT_NEAR(heightOf(2), 0, 0.01);
  run.runFor(0.6, std::chrono::milliseconds(0));
  EXPECT_NEAR(heightOf(1), 0, 0.01);
  EXPECT_NEAR(heightOf(2), 15, 0.5);
  // Now at 4.5 s: the eighth letter's turn began at 7 * 0.6 = 4.2 s, so it is at its top.
  run.runFor(3.6, std::chrono::milliseconds(0));
  EXPECT_NEAR(heightOf(8), 15, 0.5);
  // Adds 1.2 s to reach 5.7 s, which is 0.3 s into the second round.
  run.runFor(5.4 - 4.2, std::chrono::milliseconds(0));
  EXPECT_NEAR(heightOf(1), 15, 0.5);
  EXPECT_NEAR(heightOf(8), 0, 0.01);

  // The pig walks: frames 4 and 5 of its breed, one of the first five.
  std::set<std::string> pigFrames;
  // 70 frames are a little over a second, long enough to see both pictures; the set keeps each
  // name once.
  for (int i = 0; i < 70; ++i) {
    run.frame(std::chrono::milliseconds(0));
    pigFrames.insert(frameOf(loading(run)->getChildByTag(HttpLoading::kLetters + 1).get()));
  }
  ASSERT_EQ(pigFrames.size(), 2u);
  const std::string first = *pigFrames.begin();
  // Takes the three digits after "pig": "pig003_4.png" gives "003" and so breed 3. The breed
  // varies, so the expected names are built from the one seen.
  const int breed = std::stoi(first.substr(3, 3));
  EXPECT_GE(breed, 1);
  EXPECT_LE(breed, 5);
  char walk[2][16];
  std::snprintf(walk[0], sizeof walk[0], "pig%03d_4.png", breed);
  std::snprintf(walk[1], sizeof walk[1], "pig%03d_5.png", breed);
  EXPECT_EQ(pigFrames, (std::set<std::string>{walk[0], walk[1]}));
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadingAnimation, ::testing::Values("en", "ja"));

TEST(IntroScene, HandOverSlidesTheLoadingRightThenAwayAndOpensTheFarm) {
  SceneRun run("en", registered(), answers());
  ASSERT_TRUE(run.runUntil([&] { return run.scene()->isScheduled("slide"); }));
  float rightmost = 0, last = 0;
  int frames = 0;
  // The limit of 120 frames, two seconds, ends the loop if the farm never opens. The position is
  // read before each frame, so last holds the final place seen while the intro was still running.
  while (run.sceneName() == "IntroLayer" && frames < 120) {
    if (const auto* shown = loading(run)) {
      last = shown->getPositionX();
      rightmost = std::max(rightmost, last);
    }
    run.frame();
    ++frames;
  }
  EXPECT_EQ(run.sceneName(), "GameLayer");
  EXPECT_NEAR(rightmost, 40, 1);
  EXPECT_LT(last, -200);
  // 0.7 s is 42 frames at 60 a second; with 2.5 frames of tolerance, 40 to 44 pass.
  EXPECT_NEAR(frames / 60.0, 0.7, 2.5 / 60);
}

TEST(IntroScene, ErrorPopupLook) {
  auto table = answers();
  table->answer("pig/ntimer.php", 503, "");
  SceneRun run("en", registered(), table);
  ASSERT_TRUE(run.runUntil([&] { return run.scene()->getChildByTag(ErrPop::kTag) != nullptr; }));
  EXPECT_EQ(loading(run), nullptr);
  const auto popup = run.scene()->getChildByTag(ErrPop::kTag);
  const auto title = popup->getChildByTag<eng::Label>(ErrPop::kTitleTag);
  const auto message = popup->getChildByTag<eng::Label>(ErrPop::kMessageTag);
  ASSERT_NE(title, nullptr);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(title->getString(), "Server Timeout");
  EXPECT_EQ(title->getColor(), eng::colors::kBlack);
  EXPECT_FLOAT_EQ(title->getFontSize(), 20);
  EXPECT_EQ(message->getString(), "Please try again later");
  EXPECT_EQ(message->getColor(), eng::colors::kRed);
  EXPECT_FLOAT_EQ(message->getFontSize(), 15);
  // Heights grow upwards, so the order from the top is title, message, button.
  EXPECT_GT(title->getPositionY(), message->getPositionY());
  EXPECT_GT(message->getPositionY(), popup->getChildByTag(ErrPop::kMenuTag)->getPositionY());
  bool background = false;
  for (const auto& child : popup->getChildren()) background |= frameOf(child.get()) == "popupB.png";
  EXPECT_TRUE(background);
}

}  // namespace
