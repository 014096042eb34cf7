// The web stage's program: the page hands over the options (stages/web/shell/page.js) and
// the browser calls one frame per animation frame from then on.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/app/LaunchOptions.h"
#include "engine/stage/SceneDump.h"
#include "stages/CommandLine.h"
#include "stages/web/StartupMarks.h"
#include "stages/web/WebStage.h"

namespace {

void runFrame(void* stage) { static_cast<web::WebStage*>(stage)->frame(); }

// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_started, (web::WebStage * stage, const char* error), {
  Module.hogStarted(stage, error ? UTF8ToString(error) : null);
});
// clang-format on

web::WebStage* stageOf(void* stage) { return static_cast<web::WebStage*>(stage); }

// Strings handed to the page live until the next call of the same kind.
const char* handOver(std::string& slot, std::string text) {
  slot = std::move(text);
  return slot.c_str();
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void hog_touch(void* s, int phase, float x, float y) { stageOf(s)->touch(phase, x, y); }
EMSCRIPTEN_KEEPALIVE void hog_back(void* s) { stageOf(s)->backKey(); }
EMSCRIPTEN_KEEPALIVE void hog_enter(void* s) { stageOf(s)->enterKey(); }
EMSCRIPTEN_KEEPALIVE void hog_tilt_keys(void* s, int keys) { stageOf(s)->tiltKeys(keys); }
EMSCRIPTEN_KEEPALIVE void hog_orientation(void* s, double beta, double gamma) { stageOf(s)->orientation(beta, gamma); }
EMSCRIPTEN_KEEPALIVE void hog_visibility(void* s, int visible) { stageOf(s)->visibility(visible != 0); }
EMSCRIPTEN_KEEPALIVE void hog_repaint(void* s) { stageOf(s)->repaint(); }
EMSCRIPTEN_KEEPALIVE void hog_text_typed(void* s, const char* text) { stageOf(s)->textEntry().typed(text); }
EMSCRIPTEN_KEEPALIVE void hog_text_done(void* s, int submit) {
  if (submit)
    stageOf(s)->textEntry().submit();
  else
    stageOf(s)->textEntry().cancel();
}
EMSCRIPTEN_KEEPALIVE const char* hog_status(void* s) {
  static std::string slot;
  return handOver(slot, stageOf(s)->status());
}
EMSCRIPTEN_KEEPALIVE const char* hog_dump(void*) {
  static std::string slot;
  return handOver(slot, eng::dumpRunningScene().dump());
}
}

int main(int argc, char** argv) {
  web::markStartup("main");
  std::string error;
  const auto options = CommandLine::parse(argc, argv, error);
  // The page lives as long as the game: the stage is never destroyed.
  auto* stage = new web::WebStage();
  if (options && stage->start(*options, error))
    error.clear();
  else if (error.empty())
    error = "the game could not start";
  if (!error.empty()) std::fprintf(stderr, "hogmire: %s\n", error.c_str());
  hog_started(stage, error.empty() ? nullptr : error.c_str());
  if (error.empty()) emscripten_set_main_loop_arg(runFrame, stage, 0, false);
  return 0;
}
