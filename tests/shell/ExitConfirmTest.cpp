/*
 * Drives the back key and the exit question inside a running scene. SceneFixture opens a scene
 * with given settings, short scripts press keys and buttons, and the tests then look at the tagged
 * popups, the scene's modals, the sound events and the director. They cover the main scenes, a
 * question raised over an error popup, scenes where the key does nothing, and play with the sound
 * off.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/stage/SceneDump.h"
#include "server/ErrPop.h"
#include "shell/ExitConfirmPop.h"
#include "store/Util.h"

namespace {

// Every label text in a dumped tree.
void collectTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.contains("text")) texts.push_back(node["text"]);
  // The default array lets a node without children end the recursion.
  for (const auto& child : node.value("children", nlohmann::json::array())) collectTexts(child, texts);
}

std::vector<std::string> textsOnScreen() {
  std::vector<std::string> texts;
  const auto dump = nlohmann::json::parse(eng::dumpRunningScene().dump());
  for (const auto& node : dump["nodes"]) collectTexts(node, texts);
  return texts;
}

struct ExitCase {
  SceneKind scene;
  const char* language;
  const char* question;
};

class ExitConfirmTest : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitConfirmTest, BackKeyOpensOneQuestionNoClosesItYesEnds) {
  // Logged in today, as a registered player is, and past the tutorial, so no login bonus
  // or tutorial step holds the key back.
  SceneFixture game(GetParam().language,
                    {{"isSound", true}, {"login_time", Util::nowDateStr()}, {"tutorial_step", 99}});
  game.open(GetParam().scene);
  eng::Scene* scene = eng::Director::shared().getRunningScene();

  // Two presses come without a wait between them and a third once the question has had time to
  // appear. None of the repeats may add a second popup.
  ASSERT_EQ(game.script("back\nback\nwait 0.1\nback\n"), "");
  EXPECT_EQ(game.countTagged(ExitConfirmPop::kTag), 1);
  const auto texts = textsOnScreen();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), GetParam().question), 1);
  // The scene itself is deaf to touches while the question is open, so that a tap cannot reach the
  // game behind it; "no" must undo this.
  EXPECT_FALSE(scene->hearsTouches());

  ASSERT_EQ(game.script("press popup_button_no.png\nwait 0.1\n"), "");
  EXPECT_EQ(game.countTagged(ExitConfirmPop::kTag), 0);
  EXPECT_TRUE(scene->hearsTouches());
  // A single event for the whole script so far also means that the back key and the opening popup
  // made no sound.
  EXPECT_EQ(game.takeEvents("sound").size(), 1u);  // "click2.mp3" for "no"

  // Opening the question again shows that "no" left nothing behind that would block the next
  // press. The director is checked before "yes", so its end can only come from that button.
  ASSERT_EQ(game.script("back\nwait 0.1\n"), "");
  EXPECT_EQ(game.countTagged(ExitConfirmPop::kTag), 1);
  EXPECT_FALSE(eng::Director::shared().hasEnded());
  ASSERT_EQ(game.script("press popup_button_yes.png\nwait 1\n"), "");
  EXPECT_TRUE(eng::Director::shared().hasEnded());
  // "yes" ends the director without moving to another scene first.
  EXPECT_EQ(game.runningScene(), scene->className());
}

INSTANTIATE_TEST_SUITE_P(MainScenes, ExitConfirmTest,
                         testing::Values(ExitCase{SceneKind::Farm, "en", "Do you finish a game?"},
                                         ExitCase{SceneKind::Farm, "ja", "ゲームを終了します"},
                                         ExitCase{SceneKind::Center, "en", "Do you finish a game?"},
                                         ExitCase{SceneKind::Zukan, "ja", "ゲームを終了します"},
                                         ExitCase{SceneKind::Option, "en", "Do you finish a game?"}));

// Under an error popup the back key still asks; the question is drawn over the error and
// answers first, and "no" hands the scene back to the error, whose OK still works.
class ExitOverErrorTest : public testing::TestWithParam<SceneKind> {};

// Place of the first direct child with this tag, or -1 if there is none. Children later in the
// list are drawn over earlier ones, so a greater place means nearer to the player.
int drawingPlace(const eng::Scene& scene, int tag) {
  const auto& children = scene.getChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->getTag() == tag) return static_cast<int>(i);
  }
  return -1;
}

TEST_P(ExitOverErrorTest, TheQuestionComesUpOnTopOfAnErrorAndAnswersFirst) {
  SceneFixture game("en", {{"login_time", Util::nowDateStr()}, {"tutorial_step", 99}});
  game.open(GetParam());
  eng::Scene* scene = eng::Director::shared().getRunningScene();
  int oks = 0;
  // The callback closes the error itself; this is what leaves the modals empty at the end. The
  // counter shows that OK was answered once, and not already by the "no" of the question above it.
  ASSERT_TRUE(ErrPop::show(*scene, ErrPopText{"Title", "Message"}, [&oks, scene] {
    ++oks;
    ErrPop::close(*scene);
  }));

  ASSERT_EQ(game.script("back\nwait 0.1\n"), "");
  ASSERT_EQ(game.countTagged(ExitConfirmPop::kTag), 1);
  // Both orders have to agree: the top modal is the one that gets the answer, and the drawing
  // place decides what the player sees. If they differed, a press would go to a popup hidden
  // behind another.
  EXPECT_EQ(scene->modals().topKind(), ExitConfirmPop::kKind);
  EXPECT_GT(drawingPlace(*scene, ExitConfirmPop::kTag), drawingPlace(*scene, ErrPop::kTag));

  ASSERT_EQ(game.script("press popup_button_no.png\nwait 0.1\n"), "");
  EXPECT_EQ(game.countTagged(ExitConfirmPop::kTag), 0);
  // The error was only covered, not closed, so it becomes the top modal again.
  EXPECT_EQ(scene->modals().topKind(), ErrPop::kKind);
  ASSERT_EQ(game.script("press popup_button_ok.png\nwait 0.1\n"), "");
  EXPECT_EQ(oks, 1);
  EXPECT_TRUE(scene->modals().empty());
  EXPECT_FALSE(eng::Director::shared().hasEnded());
}

INSTANTIATE_TEST_SUITE_P(MainScenes, ExitOverErrorTest,
                         testing::Values(SceneKind::Farm, SceneKind::Center, SceneKind::Zukan, SceneKind::Option));

class BackKeyIgnoredTest : public testing::TestWithParam<SceneKind> {};

TEST_P(BackKeyIgnoredTest, NoQuestionOutsideTheMainScenes) {
  SceneFixture game("en", {{"area_key", GetParam() == SceneKind::Hunt2 ? 3 : 1}});
  game.open(GetParam());
  ASSERT_EQ(game.script("back\nback\nwait 0.1\n"), "");
  EXPECT_EQ(game.countTagged(ExitConfirmPop::kTag), 0);
  // The key must not leave the scene either, so the running class is still the one that was
  // opened.
  EXPECT_EQ(game.runningScene(), SceneFlow::className(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(OtherScenes, BackKeyIgnoredTest,
                         testing::Values(SceneKind::Intro, SceneKind::Shipment, SceneKind::Hunt, SceneKind::Hunt2,
                                         SceneKind::Hunt3));

TEST(ExitConfirmSoundTest, SilentWhenSoundIsOff) {
  // The login and tutorial settings are still needed here: without the question on screen there
  // would be no button to press, and the silence would prove nothing.
  SceneFixture game("en", {{"isSound", false}, {"login_time", Util::nowDateStr()}, {"tutorial_step", 99}});
  game.open(SceneKind::Farm);
  ASSERT_EQ(game.script("back\npress popup_button_no.png\nwait 0.1\n"), "");
  EXPECT_TRUE(game.takeEvents("sound").empty());
}

}  // namespace
