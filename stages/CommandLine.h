#pragma once

#include <optional>
#include <string>

#include "engine/app/LaunchOptions.h"

// The game binary's command line: what the stages launch the engine with.
class CommandLine {
 public:
  // Parses argv. On a bad command line, nothing and the reason in `error`.
  static std::optional<eng::LaunchOptions> parse(int argc, const char* const* argv, std::string& error);
  static std::string usage();
};
