/*
 * Plays whole runs of the game from a first start: a name is typed, registration is answered from
 * a canned reply, and the farm opens. One test then works the back key and reads the scene dumps
 * written along the way; the other puts the game in the background and checks which scenes were
 * started. HogmireRun supplies the exit code, the scene list and the dumps, each run with its own
 * data directory.
 */
#include <gtest/gtest.h>

#include "HogmireRun.h"
#include "shell/ExitConfirmPop.h"

namespace {

constexpr int kExitPopTag = ExitConfirmPop::kTag;

// A first start: the name is registered and the farm opens.
const std::string kFirstStart =
    "wait 0.5\n"
    "type Hanako\n"
    "press popup_button_ok.png\n"
    "wait 2\n";

// The reply to the registration call, with status 200 and two comma-separated fields, so that the
// run does not depend on a live server.
const nlohmann::json kRegistered = {{"pig/owners.php", {{"status", 200}, {"body", "42,tok"}}}};

// Then, once the farmer's welcome is closed (the key waits for it), the back key.
const std::string kScript = kFirstStart +
                            "press popup_button_ok.png\n"
                            "wait 0.1\n"
                            "back\n"
                            "back\n"
                            "wait 0.1\n"
                            "dump open.json\n"
                            "press popup_button_no.png\n"
                            "wait 0.1\n"
                            "dump closed.json\n"
                            "back\n"
                            "wait 0.1\n"
                            "dump again.json\n"
                            "press popup_button_yes.png\n"
                            "wait 1\n"
                            "dump after-yes.json\n";

// The exit question's popups among the scene's children, and the texts they show.
struct Popups {
  // Counted apart from the texts, because the texts of all popups found go into one list and would
  // not show how many popups there were.
  int count = 0;
  std::vector<std::string> texts;
};

void collectTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.contains("text")) texts.push_back(node["text"]);
  // Read without a default, so each node of the dump has to carry "children", even when it has
  // none.
  for (const auto& child : node["children"]) collectTexts(child, texts);
}

Popups exitPopups(const nlohmann::json& dump) {
  Popups found;
  // Only the top nodes are matched by tag; below a match, the whole subtree is searched for texts.
  for (const auto& node : dump["nodes"]) {
    if (node["tag"] != kExitPopTag) continue;
    ++found.count;
    collectTexts(node, found.texts);
  }
  return found;
}

struct LanguageCase {
  const char* language;
  const char* question;
};

class ExitRunTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(ExitRunTest, BackKeyTwiceOneQuestionNoClosesYesExitsZero) {
  TempDir data;
  HogmireRun run(data.str());
  run.with({"--lang", GetParam().language}).answers(kRegistered);
  // The script ends the program through "yes", so 0 is also the exit code of a confirmed exit.
  ASSERT_EQ(run.run(kScript), 0);
  // No scene is started after the farm: neither opening the question nor either answer changes the
  // scene.
  ASSERT_EQ(run.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));

  const Popups open = exitPopups(run.output("open.json"));
  EXPECT_EQ(open.count, 1);
  // Comparing the whole list, not just searching it, also shows that the question is the popup's
  // only text.
  EXPECT_EQ(open.texts, std::vector<std::string>{GetParam().question});
  EXPECT_EQ(exitPopups(run.output("closed.json")).count, 0);
  EXPECT_EQ(exitPopups(run.output("again.json")).count, 1);
  // "yes" ended the program before the last dump.
  EXPECT_TRUE(run.output("after-yes.json").is_null());
}

INSTANTIATE_TEST_SUITE_P(Languages, ExitRunTest,
                         testing::Values(LanguageCase{"en", "Do you finish a game?"},
                                         LanguageCase{"ja", "ゲームを終了します"}));

struct AwayCase {
  int away;
  std::vector<std::string> scenes;
};

class AwayFromFarmTest : public testing::TestWithParam<AwayCase> {};

// Registration stores login_time; the farm is left about two seconds after it.
TEST_P(AwayFromFarmTest, LongAbsenceRunsTheStartUpAgain) {
  TempDir data;
  HogmireRun run(data.str());
  // A given start time for the clock keeps the stored login_time and the absence independent of
  // when the test runs.
  run.with({"--clock", "2026-01-15 10:00:00"}).answers(kRegistered);
  const std::string script =
      kFirstStart + "background\naway " + std::to_string(GetParam().away) + "\nforeground\nwait 0.1\n";
  ASSERT_EQ(run.run(script), 0);
  EXPECT_EQ(run.scenes(), GetParam().scenes);
}

// The first value stays well below 1800 because the seconds before leaving count too: 1790 + 2 =
// 1792 keeps the farm, while 1800 + 2 is past the limit and adds a second IntroLayer.
INSTANTIATE_TEST_SUITE_P(Away, AwayFromFarmTest,
                         testing::Values(AwayCase{1790, {"IntroLayer", "GameLayer"}},
                                         AwayCase{1800, {"IntroLayer", "GameLayer", "IntroLayer"}}));

}  // namespace
