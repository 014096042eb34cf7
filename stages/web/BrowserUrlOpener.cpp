// Pages the game opens (the social page) go to a new tab, never replacing the game's.
#include <emscripten.h>

#include "platform/UrlOpener.h"

namespace {

// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(int, hog_open_tab, (const char* url), {
  const opened = window.open(UTF8ToString(url), "_blank", "noopener");
  return opened === null ? 0 : 1;
});
// clang-format on

class BrowserUrlOpener : public platform::UrlOpener {
 public:
  // With "noopener" the browser answers null even when the tab opened; a blocked pop-up is
  // not an error the game can do anything about.
  bool open(const std::string& url) override {
    hog_open_tab(url.c_str());
    return true;
  }
};

}  // namespace

namespace platform {
std::unique_ptr<UrlOpener> makeDeviceUrlOpener() { return std::make_unique<BrowserUrlOpener>(); }
}  // namespace platform
