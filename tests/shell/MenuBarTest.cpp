/*
 * Checks the menu bar shared by the main scenes and the choice of a hunt from the stored ground.
 * Most tests open a scene through SceneFixture, press a button by the name of its picture, and
 * compare the scene, sound and music events with the scene now running. One test measures the
 * bar's layout instead, and the hunt cases call SceneFlow directly.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/MenuBar.h"

namespace {

struct PressCase {
  SceneKind from;
  const char* button;  // normal picture of the pressed button on that scene
  const char* next;    // scene started, "" for none
};

class MenuBarPressTest : public testing::TestWithParam<PressCase> {};

TEST_P(MenuBarPressTest, ReplacesTheSceneByANewOneOfThatKind) {
  // Past the tutorial: a step's popup would hold the bar off.
  SceneFixture game("en", {{"isSound", true}, {"tutorial_step", 99}});
  game.open(GetParam().from);
  const eng::Scene* before = eng::Director::shared().getRunningScene();
  ASSERT_EQ(game.script(std::string("press ") + GetParam().button + "\nwait 0.1\n"), "");
  const auto started = game.takeEvents("scene");
  const auto sounds = game.takeEvents("sound");
  // A button without a target must do nothing at all: no scene event, no click and the same scene
  // object.
  if (*GetParam().next == '\0') {
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(eng::Director::shared().getRunningScene(), before);
    return;
  }
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["name"], GetParam().next);
  // The name alone would not show a rebuild, as the center's own button starts another
  // CenterLayer; comparing the scene objects does.
  EXPECT_NE(eng::Director::shared().getRunningScene(), before);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["name"], "click2.mp3");
}

// The first number in a picture's name is the button's place in the bar. The second is 2 for the
// button of the scene being shown and 1 for the others, so the same button has to be pressed under
// a different name depending on the scene.
INSTANTIATE_TEST_SUITE_P(Presses, MenuBarPressTest,
                         testing::Values(PressCase{SceneKind::Farm, "menu_1_1.png", "CenterLayer"},
                                         PressCase{SceneKind::Farm, "menu_2_2.png",
                                                   ""},  // the farm's own button does nothing
                                         PressCase{SceneKind::Farm, "menu_3_1.png", "ZukanLayer"},
                                         PressCase{SceneKind::Farm, "menu_4_1.png", "OptionLayer"},
                                         PressCase{SceneKind::Center, "menu_1_2.png", "CenterLayer"},  // rebuilt
                                         PressCase{SceneKind::Center, "menu_2_1.png", "GameLayer"},
                                         PressCase{SceneKind::Zukan, "menu_3_2.png", "ZukanLayer"},
                                         PressCase{SceneKind::Option, "menu_1_1.png", "CenterLayer"}));

TEST(MenuBarTest, FourTaggedButtonsInARowAlongTheTopEdge) {
  SceneFixture game;
  game.open(SceneKind::Zukan);
  auto bar = eng::Director::shared().getRunningScene()->getChildByTag<eng::Menu>(MenuBar::kTag);
  ASSERT_TRUE(bar);
  const eng::Size screen = eng::Director::shared().getVisibleSize();
  // left keeps the first button's left edge, while right moves on to the right edge of the latest
  // button, which the next one has to touch.
  float left = 0, right = 0;
  const int tags[] = {MenuBar::kCenterTag, MenuBar::kFarmTag, MenuBar::kZukanTag, MenuBar::kOptionTag};
  for (int i = 0; i < 4; ++i) {
    auto item = bar->getChildByTag<eng::MenuItemImage>(tags[i]);
    ASSERT_TRUE(item) << tags[i];
    const eng::Rect box = item->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(box.maxY(), screen.height);
    if (i == 0) {
      left = box.minX();
    } else {
      EXPECT_FLOAT_EQ(box.minX(), right);  // no gap
    }
    right = box.maxX();
  }
  // Equal margins on both sides make these edges add up to the width: on a screen 320 wide, a bar
  // from 10 to 310 gives 320.
  EXPECT_FLOAT_EQ(left + right, screen.width);  // centred
  EXPECT_EQ(bar->getChildByTag<eng::MenuItemImage>(MenuBar::kZukanTag)->getNormalImage(), "menu_3_2.png");
}

// The center reads the sound flag with "on" as its default; the other scenes with "off".
TEST(MenuBarTest, SoundFlagDefaultsDifferInTheCenter) {
  // isSound is left out on purpose, so each scene falls back on its own default.
  SceneFixture game("en", {{"tutorial_step", 99}});
  game.open(SceneKind::Farm);
  ASSERT_EQ(game.script("press menu_1_1.png\nwait 0.1\n"), "");
  // This press was made on the farm, whose default is "off". The next one is made in the center,
  // on its own button, and clicks because the default there is "on".
  EXPECT_TRUE(game.takeEvents("sound").empty());
  ASSERT_EQ(game.script("press menu_1_2.png\nwait 0.1\n"), "");
  EXPECT_EQ(game.takeEvents("sound").size(), 1u);
}

TEST(MenuBarTest, LeavingTheFarmStopsItsMusic) {
  SceneFixture game("en", {{"isSound", true}, {"tutorial_step", 99}});
  game.open(SceneKind::Farm);
  // Started by the test itself, so there is music to stop whatever the farm is playing at that
  // moment.
  eng::Audio::shared().playBackgroundMusic("eating2.mp3", true);
  ASSERT_EQ(game.script("press menu_4_1.png\nwait 0.1\n"), "");
  EXPECT_EQ(game.takeEvents("music_stop").size(), 1u);
  EXPECT_FALSE(eng::Audio::shared().isBackgroundMusicPlaying());
}

struct HuntCase {
  int area;
  const char* scene;
  bool aboutView;
};

class HuntFlowTest : public testing::TestWithParam<HuntCase> {};

// The area is stored first and openStoredHunt then picks the scene from it. The scene is compared
// after a short wait.
TEST_P(HuntFlowTest, StoredGroundPicksTheHunt) {
  SceneFixture game("en", {{"area_key", GetParam().area}});
  game.open(SceneKind::Center);
  ASSERT_TRUE(SceneFlow::openStoredHunt());
  ASSERT_EQ(game.script("wait 0.1\n"), "");
  EXPECT_EQ(game.runningScene(), GetParam().scene);
  EXPECT_EQ(eng::SettingsStore::shared().getBool("isAboutView"), GetParam().aboutView);
}

// Areas 1 and 2 share one hunt scene, while 3 and 4 have their own. Only area 4 leaves isAboutView
// set.
INSTANTIATE_TEST_SUITE_P(Grounds, HuntFlowTest,
                         testing::Values(HuntCase{1, "PigHuntLayer", false}, HuntCase{2, "PigHuntLayer", false},
                                         HuntCase{3, "PigHuntLayer2", false}, HuntCase{4, "PigHuntLayer3", true}));

}  // namespace
