#include "RankingRepo.h"

#include "ValuesTable.h"

#include <algorithm>

// Every piece of statement text here is a fixed fragment; values are always bound.
struct RankingRepo::Source {
    std::string from;   // table expression giving owner_no, the value and the name
    std::string filter; // rows that take part; uses $1..$k of `params`
    std::string value;  // the ordering column
    std::string owner;  // the owner column
    SqlParams params;
    int bucketKind = 0; // 0: no bucket counts, count rows directly
    long long bucketWidth = 1;
    int fineKind = 0;   // a second level, one bucket per value, under buckets wider than one
    int middleKind = 0; // between the two, buckets of middleWidth
    long long middleWidth = 1;

    std::string next(std::size_t extra) const { return "$" + std::to_string(params.size() + extra); }
    SqlParams with(SqlParams more) const {
        SqlParams all = params;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
};

RankingRepo::Source RankingRepo::source(RankList list, long long eventId, long long course) {
    switch (list) {
        case RankList::Points:
            return {"owners o", "o.pig_count > 0", "o.total_points", "o.owner_no", {}, 1, kPointBucketWidth,
                    2,          kPointMiddleKind,  kPointMiddleWidth};
        case RankList::Pigs: return {"owners o", "o.pig_count > 0", "o.pig_count", "o.owner_no", {}, 3, 1};
        case RankList::Hunt: return {"owners o", "o.hunt_score > 0", "o.hunt_score", "o.owner_no", {}, 0, 1};
        case RankList::EventCourse:
            return {"event_entries e JOIN owners o ON o.owner_no = e.owner_no",
                    "e.event_id = $1 AND e.course = $2 AND e.points > 0",
                    "e.points",
                    "e.owner_no",
                    {eventId, course},
                    0,
                    1};
    }
    return {};
}

namespace {

std::vector<RankEntry> toEntries(const SqlRows& rows) {
    std::vector<RankEntry> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back({r.integer(0), r.integer(1), r.text(2), 0});
    return out;
}

} // namespace

long long RankingRepo::rankOf(RankList list, long long value, long long eventId, long long course) {
    return rankIn(source(list, eventId, course), value);
}

namespace {

// Owners counted in the buckets of one kind that satisfy `condition`: the folded counts
// plus the deltas not folded yet, in one expression, so that a compaction committing
// meanwhile is seen wholly or not at all.
std::string bucketSum(int kind, const std::string& condition) {
    const std::string where = " WHERE kind = " + std::to_string(kind) + " AND " + condition;
    return "(SELECT COALESCE(SUM(n), 0) FROM rank_buckets" + where +
           ") + (SELECT COALESCE(SUM(delta), 0) FROM rank_deltas" + where + ")";
}

} // namespace

// A statement giving the number of rows above the value `v` (an expression) as `higher`
// and the number holding it as `ties`. With buckets: owners above the value's coarse
// bucket, plus (with a fine level) those in finer buckets above the value inside that
// coarse bucket; the ties are the value's own fine bucket. The counts and the deltas
// are read as one list and added up once: each separate sum would be a plan of its own
// to set up, which costs more than reading the few rows. Bucket sources add no parameters.
std::string RankingRepo::countsSql(const Source& src, const std::string& v) {
    if (src.bucketKind == 0) {
        const std::string rows = "(SELECT COUNT(*) FROM " + src.from + " WHERE " + src.filter + " AND " + src.value;
        return "SELECT " + rows + " > " + v + ") AS higher, " + rows + " = " + v + ") AS ties";
    }
    const auto both = [](int kind, const std::string& condition) {
        const std::string where = " WHERE kind = " + std::to_string(kind) + " AND " + condition;
        return "SELECT kind, bucket, n FROM rank_buckets" + where +
               " UNION ALL SELECT kind, bucket, delta FROM rank_deltas" + where;
    };
    const auto total = [](const std::string& condition) {
        return "COALESCE(SUM(CASE WHEN " + condition + " THEN n END), 0)";
    };
    if (src.fineKind == 0) { // one level, one bucket per value
        return "SELECT " + total("bucket > " + v) + " AS higher, " + total("bucket = " + v) + " AS ties FROM (" +
               both(src.bucketKind, "bucket >= " + v) + ") AS b";
    }
    const std::string width = std::to_string(src.bucketWidth);
    const std::string fine = std::to_string(src.fineKind);
    const std::string head = "SELECT " + total("kind <> " + fine + " OR bucket > " + v) + " AS higher, " +
                             total("kind = " + fine + " AND bucket = " + v) + " AS ties FROM (" +
                             both(src.bucketKind, "bucket > " + v + " / " + width) + " UNION ALL ";
    if (src.middleKind == 0) {
        return head +
               both(src.fineKind, "bucket >= " + v + " AND bucket < (" + v + " / " + width + " + 1) * " + width) +
               ") AS b";
    }
    // The middle buckets above the value's own within its coarse one, then the values
    // above it within its middle bucket: a few dozen rows instead of a coarse bucket's.
    const std::string middle = std::to_string(src.middleWidth);
    const std::string perCoarse = std::to_string(src.bucketWidth / src.middleWidth);
    return head +
           both(src.middleKind,
                "bucket > " + v + " / " + middle + " AND bucket < (" + v + " / " + width + " + 1) * " + perCoarse) +
           " UNION ALL " +
           both(src.fineKind, "bucket >= " + v + " AND bucket < (" + v + " / " + middle + " + 1) * " + middle) +
           ") AS b";
}

std::pair<long long, long long> RankingRepo::rankAndTies(const Source& src, long long value) {
    const auto row = s_.query(countsSql(src, src.next(1)), src.with({value}))[0];
    return {1 + row.integer(0), row.integer(1)};
}

long long RankingRepo::rankIn(const Source& src, long long value) { return rankAndTies(src, value).first; }

long long RankingRepo::rankedCount(RankList list) {
    const Source src = source(list, 0, 0);
    // Summing every bucket of the list would read every delta since the last fold.
    if (src.bucketKind != 0) return s_.query("SELECT " + bucketSum(kRankedKind, "bucket = 0"))[0].integer(0);
    return s_.query("SELECT COUNT(*) FROM " + src.from + " WHERE " + src.filter, src.params)[0].integer(0);
}

// Rows come in list order and without gaps. Each value's rank is the previous value's
// rank plus the number of rows holding the previous value: for the first value all of
// them (`firstTies`), as it may begin above the rows read.
void RankingRepo::assignRanks(std::vector<RankEntry>& rows, long long firstRank, long long firstTies) {
    if (rows.empty()) return;
    rows[0].rank = firstRank;
    std::size_t groupStart = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].value == rows[i - 1].value) {
            rows[i].rank = rows[i - 1].rank;
            continue;
        }
        const long long groupSize = groupStart == 0 ? firstTies : static_cast<long long>(i - groupStart);
        rows[i].rank = rows[i - 1].rank + groupSize;
        groupStart = i;
    }
}

namespace {

constexpr RankList kLists[] = {RankList::Points, RankList::Pigs, RankList::Hunt, RankList::EventCourse};

template <typename Build>
std::vector<std::string> perList(Build build) {
    std::vector<std::string> texts;
    for (const RankList list : kLists) texts.push_back(build(list));
    return texts;
}

} // namespace

const std::string& RankingRepo::topSql(RankList list) {
    static const std::vector<std::string> texts = perList(buildTopSql);
    return texts[static_cast<std::size_t>(list)];
}

const std::string& RankingRepo::aroundSql(RankList list) {
    static const std::vector<std::string> texts = perList(buildAroundSql);
    return texts[static_cast<std::size_t>(list)];
}

std::string RankingRepo::buildTopSql(RankList list) {
    const Source src = source(list, 0, 0);
    return "SELECT " + src.owner + ", " + src.value + ", o.name FROM " + src.from + " WHERE " + src.filter +
           " ORDER BY " + src.value + " DESC, " + src.owner + " DESC LIMIT " + src.next(1);
}

std::vector<RankEntry> RankingRepo::top(RankList list, long long eventId, long long course) {
    const Source src = source(list, eventId, course);
    auto rows = toEntries(s_.query(topSql(list), src.with({static_cast<long long>(kTopSize)})));
    // Nobody stands above the head of the list, and a first value that continues past
    // these rows has no second value among them: its count here is all that is needed.
    const auto firstGroup = std::count_if(
        rows.begin(), rows.end(), [&](const RankEntry& e) { return !rows.empty() && e.value == rows.front().value; });
    assignRanks(rows, 1, firstGroup);
    return rows;
}

// One statement: the owner, the rows each side of it (row value ranges on the index),
// the rank and ties of the first row's value, and the owner's token hash.
std::string RankingRepo::buildAroundSql(RankList list) {
    const Source src = source(list, 0, 0);
    const std::string row = src.owner + " AS id, " + src.value + " AS v, o.name AS name FROM " + src.from;
    // The owner's value as a scalar subquery (not a join), so the range is an index condition.
    const std::string side = "SELECT " + row + " WHERE " + src.filter + " AND (" + src.value + ", " + src.owner + ")";
    const std::string mine = "((SELECT v FROM me), " + src.next(1) + ")";
    return "WITH me AS (SELECT " + src.owner + " AS id, " + src.value +
           " AS v, o.name AS name, o.token_hash AS tok FROM " + src.from + " WHERE " + src.filter + " AND " +
           src.owner + " = " + src.next(1) + "), " + "above AS (" + side + " > " + mine + " ORDER BY " + src.value +
           " ASC, " + src.owner + " ASC LIMIT " + src.next(2) + "), " + "below AS (" + side + " < " + mine +
           " ORDER BY " + src.value + " DESC, " + src.owner + " DESC LIMIT " + src.next(3) + "), " +
           "head AS (SELECT COALESCE((SELECT MAX(v) FROM above), (SELECT v FROM me)) AS v0), " + "counts AS (" +
           countsSql(src, "(SELECT v0 FROM head)") + ") " +
           "SELECT w.id, w.v, w.name, c.higher, c.ties, (SELECT tok FROM me)" +
           " FROM (SELECT id, v, name FROM above UNION ALL SELECT id, v, name FROM me UNION ALL "
           "SELECT id, v, name FROM below) AS w, counts AS c";
}

OwnPlace RankingRepo::ownPlace(RankList list, long long owner, long long eventId, long long course) {
    const Source src = source(list, eventId, course);
    const auto result =
        s_.query(aroundSql(list), src.with({owner, static_cast<long long>(kAbove), static_cast<long long>(kBelow)}));
    if (result.empty()) return {};
    OwnPlace place{toEntries(result), result[0].text(5)};
    std::sort(place.rows.begin(), place.rows.end(), [](const RankEntry& x, const RankEntry& y) {
        return x.value != y.value ? x.value > y.value : x.owner > y.owner;
    });
    assignRanks(place.rows, 1 + result[0].integer(3), result[0].integer(4));
    return place;
}

std::vector<RankEntry> RankingRepo::around(RankList list, long long owner, long long eventId, long long course) {
    auto place = ownPlace(list, owner, eventId, course);
    if (place.rows.empty()) return top(list, eventId, course);
    return std::move(place.rows);
}

std::vector<BreedEntry> RankingRepo::heaviest(long long breed) {
    const auto rows = s_.query(
        "SELECT s.weight, s.owner_no, o.name FROM shipments s JOIN owners o ON o.owner_no = s.owner_no "
        "WHERE s.b_type = $1 ORDER BY s.weight DESC, s.id ASC LIMIT $2",
        {breed, static_cast<long long>(kTopSize)});
    std::vector<BreedEntry> out;
    for (const auto& r : rows) out.push_back({r.integer(0), r.integer(1), r.text(2)});
    return out;
}

std::vector<BreedEntry> RankingRepo::heaviestUnnamed(long long breed) {
    const auto rows = s_.query(
        "SELECT s.weight, s.owner_no FROM shipments s WHERE s.b_type = $1 ORDER BY s.weight DESC, s.id ASC LIMIT $2",
        {breed, static_cast<long long>(kTopSize)});
    std::vector<BreedEntry> out;
    for (const auto& r : rows) out.push_back({r.integer(0), r.integer(1), {}});
    return out;
}

void RankingRepo::addMoves(BucketDeltas& deltas, long long oldPoints, long long newPoints, long long oldPigs,
                           long long newPigs) {
    const bool wasRanked = oldPigs > 0;
    const auto move = [&](long long kind, long long from, long long to) {
        if (wasRanked && from == to) return;
        if (wasRanked) deltas[{kind, from}] -= 1;
        deltas[{kind, to}] += 1;
    };
    move(1, oldPoints / kPointBucketWidth, newPoints / kPointBucketWidth);
    move(2, oldPoints, newPoints);
    move(kPointMiddleKind, oldPoints / kPointMiddleWidth, newPoints / kPointMiddleWidth);
    move(3, oldPigs, newPigs);
    if (!wasRanked && newPigs > 0) deltas[{kRankedKind, 0}] += 1;
}

void RankingRepo::moveBuckets(long long oldPoints, long long newPoints, long long oldPigs, long long newPigs) {
    BucketDeltas deltas;
    addMoves(deltas, oldPoints, newPoints, oldPigs, newPigs);
    addDeltas(deltas);
}

void RankingRepo::addDeltas(const BucketDeltas& deltas) {
    ValuesTable rows(s_.dialect(), "d",
                     {{"kind", ValuesTable::Type::Integer},
                      {"bucket", ValuesTable::Type::Integer},
                      {"delta", ValuesTable::Type::Integer}});
    for (const auto& [key, delta] : deltas) {
        if (delta != 0) rows.add({key.first, key.second, delta});
    }
    if (rows.empty()) return;
    s_.query(rows.with() + "INSERT INTO rank_deltas (kind, bucket, delta) SELECT kind, bucket, delta FROM d",
             rows.params());
}

// The owners above each of a batch's values: the coarse buckets' counts read once for
// all of them (their unfolded deltas are many), the counts within each value's own coarse
// bucket per value, from the middle buckets and the totals next to it.
std::map<long long, long long> RankingRepo::higherByPoints(const std::vector<long long>& values) {
    std::map<long long, long long> higher;
    ValuesTable t(s_.dialect(), "t", {{"x", ValuesTable::Type::Integer}});
    for (const long long value : values) {
        if (higher.emplace(value, 0).second) t.add({value});
    }
    if (higher.empty()) return higher;

    const auto within = [](int kind, const std::string& condition) {
        const std::string where = " WHERE kind = " + std::to_string(kind) + " AND " + condition;
        return "(SELECT COALESCE(SUM(n), 0) FROM (SELECT n FROM rank_buckets" + where +
               " UNION ALL SELECT delta FROM rank_deltas" + where + ") AS w)";
    };
    const std::string middle = std::to_string(kPointMiddleWidth);
    const std::string coarse = std::to_string(kPointBucketWidth);
    const std::string perCoarse = std::to_string(kPointBucketWidth / kPointMiddleWidth);
    const auto near =
        s_.query(t.with() + "SELECT x, " +
                     within(kPointMiddleKind,
                            "bucket > t.x / " + middle + " AND bucket < (t.x / " + coarse + " + 1) * " + perCoarse) +
                     " + " + within(2, "bucket > t.x AND bucket < (t.x / " + middle + " + 1) * " + middle) + " FROM t",
                 t.params());
    for (const auto& r : near) higher[r.integer(0)] = r.integer(1);

    const long long lowest = higher.begin()->first / kPointBucketWidth;
    std::map<long long, long long> byCoarse; // coarse bucket -> owners
    for (const auto& r : s_.query("SELECT bucket, SUM(n) FROM (SELECT bucket, n FROM rank_buckets WHERE kind = 1 AND "
                                  "bucket > $1 UNION ALL SELECT bucket, delta FROM rank_deltas WHERE kind = 1 AND "
                                  "bucket > $1) AS c GROUP BY bucket",
                                  {lowest})) {
        byCoarse[r.integer(0)] = r.integer(1);
    }
    for (auto& [value, count] : higher) {
        for (auto it = byCoarse.upper_bound(value / kPointBucketWidth); it != byCoarse.end(); ++it) count += it->second;
    }
    return higher;
}

bool RankingRepo::compact() {
    const char* const fold =
        "INSERT INTO rank_buckets (kind, bucket, n) SELECT kind, bucket, SUM(delta) FROM %s GROUP BY kind, bucket "
        "ON CONFLICT (kind, bucket) DO UPDATE SET n = rank_buckets.n + excluded.n";
    if (s_.query("SELECT 1 FROM rank_deltas LIMIT 1").empty()) return false; // nothing to fold
    if (s_.dialect() == Dialect::Postgres) {
        // Server processes compact in turn; one that finds another at it lets it be.
        if (s_.query("SELECT pg_try_advisory_xact_lock(727001)")[0].text(0) != "t") return false;
        // One statement: exactly the rows deleted are the rows folded, whatever commits meanwhile.
        std::string sql = fold;
        sql.replace(sql.find("%s"), 2, "moved");
        s_.query("WITH moved AS (DELETE FROM rank_deltas RETURNING kind, bucket, delta) " + sql);
        s_.query("DELETE FROM rank_buckets WHERE n = 0");
        return true;
    }
    // SQLite runs this inside the caller's write transaction: no other writer meanwhile.
    std::string sql = fold;
    sql.replace(sql.find("%s"), 2, "rank_deltas WHERE true");
    s_.query(sql);
    s_.query("DELETE FROM rank_deltas");
    s_.query("DELETE FROM rank_buckets WHERE n = 0");
    return true;
}

void RankingRepo::reclaim() {
    // Deleted delta rows stay behind as dead versions until vacuumed; readers would wade
    // through them long before the autovacuum's next visit.
    if (s_.dialect() == Dialect::Postgres) s_.script("VACUUM rank_deltas, rank_buckets");
}
