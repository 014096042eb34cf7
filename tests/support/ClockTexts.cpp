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
  setenv("TZ", "JST-9", 1);
  tzset();
}

std::string utcAfter(const std::string& localText, double seconds) {
  std::tm local{};
  strptime(localText.c_str(), "%Y-%m-%d %H:%M:%S", &local);
  local.tm_isdst = -1;
  const time_t when = mktime(&local) + static_cast<time_t>(seconds);
  std::tm utc{};
  gmtime_r(&when, &utc);
  return formatted(utc);
}

std::string realLocalNow() {
  const time_t now = time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return formatted(local);
}
