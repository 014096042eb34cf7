#include "engine/app/LaunchOptions.h"

#include <cstdio>
#include <ctime>

namespace eng {
namespace {

LaunchOptions& currentOptions() {
  static LaunchOptions options;
  return options;
}

}  // namespace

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
