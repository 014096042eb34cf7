/*
 * Reads the window's own options from the arguments the general command line left over, and stops
 * at the first one it cannot accept.
 */
#include "stages/desktop/DesktopOptions.h"

#include <cstdio>

namespace desktop {

namespace {

// The %c catches trailing text: "640x960" fills two fields and passes, "640x960px" fills three and
// is refused. Each side must lie between 1 and 16384.
bool parseSize(const std::string& text, int& width, int& height) {
  char tail = 0;
  return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) == 2 && width > 0 && height > 0 &&
         width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<DesktopOptions> DesktopOptions::parse(const std::vector<std::string>& args, std::string& error) {
  DesktopOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--frame-stats") {
      options.frameStats = true;
    } else if (arg == "--window-size" || arg.rfind("--window-size=", 0) == 0) {
      std::string value;
      if (arg == "--window-size") {
        if (i + 1 >= args.size()) {
          error = "--window-size needs a size such as 640x960";
          return std::nullopt;
        }
        // Moving i on keeps the size from being read as an option in the next turn.
        value = args[++i];
      } else {
        value = arg.substr(arg.find('=') + 1);
      }
      if (!parseSize(value, options.windowWidth, options.windowHeight)) {
        error = "--window-size: '" + value + "' is not a size such as 640x960";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace desktop
