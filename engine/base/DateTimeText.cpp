/*
 * Reads a fixed-width date-time text and turns the result into a std::tm. The shape is checked
 * first, then the trailing characters, then the ranges, since each step relies on the one before
 * it.
 */
#include "engine/base/DateTimeText.h"

#include <cstddef>

namespace eng {
namespace {

constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Does no checking of its own: matchesPattern must already have found digits at these positions.
int number(std::string_view text, size_t from, size_t digits) {
  int value = 0;
  for (size_t i = from; i < from + digits; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

bool matchesPattern(std::string_view text) {
  for (size_t i = 0; i < kPattern.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
  }
  return true;
}

// The month must be 1 to 12, as it indexes the table. 2000 and 2024 are leap years, 1900 is not.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<DateTimeParts> readDateTime(std::string_view text) {
  if (text.size() < kPattern.size() || !matchesPattern(text)) return std::nullopt;
  for (size_t i = kPattern.size(); i < text.size(); ++i)
    if (!isBlank(text[i])) return std::nullopt;
  const DateTimeParts parts{number(text, 0, 4),  number(text, 5, 2),  number(text, 8, 2),
                            number(text, 11, 2), number(text, 14, 2), number(text, 17, 2)};
  // The month is tested before the day so that daysInMonth is never called with a month outside
  // its table.
  if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > daysInMonth(parts.year, parts.month))
    return std::nullopt;
  // No lower bounds are needed because two digits can't be negative.
  if (parts.hour > 23 || parts.minute > 59 || parts.second > 60) return std::nullopt;
  return parts;
}

std::tm calendarTime(const DateTimeParts& parts) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
  tm.tm_year = parts.year - 1900;
  tm.tm_mon = parts.month - 1;
  tm.tm_mday = parts.day;
  tm.tm_hour = parts.hour;
  tm.tm_min = parts.minute;
  tm.tm_sec = parts.second;
  tm.tm_isdst = -1;
  return tm;
}

}  // namespace eng
