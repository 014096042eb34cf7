/*
 * Turns times into "YYYY-MM-DD HH:MM:SS" text and back, in local time or UTC, and measures ages
 * against eng::DeviceClock; the Gmt functions must be given UTC texts and the others local ones.
 */
#include <cstdio>

#include "engine/base/DateTimeText.h"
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
  // tm counts years from 1900 and months from 0.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return buffer;
}

namespace {

// UTC texts are read as UTC, so a difference of two of them is the difference of
// the wall-clock readings even on the night the local clock jumps.
std::time_t parseGmtDate(const std::string& gmtText) {
  const auto parts = eng::readDateTime(gmtText);
  if (!parts) return 0;
  std::tm calendar = eng::calendarTime(*parts);
  return timegm(&calendar);
}

}  // namespace

// An unreadable text gives 0, the epoch, so pastTimeCheck then reports a very great age.
std::time_t Util::parseLocalDate(const std::string& dateText) {
  const auto parts = eng::readDateTime(dateText);
  if (!parts) return 0;
  std::tm calendar = eng::calendarTime(*parts);
  return std::mktime(&calendar);
}

std::string Util::nowDateStr() { return formatDate(eng::DeviceClock::nowWhole(), false); }

std::string Util::nowGmtDateStr() { return formatDate(eng::DeviceClock::nowWhole(), true); }

std::string Util::beforeDateStr(int hours) {
  // Widened before the multiplication, so that the product is not computed in int.
  return formatDate(eng::DeviceClock::nowWhole() - static_cast<std::time_t>(hours) * 3600, false);
}

std::string Util::beforeGmtDateStr(double seconds) {
  const double when = static_cast<double>(eng::DeviceClock::nowWhole()) - seconds;
  return formatDate(static_cast<std::time_t>(when), true);
}

double Util::pastTimeCheck(const std::string& dateText) {
  return static_cast<double>(eng::DeviceClock::nowWhole()) - static_cast<double>(parseLocalDate(dateText));
}

// Seconds since the moment in the text, negative if it lies ahead.
double Util::pastGmtTimeCheck(const std::string& gmtText) {
  const std::time_t then = parseGmtDate(gmtText);
  const std::string now = nowGmtDateStr();
  eng::log("%s %s", gmtText.c_str(), now.c_str());
  return std::difftime(parseGmtDate(now), then);
}

// Seconds left of a span that began at the moment in the text: 100 seconds ago with a span of 300
// gives 200, and a negative result means the span is over.
double Util::pastGmtTimeAdjustCheck(const std::string& gmtText, double seconds) {
  const std::time_t then = parseGmtDate(gmtText);
  const std::time_t base = parseGmtDate(beforeGmtDateStr(seconds));
  return std::difftime(then, base);
}
