/*
 * Steps the shared Director through frames and checks where actions leave their nodes. Nodes are
 * put in the running scene, since actions do not advance outside it, and time then moves by frames
 * of 1/60 s or by steps given directly to mainLoop(). The cases cover three things: how time is
 * passed on between the parts of a sequence or repeat, when work started in a callback first runs,
 * and the exact state after an action ends or is stopped. The last test adds sprite frames, which
 * must be loaded and registered by name before an animation can use them.
 */
#include <cmath>
#include <functional>

#include "EngineFixture.h"

using namespace eng;

namespace {

class ActionTimingTest : public EngineFixture {};

// A hop up and down with a callback at the end, under several frame steps: the callback comes in
// the first frame that reaches 0.6 s and the node is back where it started.
class SequenceStepTest : public EngineFixture, public ::testing::WithParamInterface<double> {};

// Time left over when one part ends must go to the next. If it were dropped at each border, the
// callback would come late for steps that do not divide 0.3 s, such as 0.25.
TEST_P(SequenceStepTest, PartsHandOverLeftoverTime) {
  const double step = GetParam();
  auto node = add(Node::create());
  node->setPosition(10, 100);
  // -1 means not fired yet, and the loop below stops on the first frame that changes it.
  int firedAtFrame = -1;
  int frame = 0;
  node->runAction(Sequence::create({MoveBy::create(0.3f, {0, 15}), MoveBy::create(0.3f, {0, -15}),
                                    CallFunc::create([&] { firedAtFrame = frame; })}));
  // The smallest step needs 36 frames, so the cap of 100 only ends the loop when the callback does
  // not come at all.
  for (frame = 1; frame <= 100 && firedAtFrame < 0; ++frame) Director::shared().mainLoop(static_cast<float>(step));
  // The small subtraction keeps a quotient that lands a hair above a whole number from being
  // rounded up to one frame more. A step of 0.25 gives 2.4 and so frame 3.
  const int expected = static_cast<int>(std::ceil(0.6 / step - 1e-6));
  EXPECT_EQ(firedAtFrame, expected);
  EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The callback is due at frames 36, 18, 6, 3 and 1. With 0.7 a single step has to run both moves
// and the callback.
INSTANTIATE_TEST_SUITE_P(FrameSteps, SequenceStepTest, ::testing::Values(1.0 / 60, 1.0 / 30, 0.1, 0.25, 0.7));

TEST_F(ActionTimingTest, TheNextPartStartsWithTheRestOfTheStep) {
  auto node = add(Node::create());
  node->runAction(Sequence::create({MoveBy::create(0.3f, {0, 15}), MoveBy::create(0.3f, {0, -15})}));
  Director::shared().mainLoop(0.25f);
  // This step crosses the border: 0.05 s finishes the rise and 0.2 s goes to the fall, which
  // covers 15 * 0.2 / 0.3 = 10.
  Director::shared().mainLoop(0.25f);
  // 0.5 s: the first part ended at 0.3 s, the second has run 0.2 of its 0.3 s.
  EXPECT_NEAR(node->getPositionY(), 15.0f - 10.0f, 1e-3f);
}

TEST_F(ActionTimingTest, ActionsStartedInsideACallbackBeginWithTheNextStep) {
  auto node = add(Node::create());
  node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                      node->runAction(MoveBy::create(1.0f, {60, 0}));
                                    })}));
  seconds(0.1);
  // The new move is already counted but has not been stepped, so x is still 0. One frame later it
  // is at 60 / 60 = 1.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
  frames(1);
  EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-3f);
}

TEST_F(ActionTimingTest, ActionsAndTimersStartedByATimerAlsoWaitForTheNextFrame) {
  auto node = add(Node::create());
  int ticks = 0;
  // With a delay of 0 the timer fires in the first frame. The move and the repeating timer it
  // starts, whose interval of 0 means every frame, must both sit that frame out.
  node->scheduleOnce(
      [&](float) {
        node->runAction(MoveBy::create(1.0f, {60, 0}));
        node->schedule([&](float) { ++ticks; }, 0, "every");
      },
      0, "start");
  frames(1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
  EXPECT_EQ(ticks, 0);
  frames(1);
  EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-3f);
  EXPECT_EQ(ticks, 1);
}

TEST_F(ActionTimingTest, RepeatRunsBackToBackWithoutLosingTime) {
  auto node = add(Node::create());
  int calls = 0;
  node->runAction(
      Repeat::create(Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })}), 3));
  // One pass is 0.1 s, or 6 frames, so after 17 frames two passes are complete and the third is
  // one frame short.
  frames(17);
  EXPECT_EQ(calls, 2);
  frames(1);  // 18 frames = 0.3 s
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
  // Runs on well past the end to show that there is no fourth pass.
  frames(30);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionTimingTest, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest) {
  auto node = add(Node::create());
  bool after = false;
  node->runAction(Sequence::create({Spawn::create({MoveTo::create(0.5f, {50, 0}), FadeTo::create(1.0f, 0)}),
                                    CallFunc::create([&] { after = true; })}));
  seconds(0.5);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
  // Halfway from 255 to 0 is 127.5, so the tolerance accepts rounding either way.
  EXPECT_NEAR(node->getOpacity(), 128, 1);
  EXPECT_FALSE(after);
  seconds(0.5);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_TRUE(after);
}

struct EndState {
  const char* name;
  // A factory and not a finished action: the table is built before the tests start, while the
  // action is made inside the test after the fixture is set up.
  std::function<std::shared_ptr<Action>()> make;
  std::function<void(Node&)> before;
  std::function<void(const Node&)> check;
};

class ActionEndStateTest : public EngineFixture, public ::testing::WithParamInterface<EndState> {};

TEST_P(ActionEndStateTest, EndsExactlyOnTarget) {
  auto node = add(Node::create());
  GetParam().before(*node);
  node->runAction(GetParam().make());
  // No action in the table lasts longer than one second, so by now each has ended and must have
  // left the node.
  seconds(1.0);
  GetParam().check(*node);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Some end values need working out. ScaleBy multiplies, so 1.5 * 2 = 3. RotateTo from 350 to 10
// turns 20 degrees forward and not 340 back, and the angle is left at 370 without being wrapped.
const EndState kEndStates[] = {
    {"MoveTo",
     [] {
       return MoveTo::create(1, {500, 20});
     },
     [](Node& n) { n.setPosition(3, 7); }, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(500, 20)); }},
    {"MoveByAddsUpWithAJump",
     [] {
       // Both actions write the position in the same frames, so each must add its own change and
       // not set an absolute place. The jump comes back to its own start, which leaves only the
       // move: x is 100 + 120 = 220 and y stays 50.
       return Spawn::create({MoveBy::create(1, {120, 0}), JumpBy::create(0.5f, {0, 0}, 20, 1)});
     },
     [](Node& n) { n.setPosition(100, 50); },
     [](const Node& n) {
       EXPECT_NEAR(n.getPositionX(), 220, 1e-3);
       EXPECT_NEAR(n.getPositionY(), 50, 1e-3);
     }},
    {"ScaleBy", [] { return ScaleBy::create(1, 2); }, [](Node& n) { n.setScale(1.5f); },
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 3.0f); }},
    {"RotateToTakesTheShortWay", [] { return Sequence::create({RotateTo::create(0.5f, 10)}); },
     [](Node& n) { n.setRotation(350); }, [](const Node& n) { EXPECT_NEAR(n.getRotation(), 370, 1e-3); }},
    {"RotateBy", [] { return RotateBy::create(1, -90); }, [](Node&) {},
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), -90); }},
    {"FadeIn", [] { return FadeIn::create(1); }, [](Node& n) { n.setOpacity(0); },
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
    {"FadeOut", [] { return FadeOut::create(0.5f); }, [](Node&) {},
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
    {"TintTo",
     [] {
       return TintTo::create(1, {255, 0, 0});
     },
     [](Node&) {},
     [](const Node& n) {
       EXPECT_EQ(n.getColor(), Color3B({255, 0, 0}));
     }},
    {"BlinkGivesBackTheVisibility", [] { return Blink::create(1, 3); }, [](Node&) {},
     [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
    {"HideThenFlip",
     [] {
       return Sequence::create({Hide::create(), FlipX::create(true), Place::create({9, 9})});
     },
     [](Node&) {},
     [](const Node& n) {
       EXPECT_FALSE(n.isVisible());
       EXPECT_TRUE(n.isFlippedX());
       EXPECT_EQ(n.getPosition(), Vec2(9, 9));
     }},
};

INSTANTIATE_TEST_SUITE_P(Actions, ActionEndStateTest, ::testing::ValuesIn(kEndStates),
                         [](const auto& info) { return std::string(info.param.name); });

// With one blink per second the node is hidden at 0.25 s, visible at 0.75 s and hidden again at
// 1.25 s, in the second round. Stopping it at that moment must not leave the node invisible.
TEST_F(ActionTimingTest, BlinkHidesInTheFirstHalfOfEachBlinkAndStopRestores) {
  auto node = add(Node::create());
  auto blink = node->runAction(RepeatForever::create(Blink::create(1, 1)));
  seconds(0.25);
  EXPECT_FALSE(node->isVisible());
  seconds(0.5);
  EXPECT_TRUE(node->isVisible());
  seconds(0.5);
  EXPECT_FALSE(node->isVisible());
  node->stopAction(blink);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTimingTest, TagsFindAndStopOneAction) {
  auto node = add(Node::create());
  auto walk = MoveBy::create(10, {100, 0});
  walk->setTag(3);
  auto fade = FadeOut::create(10);
  fade->setTag(4);
  node->runAction(walk);
  node->runAction(fade);
  EXPECT_EQ(node->getActionByTag(3), walk);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  node->stopActionByTag(3);
  EXPECT_EQ(node->getActionByTag(3), nullptr);
  const float x = node->getPositionX();
  // The move is gone while the fade goes on: after 10 of its 600 frames the opacity has dropped by
  // about 4.
  frames(10);
  EXPECT_EQ(node->getPositionX(), x);
  EXPECT_LT(node->getOpacity(), 255);
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Start position and elapsed time have to belong to each run. If they were shared by the two
// nodes, one run would disturb the other.
TEST_F(ActionTimingTest, TheSameActionRunTwiceDrivesTwoNodes) {
  auto a = add(Node::create());
  auto b = add(Node::create());
  auto move = MoveBy::create(1, {10, 0});
  a->runAction(move);
  b->runAction(move);
  seconds(1);
  EXPECT_FLOAT_EQ(a->getPositionX(), 10);
  EXPECT_FLOAT_EQ(b->getPositionX(), 10);
}

TEST_F(ActionTimingTest, ActionsWaitUntilTheNodeIsInTheRunningScene) {
  auto node = Node::create();
  node->runAction(MoveBy::create(1, {60, 0}));
  // Time spent outside the scene does not count. After the node is added, half of the one-second
  // move gives 30, not 60.
  seconds(0.5);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0);
  scene->addChild(node);
  seconds(0.5);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTimingTest, ACallbackMayRemoveItsOwnNode) {
  // Watches the node without owning it. The inner block drops the test's own pointer, so the node
  // expires once the scene and its actions have let go of it.
  std::weak_ptr<Node> watch;
  {
    auto node = add(Node::create());
    watch = node;
    // The node is removed while its own sequence is being stepped, with a move still to come, so
    // the stepping must survive losing its node.
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), MoveBy::create(1, {5, 5})}));
  }
  seconds(0.2);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTimingTest, AnimateShowsEachFrameForItsDelay) {
  TempDir dir;
  writeSheet(dir.path().string(), "pigs.plist", "pigs.png", {"pig005_4.png", "pig005_5.png"}, 32);
  // Must come before the sheet is loaded, because "pigs.plist" is looked up under this root.
  FileUtils::shared().setAssetRoot(dir.path().string());
  ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("pigs.plist"));
  auto walk = Animation::create(0.5f);
  ASSERT_TRUE(walk->addSpriteFrameWithName("pig005_4.png"));
  ASSERT_TRUE(walk->addSpriteFrameWithName("pig005_5.png"));
  // An unknown frame name is refused and adds nothing, so the animation still has two frames.
  EXPECT_FALSE(walk->addSpriteFrameWithName("pig005_9.png"));
  AnimationCache::shared().addAnimation(walk, "pig_005_move");
  auto pig = add(Sprite::createWithSpriteFrameName("pig005_4.png"));
  ASSERT_NE(pig, nullptr);
  pig->runAction(RepeatForever::create(Animate::createWithName("pig_005_move")));
  // Each picture lasts 0.5 s, or 30 frames. The checks fall at frames 29, 30, 59, 60 and 90, just
  // before and on each change, and the one at 60 shows the animation going back to its first
  // picture.
  const std::pair<int, const char*> expected[] = {
      {29, "pig005_4.png"}, {1, "pig005_5.png"}, {29, "pig005_5.png"}, {1, "pig005_4.png"}, {30, "pig005_5.png"}};
  for (const auto& [n, frame] : expected) {
    frames(n);
    EXPECT_EQ(pig->getSpriteFrameName(), frame) << "at frame " << Director::shared().getFrameCount();
  }
  EXPECT_EQ(Animate::createWithName("not_registered"), nullptr);
}

}  // namespace
