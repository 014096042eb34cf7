#include "engine/app/LaunchOptions.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

#ifndef HOG_DEFAULT_ASSETS_DIR
#define HOG_DEFAULT_ASSETS_DIR "assets"
#endif

namespace eng {
namespace {

LaunchOptions& currentOptions() {
  static LaunchOptions options;
  return options;
}

std::string languageFromEnvironment() {
  const char* lang = std::getenv("LANG");
  return lang && std::string(lang).rfind("ja", 0) == 0 ? "ja" : "en";
}

// The options that take a value, and where it goes.
std::map<std::string, std::string LaunchOptions::*> valueOptions() {
  return {{"--data", &LaunchOptions::dataDir},         {"--assets", &LaunchOptions::assetsDir},
          {"--server", &LaunchOptions::serverUrl},     {"--lang", &LaunchOptions::language},
          {"--os-version", &LaunchOptions::osVersion}, {"--clock", &LaunchOptions::clock},
          {"--script", &LaunchOptions::scriptFile},    {"--events", &LaunchOptions::eventsFile},
          {"--screenshot", &LaunchOptions::screenshotFile}, {"--answers", &LaunchOptions::answersFile},
          {"--crash-after-write", &LaunchOptions::crashAfterWrite}};
}

bool check(const LaunchOptions& o, std::string& error) {
  if (o.language != "ja" && o.language != "en") {
    error = "--lang must be ja or en, not '" + o.language + "'";
    return false;
  }
  if (!o.clock.empty() && !parseLocalDateTime(o.clock)) {
    error = "--clock must read \"YYYY-MM-DD HH:MM:SS\", not '" + o.clock + "'";
    return false;
  }
  if (!o.crashAfterWrite.empty() && std::atoi(o.crashAfterWrite.c_str()) <= 0) {
    error = "--crash-after-write must be a positive number, not '" + o.crashAfterWrite + "'";
    return false;
  }
  return true;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::parse(int argc, const char* const* argv, std::string& error) {
  LaunchOptions o;
  o.assetsDir = HOG_DEFAULT_ASSETS_DIR;
  o.dataDir = ".";
  o.language = languageFromEnvironment();
  const auto values = valueOptions();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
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
      o.extra.push_back(argv[i]);
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      value = argv[++i];
    }
    o.*(found->second) = value;
  }
  if (!o.serverUrl.empty() && o.serverUrl.back() != '/') o.serverUrl.push_back('/');
  if (!check(o, error)) return std::nullopt;
  return o;
}

std::string LaunchOptions::usage() {
  return "usage: hogmire [--headless] [--data DIR] [--assets DIR] [--server URL] [--lang ja|en]\n"
         "               [--os-version TEXT] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--script FILE]\n"
         "               [--events FILE] [--screenshot FILE] [--answers FILE] [--crash-after-write N]\n";
}

const LaunchOptions& LaunchOptions::current() { return currentOptions(); }
void LaunchOptions::setCurrent(const LaunchOptions& options) { currentOptions() = options; }

std::optional<double> parseLocalDateTime(const std::string& text) {
  int year, month, day, hour, minute, second;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) !=
      6) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  const std::tm asked = tm;
  const std::time_t t = std::mktime(&tm);
  // mktime rolls "02-30" over to March; such a date was never valid.
  if (t == static_cast<std::time_t>(-1) || tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon ||
      tm.tm_year != asked.tm_year || hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  return static_cast<double>(t);
}

}  // namespace eng
