/*
 * Formats epoch seconds as "YYYY-MM-DD HH:MM:SS" text in UTC or local time, and parses local dates
 * and times back. Formatting fills a tm and prints it through one shared layout; parsing checks
 * the text strictly in parseParts before mktime converts it, and yields nothing when that check
 * fails. The system clock is read only by now, which shifts it by offset_.
 */
#include "Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::string format(const std::tm& t) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

std::tm localTm(std::int64_t epoch) {
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// Accepts exactly `count` digits, so signs and blanks are refused. `out` may hold a partial number
// when this returns false.
bool digitsAt(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

std::optional<std::tm> parseParts(std::string_view s, bool withTime) {
    std::tm t{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    const std::size_t size = withTime ? 19 : 10;
    // The length is tested first, so the fixed positions read below exist.
    if (s.size() != size || s[4] != '-' || s[7] != '-') return std::nullopt;
    if (!digitsAt(s, 0, 4, y) || !digitsAt(s, 5, 2, mo) || !digitsAt(s, 8, 2, d)) return std::nullopt;
    if (withTime) {
        if (s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
        if (!digitsAt(s, 11, 2, h) || !digitsAt(s, 14, 2, mi) || !digitsAt(s, 17, 2, se)) return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = se;
    // -1 makes mktime work out whether daylight saving applies on that date; the zero left by t{}
    // would claim standard time.
    t.tm_isdst = -1;
    // Reject dates such as 02-31 that mktime would roll over.
    std::tm check = t;
    // timegm normalises the copy in UTC, away from local clock changes: 2023-02-31 becomes March
    // 3, so the day no longer matches and the text is refused.
    if (timegm(&check) == -1 || check.tm_mday != d || check.tm_mon != mo - 1) return std::nullopt;
    return t;
}

} // namespace

std::int64_t Clock::now() const {
    const auto sys = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sys).count() + offset_;
}

std::string Clock::formatUtc(std::int64_t epoch) {
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm out{};
    gmtime_r(&t, &out);
    return format(out);
}

std::string Clock::formatLocal(std::int64_t epoch) { return format(localTm(epoch)); }

std::string Clock::localDate(std::int64_t epoch) { return formatLocal(epoch).substr(0, 10); }

int Clock::localHour(std::int64_t epoch) { return localTm(epoch).tm_hour; }

std::int64_t Clock::localDayStart(std::int64_t epoch) {
    std::tm t = localTm(epoch);
    t.tm_hour = 0;
    t.tm_min = 0;
    t.tm_sec = 0;
    // localTm set this flag for the given moment, but midnight can differ on a day the clocks
    // change, so mktime must decide afresh.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

std::optional<std::int64_t> Clock::parseLocalDate(std::string_view date) {
    auto t = parseParts(date, false);
    if (!t) return std::nullopt;
    // parseParts leaves the time fields at zero without a time, so this is local midnight.
    return static_cast<std::int64_t>(std::mktime(&*t));
}

std::optional<std::int64_t> Clock::parseLocalDateTime(std::string_view text) {
    auto t = parseParts(text, true);
    if (!t) return std::nullopt;
    return static_cast<std::int64_t>(std::mktime(&*t));
}

bool Clock::isDateTimeText(std::string_view text) { return parseParts(text, true).has_value(); }
