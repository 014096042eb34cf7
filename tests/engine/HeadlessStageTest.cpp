/*
 * Runs the headless stage on a virtual device clock and checks how frames, clock time and HTTP
 * answers line up. Each test sets the virtual time first and builds the stage with the same
 * starting second, then lets it run for a stretch of time. Frame counts and clock readings can
 * therefore be compared exactly, whatever the real machine's speed.
 */
#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "stages/headless/HeadlessStage.h"

using namespace eng;

// The engine tests link the headless stage; it asks for an application to run.
std::unique_ptr<AppDelegate> makeApplication() { return nullptr; }

namespace {

// Stops the director's animation in the background and starts it again on return, which is what
// the tick count in the background test depends on.
class QuietApp : public AppDelegate {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { Director::shared().stopAnimation(); }
  void applicationWillEnterForeground() override { Director::shared().startAnimation(); }
};

class HeadlessStageTest : public EngineFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The client and the clock are shared by the whole process, so both are put back before the base
  // fixture resets the director.
  void TearDown() override {
    HttpClient::shared().reset();
    DeviceClock::useRealTime();
    EngineFixture::TearDown();
  }
};

// However slow the server, the answer comes in the frame after the request.
TEST_P(HeadlessStageTest, AnAnswerTakesExactlyOneFrame) {
  const int delayMs = GetParam();
  auto table = std::make_shared<TableTransport>();
  table->answerWith("pig/time.php", [delayMs](const HttpRequest&) {
    // This sleep takes real time, while the frames under test count virtual time.
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    return HttpResult{true, 200, "ok", ""};
  });
  HttpClient::shared().setTransport(table);
  DeviceClock::useVirtualTime(1000);
  QuietApp app;
  HeadlessStage stage(app, 1000);
  unsigned long answeredIn = 0;
  scene->scheduleOnce(
      [&](float) {
        auto r = HttpRequest::create();
        r->setUrl("http://server.test/pig/time.php");
        r->setResponseCallback([&](const HttpResponse&) { answeredIn = Director::shared().getFrameCount(); });
        HttpClient::shared().send(r);
      },
      0.1f, "ask");
  stage.runFor(0.5);
  EXPECT_EQ(answeredIn, 7u);  // asked in frame 6 (0.1 s), answered in frame 7
  // Only the 0.5 s that was run shows on the clock; the transport's real delay adds nothing.
  EXPECT_DOUBLE_EQ(DeviceClock::now(), 1000.5);
}

// 150 ms is about nine frames of real time, yet the same answer frame is expected as with no
// delay.
INSTANTIATE_TEST_SUITE_P(Delays, HeadlessStageTest, ::testing::Values(0, 150));

TEST_F(HeadlessStageTest, BackgroundStopsFramesButNotTheClock) {
  DeviceClock::useVirtualTime(5000);
  QuietApp app;
  HeadlessStage stage(app, 5000);
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, 0, "t");
  stage.enterBackground();
  stage.runFor(1);
  stage.timeAway(3600);
  stage.enterForeground();
  stage.runFor(0.5);
  // Half a second in the foreground gives 30 ticks; the second spent in the background and the
  // hour away give none.
  EXPECT_EQ(ticks, 30);
  // The clock counts all three stretches: 1 s in the background, 3600 s away and 0.5 s in front.
  EXPECT_DOUBLE_EQ(DeviceClock::now(), 5000 + 3600 + 1.5);
}

}  // namespace
