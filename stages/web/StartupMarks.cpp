#include "stages/web/StartupMarks.h"

#include <emscripten.h>

namespace web {

namespace {

// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_mark, (const char* name), { Module.hogMark(UTF8ToString(name)); });
// clang-format on

}  // namespace

void markStartup(const char* name) { hog_mark(name); }

}  // namespace web
