#pragma once
#include "Sql.h"

#include <optional>
#include <string>
#include <vector>

struct EventRecord {
    long long id = 0;
    long long startsAt = 0;
    long long endsAt = 0;
    long long resultsUntil = 0;
    bool tallied = false;
    bool published = false;
};

// The state the client reads: "2" entries open, "3" ended and being tallied,
// "4" results out, "0" no event.
enum class EventPhase { None, Running, Tallying, Results };

// Ranking events: schedule, entries, the course points, the tally and the two result
// lists (prize places 1 to 100; lucky places 200, 300, ...).
class EventRepo {
public:
    explicit EventRepo(SqlSession& session) : s_(session) {}

    static constexpr long long kPrizePlaces = 100;
    static constexpr long long kLuckyStep = 100;
    static constexpr long long kLuckyFrom = 200;

    long long schedule(long long startsAt, long long endsAt, long long resultsUntil);
    std::optional<EventRecord> find(long long id);
    std::vector<EventRecord> all();
    // The latest event that has started by `now`.
    std::optional<EventRecord> current(long long now);
    static EventPhase phase(const EventRecord& event, long long now);
    long long runningId(long long now);

    // "1" accepted (or the same course entered again); "0" refused.
    bool enter(long long eventId, long long owner, long long course, long long now);
    std::optional<long long> courseOf(long long eventId, long long owner);
    long long discoveredBreeds(long long owner);

    // Places with shared ranks for equal points; replaces any earlier tally.
    void tally(long long eventId);
    void publish(long long eventId);
    std::vector<std::pair<long long, long long>> prizeList(long long eventId, long long course); // (place, owner)
    std::vector<long long> luckyList(long long eventId, long long course);
    std::optional<long long> placeOf(long long eventId, long long owner, long long course);

private:
    SqlSession& s_;
};
