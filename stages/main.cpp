// The game binary: one program for both stages.
#include <cstdio>
#include <string>

#include "stages/CommandLine.h"
#include "stages/Stage.h"

// Returns 2 for a bad command line, else the result of the stage that ran. Without HOG_HAS_DESKTOP
// that is the headless one, even when it was not asked for.
int main(int argc, char** argv) {
  std::string error;
  const auto options = CommandLine::parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "hogmire: %s\n%s", error.c_str(), CommandLine::usage().c_str());
    return 2;
  }
#ifdef HOG_HAS_DESKTOP
  if (!options->headless) return runDesktopStage(*options);
#else
  if (!options->headless) std::fprintf(stderr, "hogmire: built without the desktop stage; running headless\n");
#endif
  return runHeadlessStage(*options);
}
