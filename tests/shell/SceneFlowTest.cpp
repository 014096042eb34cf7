#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "StandInScenes.h"
#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/SceneFlow.h"

namespace {

// The game launched as a device starts it: its application object hands the engine's
// application the game's own scenes, and a scene's press asks that flow for the next one.
TEST(SceneFlowTest, TheApplicationOwnsTheFlowAndATestPutsItsOwnInItsPlace) {
  SceneFixture game("en", {{"tutorial_step", 99}});
  game.open(SceneKind::Center);
  EXPECT_EQ(game.runningScene(), "CenterLayer");

  std::vector<SceneKind> asked;
  eng::Application::shared().setSceneMaker(SceneFlow::maker([&asked](SceneKind kind) -> std::shared_ptr<eng::Scene> {
    asked.push_back(kind);
    return kind == SceneKind::Farm ? standInScene(kind) : nullptr;
  }));
  ASSERT_EQ(game.script("press menu_2_1.png\nwait 0.1\n"), "");
  EXPECT_EQ(game.runningScene(), "GameLayer stand-in");

  // A kind the flow cannot build leaves the running scene where it is.
  EXPECT_FALSE(SceneFlow::replaceWith(SceneKind::Zukan));
  ASSERT_EQ(game.script("wait 0.1\n"), "");
  EXPECT_EQ(game.runningScene(), "GameLayer stand-in");
  EXPECT_EQ(asked, (std::vector<SceneKind>{SceneKind::Farm, SceneKind::Zukan}));

  // Without a flow nothing is built, and nothing breaks.
  eng::Application::shared().setSceneMaker({});
  EXPECT_EQ(SceneFlow::make(SceneKind::Farm), nullptr);
}

TEST(SceneFlowTest, EveryKindIsFoundAgainByItsClassName) {
  for (const SceneKind kind :
       {SceneKind::Intro, SceneKind::Farm, SceneKind::Shipment, SceneKind::Center, SceneKind::Zukan, SceneKind::Option,
        SceneKind::Hunt, SceneKind::Hunt2, SceneKind::Hunt3}) {
    EXPECT_EQ(SceneFlow::kindOf(SceneFlow::className(kind)), kind) << SceneFlow::className(kind);
  }
  EXPECT_EQ(SceneFlow::kindOf("GameLayer stand-in"), std::nullopt);
}

}  // namespace
