/*
 * Keeps ranking events in SQL: an owner enters one course per event, tally() turns the entries'
 * points into places, and the lists read those places back. An event's phase is not stored but
 * worked out from its times, the published flag and the caller's `now`. The lists and placeOf()
 * read event_results, so they find nothing for an event until tally() has run.
 */
#include "EventRepo.h"

namespace {

// Columns are read by position, so their order here must match kColumns. The two flags are stored
// as integers.
EventRecord toEvent(const SqlRow& r) {
    return {r.integer(0), r.integer(1), r.integer(2), r.integer(3), r.integer(4) != 0, r.integer(5) != 0};
}

const char* const kColumns = "SELECT id, starts_at, ends_at, results_until, tallied, published FROM events ";

} // namespace

long long EventRepo::schedule(long long startsAt, long long endsAt, long long resultsUntil) {
    const auto rows =
        s_.query("INSERT INTO events (starts_at, ends_at, results_until) VALUES ($1, $2, $3) RETURNING id",
                 {startsAt, endsAt, resultsUntil});
    return rows[0].integer(0);
}

std::optional<EventRecord> EventRepo::find(long long id) {
    const auto rows = s_.query(std::string(kColumns) + "WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    return toEvent(rows[0]);
}

std::vector<EventRecord> EventRepo::all() {
    std::vector<EventRecord> out;
    for (const auto& r : s_.query(std::string(kColumns) + "ORDER BY starts_at, id")) out.push_back(toEvent(r));
    return out;
}

// Only the start is compared, so an event long over is still returned until a later one starts;
// phase() tells its state. Of two with the same start, the higher id wins.
std::optional<EventRecord> EventRepo::current(long long now) {
    const auto rows =
        s_.query(std::string(kColumns) + "WHERE starts_at <= $1 ORDER BY starts_at DESC, id DESC LIMIT 1", {now});
    if (rows.empty()) return std::nullopt;
    return toEvent(rows[0]);
}

// Each boundary belongs to the later phase. With times 100, 200 and 300: 99 gives None, 100
// Running, 200 to 299 Tallying or Results depending on `published`, and 300 None. The `tallied`
// flag plays no part.
EventPhase EventRepo::phase(const EventRecord& e, long long now) {
    if (now < e.startsAt) return EventPhase::None;
    if (now < e.endsAt) return EventPhase::Running;
    if (now >= e.resultsUntil) return EventPhase::None;
    return e.published ? EventPhase::Results : EventPhase::Tallying;
}

// 0 means that no event is running.
long long EventRepo::runningId(long long now) {
    const auto e = current(now);
    return e && phase(*e, now) == EventPhase::Running ? e->id : 0;
}

// COUNT returns a row even when nothing matches, so rows[0] exists and an owner without shipments
// gets 0.
long long EventRepo::discoveredBreeds(long long owner) {
    return s_.query("SELECT COUNT(DISTINCT b_type) FROM shipments WHERE owner_no = $1", {owner})[0].integer(0);
}

std::optional<long long> EventRepo::courseOf(long long eventId, long long owner) {
    const auto rows =
        s_.query("SELECT course FROM event_entries WHERE event_id = $1 AND owner_no = $2", {eventId, owner});
    if (rows.empty()) return std::nullopt;
    return rows[0].integer(0);
}

// The insert comes first and the stored course is read back, so the first entry decides: after
// course 2, asking for 3 changes nothing and returns false. ON CONFLICT needs a unique key on
// (event_id, owner_no).
bool EventRepo::enter(long long eventId, long long owner, long long course, long long now) {
    s_.query(
        "INSERT INTO event_entries (event_id, owner_no, course, entered_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (event_id, owner_no) DO NOTHING",
        {eventId, owner, course, now});
    // A course once entered stays; entering it again is answered as accepted.
    return courseOf(eventId, owner) == course;
}

// Old places are deleted first, so a second run does not add to them. Entries without points get
// no place.
void EventRepo::tally(long long eventId) {
    s_.query("DELETE FROM event_results WHERE event_id = $1", {eventId});
    for (long long course = 1; course <= 3; ++course) {
        const auto rows = s_.query(
            "SELECT owner_no, points FROM event_entries WHERE event_id = $1 AND course = $2 AND points > 0 "
            "ORDER BY points DESC, owner_no ASC",
            {eventId, course});
        long long place = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Equal points share a place and the next owner's place counts everyone ahead: points
            // 90, 80, 80, 70 give places 1, 2, 2, 4.
            if (i == 0 || rows[i].integer(1) != rows[i - 1].integer(1)) place = static_cast<long long>(i) + 1;
            s_.query("INSERT INTO event_results (event_id, course, place, owner_no) VALUES ($1, $2, $3, $4)",
                     {eventId, course, place, rows[i].integer(0)});
        }
    }
    s_.query("UPDATE events SET tallied = 1 WHERE id = $1", {eventId});
}

void EventRepo::publish(long long eventId) { s_.query("UPDATE events SET published = 1 WHERE id = $1", {eventId}); }

// The limit is on the place, not on the number of rows: three owners sharing place 100 are all
// listed.
std::vector<std::pair<long long, long long>> EventRepo::prizeList(long long eventId, long long course) {
    std::vector<std::pair<long long, long long>> out;
    for (const auto& r : s_.query("SELECT place, owner_no FROM event_results WHERE event_id = $1 AND course = $2 "
                                  "AND place <= $3 ORDER BY place, owner_no",
                                  {eventId, course, kPrizePlaces})) {
        out.emplace_back(r.integer(0), r.integer(1));
    }
    return out;
}

// Owners sharing place 200 are all listed, but a tie can also skip it: with two owners at 199, the
// next place is 201.
std::vector<long long> EventRepo::luckyList(long long eventId, long long course) {
    std::vector<long long> out;
    for (const auto& r : s_.query("SELECT owner_no FROM event_results WHERE event_id = $1 AND course = $2 "
                                  "AND place >= $3 AND place % $4 = 0 ORDER BY place, owner_no",
                                  {eventId, course, kLuckyFrom, kLuckyStep})) {
        out.push_back(r.integer(0));
    }
    return out;
}

// Empty for an owner who scored no points in the course, as tally() gives such entries no row.
std::optional<long long> EventRepo::placeOf(long long eventId, long long owner, long long course) {
    const auto rows = s_.query("SELECT place FROM event_results WHERE event_id = $1 AND owner_no = $2 AND course = $3",
                               {eventId, owner, course});
    if (rows.empty()) return std::nullopt;
    return rows[0].integer(0);
}
