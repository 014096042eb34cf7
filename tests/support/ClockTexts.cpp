/*
 * Converts between local date-time texts and seconds, so that tests can work out the times they
 * expect. Local texts are read in whatever zone the process has, so useTokyoTime() must run before
 * the others when Tokyo results are wanted.
 */
#include "ClockTexts.h"

#include <stdlib.h>
#include <time.h>

#include <ctime>

namespace {

std::string formatted(const std::tm& when) {
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &when);
  return text;
}

}  // namespace

void useTokyoTime() {
  // POSIX writes the offset as what must be added to reach UTC, so -9 means nine hours ahead of
  // it.
  setenv("TZ", "JST-9", 1);
  tzset();
}

std::string utcAfter(const std::string& localText, double seconds) {
  std::tm local{};
  strptime(localText.c_str(), "%Y-%m-%d %H:%M:%S", &local);
  // A negative value makes mktime work out itself whether summer time applies.
  local.tm_isdst = -1;
  const time_t when = mktime(&local) + static_cast<time_t>(seconds);
  std::tm utc{};
  gmtime_r(&when, &utc);
  return formatted(utc);
}

namespace {

time_t localSeconds(const std::string& localText) {
  std::tm local{};
  strptime(localText.c_str(), "%Y-%m-%d %H:%M:%S", &local);
  local.tm_isdst = -1;
  return mktime(&local);
}

}  // namespace

std::string localAfter(const std::string& localText, double seconds) {
  const time_t when = localSeconds(localText) + static_cast<time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  return formatted(local);
}

long long clockOffsetTo(const std::string& localText) {
  return static_cast<long long>(localSeconds(localText) - time(nullptr));
}

std::string realLocalNow() {
  const time_t now = time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return formatted(local);
}
