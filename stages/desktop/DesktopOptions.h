#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Options only the window has, from the launch options' unknown part:
// --window-size WxH (window size in points) and --frame-stats (print frame times at exit).
struct DesktopOptions {
  int windowWidth = 0;  // 0 = chosen from the design size and the screen
  int windowHeight = 0;
  bool frameStats = false;

  // Nothing, with the reason in `error`, on an option it does not know or a bad size.
  static std::optional<DesktopOptions> parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace desktop
