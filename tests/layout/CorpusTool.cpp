// The layout corpus for people and other stages:
//   layout_corpus list                 every state's name, a line each
//   layout_corpus prepare NAME DIR     DIR/data filled for the state, with DIR/script.txt,
//                                      DIR/answers.json and DIR/options.txt beside it
//   layout_corpus check DUMP.json      the layout rules' findings on a scene dump, a line each
//                                      (exit 1 when there are any)
#include <cstdio>
#include <filesystem>
#include <string>

#include <fstream>

#include "Corpus.h"
#include "FramePixels.h"
#include "LayoutRules.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "list" && argc == 2) {
    for (const CorpusState& state : corpus()) std::printf("%s\n", state.name.c_str());
    return 0;
  }
  if (command == "prepare" && argc == 4) {
    const CorpusState* state = corpusState(argv[2]);
    if (!state) {
      std::fprintf(stderr, "layout_corpus: no state %s\n", argv[2]);
      return 2;
    }
    const std::filesystem::path dir = argv[3];
    std::error_code ec;
    std::filesystem::create_directories(dir / "data", ec);
    if (ec) {
      std::fprintf(stderr, "layout_corpus: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
    prepareState(*state, (dir / "data").string(), dir.string());
    return 0;
  }
  if (command == "check" && argc == 3) {
    std::ifstream in(argv[2]);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded()) {
      std::fprintf(stderr, "layout_corpus: %s is not a scene dump\n", argv[2]);
      return 2;
    }
    const SceneItems scene = SceneItems::fromDump(dump);
    FramePixels pixels(HOG_ASSETS_DIR, scene.folder, scene.contentScale);
    LayoutRules rules(scene, pixels);
    const auto findings = rules.check();
    for (const std::string& finding : findings) std::printf("%s\n", finding.c_str());
    return findings.empty() ? 0 : 1;
  }
  std::fprintf(stderr, "usage: %s list | prepare NAME DIR | check DUMP.json\n", argv[0]);
  return 2;
}
