/*
 * Keeps one process-wide set of launch options and turns a local date and time text into a time_t
 * value held in a double.
 */
#include "engine/app/LaunchOptions.h"

#include "engine/base/DateTimeText.h"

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
// Assigns into the same object, so references obtained earlier from current() see the new values.
void LaunchOptions::setCurrent(const LaunchOptions& options) { currentOptions() = options; }

std::optional<double> parseLocalDateTime(const std::string& text) {
  const auto parts = readDateTime(text);
  if (!parts) return std::nullopt;
  // Not const, because mktime reads it as local time and writes the normalised fields back.
  std::tm tm = calendarTime(*parts);
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<double>(t);
}

}  // namespace eng
