// Every screen of the corpus, in both languages, played on the headless stage and checked
// from its dump and the pictures it shows: what a player reads is on the screen, inside
// its frame, not under another picture or another text, and the tutorial points the
// right way.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Corpus.h"
#include "FramePixels.h"
#include "LayoutRules.h"
#include "StageRun.h"
#include "TempDir.h"

namespace {

FramePixels& picturesFor(const std::string& folder, float scale) {
  static std::map<std::string, std::unique_ptr<FramePixels>> byFolder;
  auto& slot = byFolder[folder];
  if (!slot) slot = std::make_unique<FramePixels>(HOG_ASSETS_DIR, folder, scale);
  return *slot;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LayoutCheck : public testing::TestWithParam<CorpusState> {};

TEST_P(LayoutCheck, EveryLabelReadsClearly) {
  const CorpusState& state = GetParam();
  TempDir data, work;
  prepareState(state, data.str(), work.str());
  StageRun run(data.str(), state.language, kCorpusClock);
  run.answers(nlohmann::json::parse(readFile(work.str() + "/answers.json")));
  ASSERT_EQ(run.run(state.script + "dump layout.json\n"), 0) << state.name << ": the script did not reach its screen";
  const nlohmann::json dump = run.dump("layout.json");
  ASSERT_FALSE(dump.is_null()) << state.name << ": no dump";
  const SceneItems scene = SceneItems::fromDump(dump);
  LayoutRules rules(scene, picturesFor(scene.folder, scene.contentScale));
  std::string report;
  for (const std::string& finding : rules.check()) report += "\n  " + state.name + " (" + scene.scene + "): " + finding;
  EXPECT_TRUE(report.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(Corpus, LayoutCheck, testing::ValuesIn(corpus()),
                         [](const testing::TestParamInfo<CorpusState>& info) { return info.param.name; });

}  // namespace
