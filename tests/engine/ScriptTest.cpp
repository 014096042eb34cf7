/*
 * Covers the stage scripts from text to effect: parsing into commands, running them against a live
 * scene through a host, and running the built game as a separate process. Parsing and running both
 * report failure through an optional error that carries a line number, so an empty optional means
 * success. The in-process tests use a host with fixed frame steps, which makes tick counts exact.
 * The process tests judge the game by its exit code, its printed dump and its event log.
 */
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "EngineFixture.h"
#include "engine/action/IntervalActions.h"
#include "engine/stage/SceneDump.h"
#include "engine/stage/Script.h"
#include "engine/stage/ScriptRunner.h"

using namespace eng;

namespace {

// Lines count from 1, and the message need only occur somewhere in the full description.
struct BadLine {
  const char* script;
  int line;
  const char* message;
};

class ScriptParseErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseErrorTest, NamesTheLine) {
  std::optional<ScriptError> error;
  const auto commands = parseScript(GetParam().script, error);
  ASSERT_TRUE(error);
  // One bad line discards the whole script, including good lines before it, as in the case with
  // two valid waits ahead of a negative away. A script is never half run because of a typing error
  // further down.
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(error->line, GetParam().line);
  EXPECT_NE(error->describe().find(GetParam().message), std::string::npos) << error->describe();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseErrorTest,
    ::testing::Values(BadLine{"jump 1 2", 1, "unknown command 'jump'"},
                      BadLine{"# start\n\nwait", 3, "usage: wait SECONDS"},
                      BadLine{"wait 1\ntap 10 ten", 2, "'ten' is not a number"},
                      BadLine{"drag 1 2 3 4", 1, "usage: drag X1 Y1 X2 Y2 SECONDS"},
                      BadLine{"wait 1\nwait 2\naway -5", 3, "cannot be negative"},
                      BadLine{"quit now", 1, "usage: quit"}, BadLine{"press", 1, "usage: press IMAGE"},
                      BadLine{"drag-onto itemicon01 0.3", 1, "usage: drag-onto PREFIX TARGET SECONDS"},
                      BadLine{"drag-onto a b -1", 1, "cannot be negative"},
                      BadLine{"wait-over scope 10", 1, "usage: wait-over PREFIX TARGET SECONDS"},
                      BadLine{"purchase-success 2000pt t1 t2", 1, "usage: purchase-success ID [TRANSACTION]"}));

TEST(ScriptParseTest, ReadsEveryCommandAndKeepsTypedTextWhole) {
  std::optional<ScriptError> error;
  // Seven lines give six commands, as the comment yields none. Indentation before a command is
  // accepted, and typed text loses its outer spaces but keeps the inner ones.
  const auto commands = parseScript(
      "# comment\nwait 0.5\n  tap 160 240\ntype  ぶた の はなこ \npurchase-success 2000pt\ndump -\n"
      "purchase-success 2000pt store-7\n",
      error);
  ASSERT_FALSE(error) << error->describe();
  ASSERT_EQ(commands.size(), 6u);
  EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_EQ(commands[0].line, 2);
  EXPECT_EQ(commands[1].numbers, (std::vector<double>{160, 240}));
  EXPECT_EQ(commands[2].text, "ぶた の はなこ");
  EXPECT_EQ(commands[3].text, "2000pt");
  EXPECT_EQ(commands[4].text, "-");
  EXPECT_EQ(commands[3].transaction, "");
  EXPECT_EQ(commands[5].transaction, "store-7");
}

// Runs frames without a window, like the headless stage.
class CountingHost : public ScriptHost {
 public:
  void runFor(double seconds) override {
    // Rounding turns 0.1 seconds into 6 frames and keeps a product that falls just short of a
    // whole number from losing one.
    for (long i = 0; i < std::lround(seconds * 60); ++i) runFrame();
  }
  // The step is fixed and no real time is waited for, so script seconds map straight to frames.
  void runFrame() override { Director::shared().mainLoop(1.0f / 60); }
  void enterBackground() override { Director::shared().stopAnimation(); }
  void enterForeground() override { Director::shared().startAnimation(); }
  // Only adds up the seconds and runs no frames, so a test can tell a moved clock from time that
  // was played.
  void timeAway(double seconds) override { away += seconds; }
  double away = 0;
};

class ScriptRunTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    writeSheet(dir.path().string(), "ui.plist", "ui.png", {"yes.png", "no.png"}, 40);
    FileUtils::shared().setAssetRoot(dir.path().string());
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("ui.plist"));
  }
  // Returns the run's error, if there was one, so expecting false means the script succeeded. A
  // parse error is reported as a test failure here instead of being returned. The runner is new
  // each time, but the host and scene carry over between calls.
  std::optional<ScriptError> run(const std::string& text) {
    std::optional<ScriptError> error;
    const auto commands = parseScript(text, error);
    EXPECT_FALSE(error);
    ScriptRunner runner(host);
    return runner.run(commands);
  }
  TempDir dir;
  CountingHost host;
};

TEST_F(ScriptRunTest, PressTapsTheVisibleEnabledButtonAndFailsWithoutOne) {
  int yes = 0, no = 0;
  auto yesItem = MenuItemImage::create("yes.png", "", [&](MenuItemImage*) { ++yes; });
  auto noItem = MenuItemImage::create("no.png", "", [&](MenuItemImage*) { ++no; });
  auto menu = Menu::create({yesItem, noItem});
  menu->alignItemsHorizontallyWithPadding(10);
  menu->setPosition(160, 200);
  scene->addChild(menu);
  EXPECT_FALSE(run("press yes.png\npress no.png\npress yes.png"));
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(no, 1);
  noItem->setEnabled(false);
  // The failure stops the script on its second line. The wait before it shows that the reported
  // line is that of the command and not always the first.
  const auto failed = run("wait 0.1\npress no.png\nquit");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->line, 2);
  EXPECT_NE(failed->message.find("no.png"), std::string::npos);
  noItem->setEnabled(true);
  // Hiding the menu leaves the item's own flag alone, so press has to consider the visibility of
  // its parents too.
  menu->setVisible(false);
  EXPECT_TRUE(run("press yes.png"));
}

// A pointer moving over a picture: the wait ends on the first frame the picture is the
// topmost thing under the pointer's centre, and fails when that never comes.
TEST_F(ScriptRunTest, WaitOverEndsWhenThePointerIsOverThePicture) {
  auto target = Sprite::create("no.png");
  target->setPosition(200, 100);
  scene->addChild(target, 0);
  auto pointer = Sprite::create("yes.png");
  pointer->setPosition(20, 100);
  // Drawn above the target, so the pointer's own picture must not count as the thing covering it,
  // or the wait could never end.
  scene->addChild(pointer, 1);
  // The pointer stands still at x 20 while the target spans 180 to 220, so this wait has to run
  // out.
  const auto missed = run("wait-over yes no 0.2");
  ASSERT_TRUE(missed);
  EXPECT_NE(missed->message.find("was not over"), std::string::npos) << missed->message;
  pointer->runAction(MoveTo::create(2, {200, 100}));
  EXPECT_FALSE(run("wait-over yes no 3"));
  // Within the target's 40 points, but no further than its edge.
  EXPECT_NEAR(pointer->getPositionX(), 180, 3);
}

TEST_F(ScriptRunTest, QuitAndTheApplicationEndingStopTheScript) {
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, 0, "t");
  // The first wait is 6 frames, and the 10 seconds after quit would add 600 more. Quitting is a
  // normal end, so no error comes back.
  EXPECT_FALSE(run("wait 0.1\nquit\nwait 10"));
  EXPECT_EQ(ticks, 6);
  Director::shared().end();
  EXPECT_FALSE(run("wait 10"));
  EXPECT_EQ(ticks, 6);
}

TEST_F(ScriptRunTest, BackgroundStopsFramesAndAwayMovesTheClockOnly) {
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, 0, "t");
  // The second spent in the background still asks the host for 60 frames, but none of them ticks
  // the scene. Only the half second after returning counts, which gives 30.
  EXPECT_FALSE(run("background\naway 3600\nwait 1\nforeground\nwait 0.5"));
  EXPECT_EQ(ticks, 30);
  EXPECT_DOUBLE_EQ(host.away, 3600);
}

TEST_F(ScriptRunTest, DumpShowsTheTreeInDesignCoordinates) {
  auto panel = Node::create();
  panel->setPosition(50, 60);
  scene->addChild(panel, 3, 10);
  auto pig = Sprite::createWithSpriteFrameName("yes.png");
  pig->setPosition(20, 30);
  pig->setOpacity(128);
  panel->addChild(pig, 2, 101);
  auto label = Label::create("3000pt", "Helvetica", 16);
  label->setVisible(false);
  panel->addChild(label, 1, 102);
  const std::string file = dir.file("dump.json");
  // A fatal check, because the next line dereferences the file's content and needs the dump to
  // have been written.
  ASSERT_FALSE(run("dump " + file));
  const auto dump = nlohmann::json::parse(*FileUtils::readWholeFile(file));
  EXPECT_EQ(dump["scene"], "Scene");
  EXPECT_EQ(dump["design_size"]["height"], 480);
  const auto& node = dump["nodes"][0];
  EXPECT_EQ(node["tag"], 10);
  EXPECT_EQ(node["z"], 3);
  const auto& first = node["children"][0];  // drawing order: z 1 before z 2
  EXPECT_EQ(first["kind"], "label");
  EXPECT_EQ(first["text"], "3000pt");
  EXPECT_EQ(first["visible"], false);
  const auto& sprite = node["children"][1];
  EXPECT_EQ(sprite["frame"], "yes.png");
  // Positions are dumped for the whole scene and not relative to the parent: 50 + 20 = 70 and 60 +
  // 30 = 90. The box starts half a width to the left, at 70 - 20 = 50.
  EXPECT_EQ(sprite["x"], 70);
  EXPECT_EQ(sprite["y"], 90);
  EXPECT_EQ(sprite["box"]["x"], 50);
  EXPECT_EQ(sprite["box"]["width"], 40);
  EXPECT_EQ(sprite["opacity"], 128);
  EXPECT_FALSE(run("settings " + dir.file("settings.json")));
  EXPECT_TRUE(nlohmann::json::parse(*FileUtils::readWholeFile(dir.file("settings.json"))).is_object());
}

// A newspaper answer can leave bytes that are not UTF-8 in a stored text or a label;
// every dump and the event log write them as U+FFFD instead of stopping the run.
TEST_F(ScriptRunTest, TextsThatAreNotUtf8AreDumpedWithReplacementCharacters) {
  // The byte FF is never valid in UTF-8, and C3 opens a two-byte character that the space cannot
  // complete. Each becomes one replacement character and the text around them is kept. The space
  // also ends the hex escape, which would swallow a hex digit placed right after it.
  const std::string broken = "Pig\xFF\xC3 News";
  const std::string shown = "Pig\uFFFD\uFFFD News";
  SettingsStore::shared().setString("p_rankStr", broken);
  scene->addChild(Label::create(broken, "Helvetica", 16), 1, 7);
  ASSERT_FALSE(run("settings " + dir.file("settings.json")));
  EXPECT_EQ(nlohmann::json::parse(*FileUtils::readWholeFile(dir.file("settings.json")))["p_rankStr"], shown);
  ASSERT_FALSE(run("dump " + dir.file("dump.json")));
  EXPECT_EQ(nlohmann::json::parse(*FileUtils::readWholeFile(dir.file("dump.json")))["nodes"][0]["text"], shown);
  EXPECT_EQ(dumpSettings()["p_rankStr"], shown);

  // Empties the log of what earlier steps recorded, so the count below covers this one event.
  EventLog::shared().takeRecent();
  // The broken text appears at the top level and inside a list, so cleaning only the outer values
  // would be noticed.
  EventLog::shared().record("label", {{"text", broken}, {"list", {broken, 1}}});
  const auto events = EventLog::shared().takeRecent();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["text"], shown);
  EXPECT_EQ(events[0]["list"][0], shown);
}

// The game binary built with the demo application, on the demo script.
struct RunResult {
  // Stays at -1 when the process could not be started, and is set to -1 again when it did not exit
  // normally. No expected code can match by accident.
  int exitCode = -1;
  std::string out;
};

// Standard output only, or with the errors mixed in.
RunResult runGame(const std::string& arguments, bool withErrors = false) {
  RunResult result;
  // The line goes through the shell, so any argument with a space in it, such as the clock, must
  // come already quoted. Errors are dropped by default so that the output can be parsed as JSON.
  const std::string command = std::string(HOG_GAME_BINARY) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  // The output has been read to its end by now, so the game cannot be stuck on a full pipe while
  // this waits. The result is a wait status and has to be unpacked before it is an exit code.
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Searches depth first, a node before its children, and returns null when nothing matches. The
// pointer refers into the given JSON, which must outlive it. Each node needs a children entry,
// since reading a missing key from constant JSON is undefined.
const nlohmann::json* findNode(const nlohmann::json& nodes, const std::function<bool(const nlohmann::json&)>& match) {
  for (const auto& node : nodes) {
    if (match(node)) return &node;
    if (const auto* found = findNode(node["children"], match)) return found;
  }
  return nullptr;
}

TEST(GameBinaryTest, RunsTheDemoScriptHeadlessAndDumpsTheScene) {
  TempDir data;
  const std::string events = data.file("events.jsonl");
  const RunResult run =
      runGame("--headless --assets " HOG_DEMO_DIR "/assets --data " + data.path().string() + " --events " + events +
              " --clock '2026-04-01 08:00:00' --lang en --script " HOG_DEMO_DIR "/demo.txt");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // Parsing without exceptions turns bad output into a value that is not an object, so the next
  // check fails and prints what the game wrote.
  const auto dump = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_TRUE(dump.is_object()) << run.out;
  EXPECT_EQ(dump["scene"], "DemoScene");
  const auto& nodes = dump["nodes"];
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  // Nodes without a frame fall back to an empty text and do not match.
  const auto* pig = findNode(nodes, [](const auto& n) { return n.value("frame", "").rfind("demo_pig_", 0) == 0; });
  ASSERT_NE(pig, nullptr);
  EXPECT_EQ((*pig)["box"]["width"], 32);
  EXPECT_NE(findNode(nodes, [](const auto& n) { return n.value("text", "") == "Taps: 2"; }), nullptr);
  EXPECT_NE(findNode(nodes, [](const auto& n) { return n.value("text", "") == "2026-04-01 08:00:01"; }), nullptr);
  // The kind is tested first, so the text is read only on text boxes and not on nodes that may
  // lack one.
  EXPECT_NE(findNode(nodes, [](const auto& n) { return n["kind"] == "textbox" && n["text"] == "Hanako"; }), nullptr);
  const std::string log = *FileUtils::readWholeFile(events);
  // Compared as raw text, so the order of the fields and the lack of spaces are part of what is
  // checked.
  EXPECT_NE(log.find("{\"t\":1.0,\"type\":\"sound\",\"name\":\"click.mp3\"}"), std::string::npos) << log;
  EXPECT_NE(log.find("\"type\":\"scene\",\"name\":\"DemoScene\""), std::string::npos);
}

// Separates two kinds of failure: a script that cannot be parsed or a bad option exits with 2,
// while a valid script that fails as it runs exits with 1. Errors are mixed into the output so
// that the messages can be found there.
TEST(GameBinaryTest, AFailingScriptExitsNonZeroWithItsLine) {
  TempDir data;
  writeText(data.file("bad.txt"), "wait 1\nfly away\n");
  writeText(data.file("nothing.txt"), "wait 0.1\n\npress popup_button_yes.png\n");
  const std::string common =
      "--headless --assets " HOG_DEMO_DIR "/assets --data " + data.path().string() + " --script ";
  const RunResult bad = runGame(common + data.file("bad.txt"), true);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.out.find("line 2: unknown command 'fly'"), std::string::npos) << bad.out;
  const RunResult nothing = runGame(common + data.file("nothing.txt"), true);
  EXPECT_EQ(nothing.exitCode, 1);
  EXPECT_NE(nothing.out.find("line 3: nothing to press"), std::string::npos) << nothing.out;
  const RunResult badOption = runGame("--headless --lang fr --script " + data.file("bad.txt"), true);
  EXPECT_EQ(badOption.exitCode, 2);
  EXPECT_NE(badOption.out.find("--lang must be ja or en"), std::string::npos) << badOption.out;
}

}  // namespace
