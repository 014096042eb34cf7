/*
 * Checks the pig sprite against a small generated sheet: which frame shows at a given moment,
 * which actions run after a change code, what creation leaves in the shared caches, and how a
 * random step moves and turns the pig. Tests that follow an animation put the pig in the fixture's
 * scene, step it with run() and read the frame name back. The caches, the random generator and the
 * clock are shared by the whole process, so the fixture empties both caches before a test.
 * Creating a pig reseeds the generator, so known draws need a seed set after creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetFixture.h"
#include "actors/Pigs.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/Random48.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace {

constexpr int kTag = 3;

std::vector<std::string> pigFrames(int picture, int count = 6) {
  std::vector<std::string> frames;
  for (int i = 1; i <= count; ++i) frames.push_back(Pigs::frameName(picture, i));
  return frames;
}

class PigsTest : public SheetFixture {
 protected:
  void SetUp() override {
    // The base goes first: it makes the temp folder that loadSheet writes into and empties both
    // caches.
    SheetFixture::SetUp();
    std::vector<std::string> frames = pigFrames(1);
    for (const std::string& f : pigFrames(5)) frames.push_back(f);
    for (const std::string& f : pigFrames(6, 5)) frames.push_back(f);  // one frame short
    loadSheet(frames);
  }

  // A null pig stays out of the scene and goes back to the caller to assert on. Timed tests use
  // this rather than a bare create(), because actions advance in the running scene.
  std::shared_ptr<Pigs> addPig(int picture) {
    auto pig = Pigs::create(picture);
    if (pig) scene_->addChild(pig, 0, kTag);
    return pig;
  }
};

TEST_F(PigsTest, ShowsFirstPigFrameUntilFirstChange) {
  auto pig = addPig(5);
  ASSERT_NE(pig, nullptr);
  EXPECT_EQ(pig->getPictureNo(), 5);
  EXPECT_EQ(pig->getSpriteFrameName(), "pig001_4.png");
  run(2.0);
  EXPECT_EQ(pig->getSpriteFrameName(), "pig001_4.png");

  pig->changePigImage(0, kTag, 5);
  // Frames 4 and 5 of picture 5, half a second each, round and round.
  const std::vector<std::pair<double, const char*>> samples = {
      {0.25, "pig005_4.png"}, {0.5, "pig005_5.png"}, {0.5, "pig005_4.png"}, {0.5, "pig005_5.png"}};
  // The waits add up to 0.25, 0.75, 1.25 and 1.75 s, each the middle of a half-second frame, so no
  // sample falls on a switch.
  for (const auto& [wait, frame] : samples) {
    run(wait);
    EXPECT_EQ(pig->getSpriteFrameName(), frame);
  }
}

struct ChangeCase {
  int change;
  size_t runningAfter;     // with a walk of the same tag already running
  const char* frameAt0_3;  // what shows 0.3 s after the change
  bool endsByItself;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << "change " << c.change; }

class ChangeImageTest : public PigsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeImageTest, CodePicksAnimationAndWhetherTheWalkStops) {
  const ChangeCase& c = GetParam();
  auto pig = addPig(5);
  ASSERT_NE(pig, nullptr);
  // A walk under the same tag is started first, so the count after the next change tells whether
  // that walk was stopped: one action if it was, two if both run.
  pig->changePigImage(2, kTag, 5);
  ASSERT_EQ(pig->getNumberOfRunningActions(), 1u);

  pig->changePigImage(c.change, kTag, 5);
  EXPECT_EQ(pig->getNumberOfRunningActions(), c.runningAfter);
  run(0.3);
  EXPECT_EQ(pig->getSpriteFrameName(), c.frameAt0_3);
  // Sleep and stand play once (two frames of 0.5 s); the rest loop for ever.
  run(1.0);
  // By now 1.3 s have passed, longer than the 1.0 s of a one-shot animation. Code 1 drops from one
  // action to none, while code 7 still has its two.
  EXPECT_EQ(pig->getNumberOfRunningActions(), c.runningAfter - (c.endsByItself ? 1 : 0));
  EXPECT_EQ(pig->getActionByTag(kTag) != nullptr, !c.endsByItself);
}

// At 0.3 s a 0.5 s animation is on its first frame and a 0.2 s one on its second. So eating (5),
// frames 2 and 3, shows 3; running (7 and 9), frames 4 and 5, shows 5; walking still shows 4.
// Codes 0 and 42 add a second walk without stopping the first.
INSTANTIATE_TEST_SUITE_P(
    Codes, ChangeImageTest,
    ::testing::Values(ChangeCase{1, 1, "pig005_6.png", true}, ChangeCase{2, 1, "pig005_4.png", false},
                      ChangeCase{3, 1, "pig005_1.png", true}, ChangeCase{4, 1, "pig005_4.png", false},
                      ChangeCase{5, 1, "pig005_3.png", false}, ChangeCase{6, 1, "pig005_4.png", false},
                      // Running starts beside the walk, which keeps going.
                      ChangeCase{7, 2, "pig005_5.png", false}, ChangeCase{8, 1, "pig005_6.png", true},
                      ChangeCase{9, 1, "pig005_5.png", false}, ChangeCase{0, 2, "pig005_4.png", false},
                      ChangeCase{42, 2, "pig005_4.png", false}));

TEST_F(PigsTest, ChangeSevenLeavesTheWalkRunning) {
  auto pig = addPig(5);
  pig->changePigImage(2, kTag, 5);
  const auto walk = pig->getActionByTag(kTag);
  pig->changePigImage(7, kTag, 5);
  EXPECT_EQ(pig->getActionByTag(kTag), walk) << "the walk is still the first action of the tag";
  pig->changePigImage(9, kTag, 5);
  EXPECT_EQ(pig->getNumberOfRunningActions(), 2u) << "9 stops one action of the tag, then runs";
}

struct AnimationCase {
  const char* kind;
  int first;
  int second;
  float delay;
};

class RegisteredAnimationTest : public PigsTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(RegisteredAnimationTest, FiveAnimationsPerPictureInTheSharedCache) {
  // The pig is dropped at once; what counts is the animations its creation registers. SetUp
  // emptied the cache, so they can have come from nowhere else.
  ASSERT_NE(Pigs::create(5), nullptr);
  const AnimationCase& c = GetParam();
  const auto animation = eng::AnimationCache::shared().getAnimation(std::string("pig_005_") + c.kind);
  ASSERT_NE(animation, nullptr);
  ASSERT_EQ(animation->getFrames().size(), 2u);
  EXPECT_EQ(animation->getFrames()[0]->getName(), Pigs::frameName(5, c.first));
  EXPECT_EQ(animation->getFrames()[1]->getName(), Pigs::frameName(5, c.second));
  EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), c.delay);
}

// Sleep and stop hold one frame twice, so a single pass lasts 2 x 0.5 = 1.0 s although the picture
// stays the same.
INSTANTIATE_TEST_SUITE_P(Kinds, RegisteredAnimationTest,
                         ::testing::Values(AnimationCase{"move", 4, 5, 0.5f}, AnimationCase{"sleep", 6, 6, 0.5f},
                                           AnimationCase{"stop", 1, 1, 0.5f}, AnimationCase{"eat", 2, 3, 0.2f},
                                           AnimationCase{"run", 4, 5, 0.2f}));

TEST_F(PigsTest, MissingFramesGiveNoPig) {
  EXPECT_EQ(Pigs::create(6), nullptr) << "picture with a frame missing";
  EXPECT_EQ(Pigs::create(7), nullptr) << "picture not in any sheet";
  EXPECT_EQ(eng::AnimationCache::shared().getAnimation("pig_007_move"), nullptr);
}

TEST_F(PigsTest, NoFirstFrameGivesNoPig) {
  // Picture 5 is complete in the new sheet, but a new pig first shows pig001_4.png. The old frames
  // have to go, or that one would still be found.
  eng::SpriteFrameCache::shared().removeSpriteFrames();
  loadSheet(pigFrames(5));
  EXPECT_EQ(Pigs::create(5), nullptr);
}

TEST_F(PigsTest, FlagsStartClear) {
  auto pig = Pigs::create(5);
  ASSERT_NE(pig, nullptr);
  for (const bool flag :
       {pig->isTouched, pig->isSleep, pig->isStop, pig->isAway, pig->isBye, pig->isEat, pig->isHate, pig->isCatch})
    EXPECT_FALSE(flag);
}

TEST_F(PigsTest, CreatingAPigReseedsFromTheClockInWholeSeconds) {
  eng::DeviceClock::useVirtualTime(1781085600.7);
  // A seed unlike the clock's, so the match below proves that create() reseeded.
  eng::Random48::shared().seed(1);
  ASSERT_NE(Pigs::create(5), nullptr);
  eng::Random48 expected;
  expected.seed(1781085600);
  expected.next();  // the discarded value
  EXPECT_EQ(eng::Random48::shared().next(), expected.next());

  // Two pigs created within one second draw the same numbers.
  eng::DeviceClock::advance(0.2);
  ASSERT_NE(Pigs::create(1), nullptr);
  const long first = eng::Random48::shared().next();
  ASSERT_NE(Pigs::create(5), nullptr);
  EXPECT_EQ(eng::Random48::shared().next(), first);
  // The clock is shared, so virtual time would otherwise carry over into later tests.
  eng::DeviceClock::useRealTime();
}

// The four draws pigMove will take from the shared generator after `seed`.
struct Step {
  // Signed sizes as drawn, before the remainder of four is taken.
  int dx;
  int dy;
};

// Replays the draws in order: both sizes first, then the two signs. Drawing a sign right after its
// size would give other numbers from the same seed. A sign draw of 4 or less makes that step
// negative.
Step predictedStep(long seed) {
  eng::Random48 random;
  random.seed(seed);
  int dx = random.pick(10);
  int dy = random.pick(10);
  if (random.pick(10) <= 4) dx = -dx;
  if (random.pick(10) <= 4) dy = -dy;
  return {dx, dy};
}

// Returns 0 when no seed fits, which is why the search starts at 1.
long seedGiving(int dx) {
  for (long seed = 1; seed < 100000; ++seed)
    if (predictedStep(seed).dx == dx) return seed;
  return 0;
}

class PigMoveTest : public PigsTest, public ::testing::WithParamInterface<int> {};

TEST_P(PigMoveTest, StepMovesByRemainderOfFourAndFacesTheStep) {
  const int dx = GetParam();
  const long seed = seedGiving(dx);
  ASSERT_NE(seed, 0) << "no seed gives dx " << dx;
  auto pig = addPig(5);
  pig->setPosition(100, 200);
  pig->setFlippedX(dx <= 0);  // start facing the other way
  // Seeding comes after addPig because creating the pig reseeds from the clock.
  eng::Random48::shared().seed(seed);
  pig->pigMove();
  const Step step = predictedStep(seed);
  // The remainder keeps the sign of dx: 9 moves by 1 to x 101, -6 by -2 to x 98, and 8 leaves x at
  // 100. Facing goes by the whole dx, so 8 still turns the pig right.
  EXPECT_FLOAT_EQ(pig->getPositionX(), 100.0f + static_cast<float>(dx % 4));
  EXPECT_FLOAT_EQ(pig->getPositionY(), 200.0f + static_cast<float>(step.dy % 4));
  EXPECT_EQ(pig->isFlippedX(), dx > 0) << "faces right only for a step to the right";
}

// 8 and -8 only turn the pig; 0 faces left; the others move up to three points.
INSTANTIATE_TEST_SUITE_P(Steps, PigMoveTest, ::testing::Values(8, -8, 0, 3, -3, 5, -6, 9));

}  // namespace
