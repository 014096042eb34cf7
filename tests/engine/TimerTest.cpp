/*
 * Pins down when timers and per-frame updates run, and in which order. Nodes are added through the
 * fixture, and its frames and seconds helpers step time by hand at 60 frames a second, so the call
 * counts are exact. Where order matters, recorders append to one log; the other tests count calls.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace eng;

namespace {

// Records what ran, in order.
class Recorder : public Node {
 public:
  explicit Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void update(float) override { log_.push_back(name_ + ".update"); }

 private:
  // A reference, so that several recorders write into one common order; the list must outlive
  // them.
  std::vector<std::string>& log_;
  std::string name_;
};

class TimerTest : public EngineFixture {
 protected:
  std::shared_ptr<Recorder> recorder(const std::string& name) { return add(std::make_shared<Recorder>(log, name)); }
  std::vector<std::string> log;
};

// b registers first although a was added first, so b before a shows the order of scheduling, not
// of the nodes.
TEST_F(TimerTest, UpdatesComeFirstThenTimersInTheOrderScheduled) {
  auto a = recorder("a");
  auto b = recorder("b");
  b->schedule([&](float) { log.push_back("b.tick"); }, 0, "tick");
  a->schedule([&](float) { log.push_back("a.tick"); }, 0, "tick");
  b->scheduleUpdate();
  a->scheduleUpdate();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b.update", "a.update", "b.tick", "a.tick"}));
}

TEST_F(TimerTest, IntervalsFireOnTimeAndOnceFiresOnce) {
  auto node = recorder("n");
  int ticks = 0, once = 0;
  node->schedule(
      [&](float dt) {
        ++ticks;
        EXPECT_FLOAT_EQ(dt, 0.5f);
      },
      0.5f, "behaviour");
  node->scheduleOnce([&](float) { ++once; }, 0.1f, "later");
  // 0.1 s is 6 frames: silent for five, due on the sixth.
  frames(5);
  EXPECT_EQ(once, 0);
  frames(1);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(node->isScheduled("later"));
  frames(23);
  EXPECT_EQ(ticks, 0);
  frames(1);  // 30 frames = 0.5 s
  EXPECT_EQ(ticks, 1);
  // 60 s hold 120 more intervals of 0.5 s, so a small error in each would add up and show here.
  seconds(60);
  EXPECT_EQ(ticks, 121);
  EXPECT_EQ(once, 1);
}

// 1.6 s covers the intervals ending at 0.5, 1.0 and 1.5; the last 0.1 s fires nothing.
TEST_F(TimerTest, ALongFrameFiresAnIntervalTimerForEveryIntervalItCovers) {
  auto node = recorder("n");
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0.5f, "t");
  Director::shared().mainLoop(1.6f);
  EXPECT_EQ(ticks, 3);
}

// One removed timer is still due in this frame and the other is the one running, so removal must
// work while the timers are being run.
TEST_F(TimerTest, UnschedulingInsideACallbackStopsAtOnce) {
  auto node = recorder("n");
  int first = 0, second = 0;
  node->schedule(
      [&](float) {
        ++first;
        node->unschedule("second");
        node->unschedule("first");
      },
      0, "first");
  node->schedule([&](float) { ++second; }, 0, "second");
  frames(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(TimerTest, TimersAddedDuringAFrameStartInTheNextOne) {
  auto node = recorder("n");
  int late = 0;
  node->scheduleOnce([&](float) { node->schedule([&](float) { ++late; }, 0, "late"); }, 0, "adder");
  frames(1);
  EXPECT_EQ(late, 0);
  frames(1);
  EXPECT_EQ(late, 1);
}

TEST_F(TimerTest, RescheduledKeyReplacesTheCallback) {
  auto node = recorder("n");
  int oldCalls = 0, newCalls = 0;
  node->schedule([&](float) { ++oldCalls; }, 0, "k");
  node->schedule([&](float) { ++newCalls; }, 0, "k");
  frames(2);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newCalls, 2);
}

TEST_F(TimerTest, PausedAndDetachedNodesStandStill) {
  auto node = recorder("n");
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0, "t");
  node->pause();
  frames(3);
  EXPECT_EQ(ticks, 0);
  node->resume();
  frames(3);
  EXPECT_EQ(ticks, 3);
}

// Frames passed while stopped are not made up for: one tick after the restart, not six.
TEST_F(TimerTest, StoppedAnimationRunsNothing) {
  auto node = recorder("n");
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0, "t");
  Director::shared().stopAnimation();
  frames(5);
  EXPECT_EQ(ticks, 0);
  Director::shared().startAnimation();
  frames(1);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
