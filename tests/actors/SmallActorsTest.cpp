/*
 * Checks the small farm sprites: food and truck as still pictures, the other two as endless
 * two-frame loops. The fixture loads one sheet with just the frames these need, and the loop tests
 * step the scene with run() and compare frame names. A last test works without the fixture and
 * expects no sprite when the frame cache is empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SheetFixture.h"
#include "actors/Food.h"
#include "actors/Smoke.h"
#include "actors/Truck.h"
#include "actors/Unchi.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace {

class SmallActorsTest : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    // Only food_03.png is present for food, which is what makes kind 4 fail below.
    loadSheet({"food_03.png", "unchi_1_1.png", "unchi_1_2.png", "smoke_1.png", "smoke_2.png", "truck.png"});
  }
};

TEST_F(SmallActorsTest, FoodShowsItsKindWithClearState) {
  auto food = Food::create(3);
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->getSpriteFrameName(), "food_03.png");
  EXPECT_EQ(food->getKind(), 3);
  EXPECT_EQ(food->pigTag, 0);
  EXPECT_EQ(food->no, 0);
  EXPECT_FALSE(food->isPut || food->isEaten || food->isMove);
  EXPECT_EQ(Food::create(4), nullptr);
}

struct LoopCase {
  // Serves both as the key in the animation cache and as the test's name, so it must hold only
  // letters, digits and underscores.
  const char* name;
  std::function<std::shared_ptr<eng::Sprite>()> create;
  const char* first;
  const char* second;
  double delay;
};

// GoogleTest finds this by argument type; without it a failing case would be printed as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class LoopingActorTest : public SmallActorsTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopingActorTest, AnimatesFromCreationForEver) {
  const LoopCase& c = GetParam();
  auto sprite = c.create();
  ASSERT_NE(sprite, nullptr);
  scene_->addChild(sprite);
  EXPECT_NE(eng::AnimationCache::shared().getAnimation(c.name), nullptr);
  // Half a delay in, each later check falls mid-frame: with 0.5 s the samples are at 0.25, 0.75,
  // 1.25 s and so on. Three rounds show that the loop starts over.
  run(c.delay / 2);
  EXPECT_EQ(sprite->getSpriteFrameName(), c.first);
  for (int round = 0; round < 3; ++round) {
    run(c.delay);
    EXPECT_EQ(sprite->getSpriteFrameName(), c.second);
    run(c.delay);
    EXPECT_EQ(sprite->getSpriteFrameName(), c.first);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actors, LoopingActorTest,
    ::testing::Values(LoopCase{"unchi_move", [] { return Unchi::create(); }, "unchi_1_1.png", "unchi_1_2.png", 0.5},
                      LoopCase{"smoke_move", [] { return Smoke::create(); }, "smoke_1.png", "smoke_2.png", 0.8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallActorsTest, TruckIsAPlainPicture) {
  auto truck = Truck::create();
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->getSpriteFrameName(), "truck.png");
  EXPECT_EQ(truck->getNumberOfRunningActions(), 0u);
}

TEST(MissingSheet, EveryActorGivesNothingWithoutItsFrames) {
  // The cache outlives single tests and no fixture empties it here.
  eng::SpriteFrameCache::shared().removeSpriteFrames();
  EXPECT_EQ(Food::create(1), nullptr);
  EXPECT_EQ(Unchi::create(), nullptr);
  EXPECT_EQ(Smoke::create(), nullptr);
  EXPECT_EQ(Truck::create(), nullptr);
}

}  // namespace
