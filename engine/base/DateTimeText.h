#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace eng {

// The six readings of a "YYYY-MM-DD HH:MM:SS" text, as written.
struct DateTimeParts {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The one reader of date-time texts: exactly the zero-padded form, a date that exists,
// hour 00-23, minute 00-59, second 00-60. Trailing white space (a server's "\r\n") is
// ignored; anything else gives nothing.
std::optional<DateTimeParts> readDateTime(std::string_view text);

// The readings as a calendar time for mktime or timegm (daylight saving left to the zone).
std::tm calendarTime(const DateTimeParts& parts);

}  // namespace eng
