/*
 * Turns argv into LaunchOptions: defaults first, then the arguments from left to right, then one
 * check over the result. A table ties each option that takes a value to a string field, so a
 * repeated option simply overwrites the earlier value. Arguments it does not know are no error
 * here; they are collected in extra for the stage to judge.
 */
#include "stages/CommandLine.h"

#include <cstdlib>
#include <map>

#ifndef HOG_DEFAULT_ASSETS_DIR
// The fallback is relative to the working directory; a build can define its own folder.
#define HOG_DEFAULT_ASSETS_DIR "assets"
#endif

using eng::LaunchOptions;

namespace {

// Only the start of LANG counts: "ja_JP.UTF-8" gives ja, while "C" or an unset variable gives en.
std::string languageFromEnvironment() {
  const char* lang = std::getenv("LANG");
  return lang && std::string(lang).rfind("ja", 0) == 0 ? "ja" : "en";
}

// The options that take a value, and where it goes.
std::map<std::string, std::string LaunchOptions::*> valueOptions() {
  return {{"--data", &LaunchOptions::dataDir},
          {"--assets", &LaunchOptions::assetsDir},
          {"--server", &LaunchOptions::serverUrl},
          {"--lang", &LaunchOptions::language},
          {"--os-version", &LaunchOptions::osVersion},
          {"--clock", &LaunchOptions::clock},
          {"--script", &LaunchOptions::scriptFile},
          {"--events", &LaunchOptions::eventsFile},
          {"--screenshot", &LaunchOptions::screenshotFile},
          {"--answers", &LaunchOptions::answersFile},
          {"--crash-after-write", &LaunchOptions::crashAfterWrite}};
}

bool check(const LaunchOptions& o, std::string& error) {
  if (o.language != "ja" && o.language != "en") {
    error = "--lang must be ja or en, not '" + o.language + "'";
    return false;
  }
  if (!o.clock.empty() && !eng::parseLocalDateTime(o.clock)) {
    error = "--clock must read \"YYYY-MM-DD HH:MM:SS\", not '" + o.clock + "'";
    return false;
  }
  // atoi gives 0 for text that does not start with a number, so "abc" is refused along with 0 and
  // -1.
  if (!o.crashAfterWrite.empty() && std::atoi(o.crashAfterWrite.c_str()) <= 0) {
    error = "--crash-after-write must be a positive number, not '" + o.crashAfterWrite + "'";
    return false;
  }
  return true;
}

}  // namespace

std::optional<LaunchOptions> CommandLine::parse(int argc, const char* const* argv, std::string& error) {
  LaunchOptions o;
  o.assetsDir = HOG_DEFAULT_ASSETS_DIR;
  o.dataDir = ".";
  o.language = languageFromEnvironment();
  const auto values = valueOptions();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=', so "--data=a=b" gives the value "a=b".
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    if (arg == "--headless") {
      o.headless = true;
      continue;
    }
    const auto found = values.find(arg);
    if (found == values.end()) {
      // The untouched argument is kept, since arg has lost its "=value" part by now:
      // "--window-size=640x960" must reach the stage whole.
      o.extra.push_back(argv[i]);
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken as it is, even when it starts with "--".
      value = argv[++i];
    }
    o.*(found->second) = value;
  }
  if (!o.serverUrl.empty() && o.serverUrl.back() != '/') o.serverUrl.push_back('/');
  if (!check(o, error)) return std::nullopt;
  return o;
}

std::string CommandLine::usage() {
  return "usage: hogmire [--headless] [--data DIR] [--assets DIR] [--server URL] [--lang ja|en]\n"
         "               [--os-version TEXT] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--script FILE]\n"
         "               [--events FILE] [--screenshot FILE] [--answers FILE] [--crash-after-write N]\n";
}
