#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The server's clock: the system clock moved by a fixed offset (for tests and for
// clients run with a set device clock). Day boundaries follow the process's time zone.
class Clock {
public:
    explicit Clock(std::int64_t offsetSeconds = 0) : offset_(offsetSeconds) {}

    std::int64_t now() const; // seconds since the epoch, offset applied

    static std::string formatUtc(std::int64_t epoch); // "%04d-%02d-%02d %02d:%02d:%02d"
    static std::string formatLocal(std::int64_t epoch);
    static std::string localDate(std::int64_t epoch); // "%04d-%02d-%02d"
    static int localHour(std::int64_t epoch);
    // Epoch of local midnight of the day holding `epoch`, and of a given date text.
    static std::int64_t localDayStart(std::int64_t epoch);
    static std::optional<std::int64_t> parseLocalDate(std::string_view date);     // "YYYY-MM-DD"
    static std::optional<std::int64_t> parseLocalDateTime(std::string_view text); // full form
    // True for a well-formed date-time text in the form above with a real calendar date.
    static bool isDateTimeText(std::string_view text);

private:
    std::int64_t offset_;
};
