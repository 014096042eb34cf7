#include <cstdio>

#include "engine/base/DeviceClock.h"
#include "engine/base/Log.h"
#include "store/Util.h"

std::string Util::formatDate(std::time_t when, bool utc) {
  std::tm parts{};
  if (utc)
    gmtime_r(&when, &parts);
  else
    localtime_r(&when, &parts);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return buffer;
}

namespace {

// A text that is not a date-time reads as far as it goes; the rest stays 0.
std::tm readDateParts(const std::string& dateText) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::sscanf(dateText.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return parts;
}

// UTC texts are read as UTC, so a difference of two of them is the difference of
// the wall-clock readings even on the night the local clock jumps.
std::time_t parseGmtDate(const std::string& gmtText) {
  std::tm parts = readDateParts(gmtText);
  return timegm(&parts);
}

}  // namespace

std::time_t Util::parseLocalDate(const std::string& dateText) {
  std::tm parts = readDateParts(dateText);
  parts.tm_isdst = -1;  // let the zone rules decide
  return std::mktime(&parts);
}

std::string Util::nowDateStr() { return formatDate(eng::DeviceClock::nowWhole(), false); }

std::string Util::nowGmtDateStr() { return formatDate(eng::DeviceClock::nowWhole(), true); }

std::string Util::beforeDateStr(int hours) {
  return formatDate(eng::DeviceClock::nowWhole() - static_cast<std::time_t>(hours) * 3600, false);
}

std::string Util::beforeGmtDateStr(double seconds) {
  const double when = static_cast<double>(eng::DeviceClock::nowWhole()) - seconds;
  return formatDate(static_cast<std::time_t>(when), true);
}

double Util::pastTimeCheck(const std::string& dateText) {
  return static_cast<double>(eng::DeviceClock::nowWhole()) - static_cast<double>(parseLocalDate(dateText));
}

double Util::pastGmtTimeCheck(const std::string& gmtText) {
  const std::time_t then = parseGmtDate(gmtText);
  const std::string now = nowGmtDateStr();
  eng::log("%s %s", gmtText.c_str(), now.c_str());
  return std::difftime(parseGmtDate(now), then);
}

double Util::pastGmtTimeAdjustCheck(const std::string& gmtText, double seconds) {
  const std::time_t then = parseGmtDate(gmtText);
  const std::time_t base = parseGmtDate(beforeGmtDateStr(seconds));
  return std::difftime(then, base);
}
