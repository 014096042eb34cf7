/*
 * Works through a batch in fixed stages inside the caller's transaction. It locks the owners and
 * reads their totals, sets aside reports already stored or without an owner, and works out ranks
 * and running totals in memory for the rest. Only then does it write the shipment rows, owner
 * totals, ranking deltas and event points. The reads must precede the writes, because the ranks
 * start from counts taken without the batch's rows and add its earlier reports by hand. Nothing is
 * committed here, so the outcomes hold only once the caller commits.
 */
#include "ShipmentBatch.h"

#include "RankingRepo.h"
#include "ValuesTable.h"

#include <algorithm>
#include <tuple>

namespace {

using Type = ValuesTable::Type;
constexpr long long kLimit = ShipmentRepo::kShownRankLimit;

// The same three columns as the conflict target of the insert in `record`, so a repeat means the
// same thing in memory and in the database.
std::tuple<long long, long long, std::string> keyOf(const Shipment& s) { return {s.owner, s.pigNo, s.arrival}; }

// Placeholder for one value bound after the table's own: a table with 6 parameters gives "$7".
// Pair it with `with`, which puts the value at that position.
std::string next(const ValuesTable& table) { return "$" + std::to_string(table.params().size() + 1); }

SqlParams with(const ValuesTable& table, SqlParams more) {
    SqlParams all = table.params();
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

} // namespace

// An owner missing from the result has no row in `owners`; `record` refuses its reports on that
// basis. On PostgreSQL the row locks last until the transaction ends, so the totals read here stay
// valid as the base for the later sums.
std::map<long long, ShipmentBatch::Totals> ShipmentBatch::lockOwners(const std::vector<Report>& reports) {
    ValuesTable v(s_.dialect(), "v", {{"o", Type::Integer}});
    long long last = 0;
    for (const auto& r : reports) {
        // Comparing with the previous owner alone removes duplicates because the owners come in
        // ascending order: 4, 4, 7 adds 4 and 7.
        if (r.shipment->owner != last) v.add({r.shipment->owner});
        last = r.shipment->owner;
    }
    // In owner order, like every other batch of every process.
    const std::string lock = s_.dialect() == Dialect::Postgres ? " FOR UPDATE OF owners" : "";
    const auto rows = s_.query(v.with() +
                                   "SELECT owner_no, total_points, pig_count FROM owners "
                                   "WHERE owner_no IN (SELECT o FROM v) ORDER BY owner_no" +
                                   lock,
                               v.params());
    std::map<long long, Totals> owners;
    for (const auto& r : rows) owners[r.integer(0)] = {r.integer(1), r.integer(2)};
    return owners;
}

// Reports stored before (the client sent them again): their first answers, by index.
std::map<std::size_t, std::string> ShipmentBatch::storedAnswers(const std::vector<Report>& reports) {
    ValuesTable v(s_.dialect(), "v", {{"o", Type::Integer}, {"p", Type::Integer}, {"a", Type::Text}});
    for (const auto& r : reports) v.add({r.shipment->owner, r.shipment->pigNo, r.shipment->arrival});
    const auto rows =
        s_.query(v.with() +
                     "SELECT s.owner_no, s.pig_no, s.arrival, s.answer, s.weight, s.price FROM shipments s "
                     "JOIN v ON s.owner_no = v.o AND s.pig_no = v.p AND s.arrival = v.a",
                 v.params());
    // The query has no ORDER BY, so each row is traced back to its report by key, not by position.
    std::map<std::tuple<long long, long long, std::string>, std::size_t> index;
    for (std::size_t i = 0; i < reports.size(); ++i) index.emplace(keyOf(*reports[i].shipment), i);
    std::map<std::size_t, std::string> answers;
    for (const auto& r : rows) {
        const auto it = index.find({r.integer(0), r.integer(1), r.text(2)});
        if (it != index.end()) answers[it->second] = ShipmentRepo::settled(r.text(3), r.integer(4), r.integer(5));
    }
    return answers;
}

std::map<ShipmentBatch::Key, long long> ShipmentBatch::higherCounts(const std::vector<const Shipment*>& fresh,
                                                                    bool byWeight) {
    std::map<Key, long long> higher;
    ValuesTable v(s_.dialect(), "v", {{"b", Type::Integer}, {"x", Type::Integer}});
    for (const Shipment* p : fresh) {
        // A skipped value gets no entry in the map, which `nationalRanks` reads as beyond the
        // shown places. Without thresholds each value is counted.
        if (thresholds_ &&
            (byWeight ? thresholds_->beyondWeight(p->breed, p->weight) : thresholds_->beyondPrice(p->price)))
            continue;
        const Key key = byWeight ? Key{p->breed, p->weight} : Key{0, p->price};
        // Reports with the same breed and weight, or the same price, share one row of the query.
        // The 0 is a placeholder that the count replaces below.
        if (higher.emplace(key, 0).second) v.add({key.first, key.second});
    }
    if (v.empty()) return higher;
    const std::string above = byWeight ? "b_type = v.b AND weight > v.x" : "price > v.x";
    // The inner LIMIT ends each count at `kLimit`, so a common low value doesn't scan the whole
    // table. A result of `kLimit` therefore means "that many or more".
    const auto rows = s_.query(v.with() + "SELECT v.b, v.x, (SELECT COUNT(*) FROM (SELECT 1 FROM shipments WHERE " +
                                   above + " LIMIT " + next(v) + ") AS h) FROM v",
                               with(v, {kLimit}));
    for (const auto& r : rows) higher[{r.integer(0), r.integer(1)}] = r.integer(2);
    return higher;
}

// Value at place `kLimit`: were the limit 100, OFFSET 99 would skip 99 rows and read the 100th.
// Empty when fewer rows than that are stored, since the last place is then still open.
std::optional<long long> ShipmentBatch::lastPlace(long long breed, bool byWeight) {
    const auto rows =
        byWeight ? s_.query("SELECT weight FROM shipments WHERE b_type = $1 ORDER BY weight DESC LIMIT 1 OFFSET $2",
                            {breed, kLimit - 1})
                 : s_.query("SELECT price FROM shipments ORDER BY price DESC LIMIT 1 OFFSET $1", {kLimit - 1});
    if (rows.empty()) return std::nullopt;
    return rows[0].integer(0);
}

// The national rank of each report (0 beyond the shown places): the rows stored before,
// counted once per value, and the batch's earlier reports above it.
std::vector<long long> ShipmentBatch::nationalRanks(const std::vector<const Shipment*>& fresh, bool byWeight,
                                                    std::vector<std::optional<long long>>& lastPlaces) {
    const auto stored = higherCounts(fresh, byWeight);
    std::map<long long, std::optional<long long>> lastByGroup; // read once per breed (or once for prices)
    std::vector<long long> ranks(fresh.size(), 0);
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        const Shipment& p = *fresh[k];
        const long long group = byWeight ? p.breed : 0;
        const long long value = byWeight ? p.weight : p.price;
        const auto it = stored.find({group, value});
        if (it == stored.end()) continue; // beyond the last place known
        // Stored rows alone fill the shown places above this value, so the rank stays 0. The value
        // at the last place is read instead and handed back, so the caller can raise its
        // thresholds.
        if (it->second >= kLimit) {
            // An empty result is remembered too, so a group is queried at most once per call.
            const auto [last, inserted] = lastByGroup.try_emplace(group);
            if (inserted) last->second = lastPlace(group, byWeight);
            lastPlaces[k] = last->second;
            continue;
        }
        // With 3 stored rows above and 2 earlier reports of the batch above, `higher` becomes 5
        // and the rank 6. The comparison is strict, so equal values share a rank.
        long long higher = it->second;
        for (std::size_t j = 0; j < k; ++j) {
            const Shipment& q = *fresh[j];
            if ((!byWeight || q.breed == p.breed) && (byWeight ? q.weight : q.price) > value) ++higher;
        }
        // With `kLimit - 1` above, the rank is `kLimit`, the last one shown.
        if (higher < kLimit) ranks[k] = higher + 1;
    }
    return ranks;
}

// The ids are taken before the insert because each answer contains its own id and is stored in the
// same row.
std::vector<long long> ShipmentBatch::reserveIds(std::size_t n) {
    std::vector<long long> ids;
    if (s_.dialect() == Dialect::Postgres) {
        const auto rows =
            s_.query("SELECT nextval(pg_get_serial_sequence('shipments', 'id')) FROM generate_series(1, $1)",
                     {static_cast<long long>(n)});
        for (const auto& r : rows) ids.push_back(r.integer(0));
        // Rows may come back in any order; sorting makes the ids rise with the batch's order.
        std::sort(ids.begin(), ids.end());
    } else {
        // The caller's transaction holds SQLite's write lock: nobody else takes a number meanwhile.
        const long long last =
            s_.query(
                  "SELECT MAX(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'shipments'), 0), "
                  "COALESCE((SELECT MAX(id) FROM shipments), 0))")[0]
                .integer(0);
        // Starting from the larger of the sequence and the highest id avoids reusing the number of
        // a deleted row. If that is 41 and `n` is 3, the ids are 42, 43 and 44.
        for (std::size_t i = 1; i <= n; ++i) ids.push_back(last + static_cast<long long>(i));
    }
    if (ids.size() != n) throw SqlError("shipment numbers could not be reserved");
    return ids;
}

std::vector<ShipmentBatch::Outcome> ShipmentBatch::record(const std::vector<Report>& reports) {
    std::vector<Outcome> out(reports.size());
    if (reports.empty()) return out;
    const std::map<long long, Totals> before = lockOwners(reports);
    const auto stored = storedAnswers(reports);

    std::vector<std::size_t> freshIndex; // reports that add a row, in the batch's order
    std::vector<const Shipment*> fresh;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // A stored report keeps its first answer and touches no totals, ranks or event points.
        if (const auto it = stored.find(i); it != stored.end()) {
            out[i].answer = it->second;
        } else if (!before.count(reports[i].shipment->owner)) {
            // Kept in the outcome instead of thrown, so the other reports still go in.
            out[i].refused = std::make_exception_ptr(SqlError("shipment for an unknown owner"));
        } else {
            // `freshIndex` and `fresh` grow together: position k in both, and in the vectors built
            // from them below, is the same report.
            freshIndex.push_back(i);
            fresh.push_back(reports[i].shipment);
        }
    }
    if (fresh.empty()) return out;

    // Each report's totals as it leaves them, in the batch's order.
    std::map<long long, Totals> now = before;
    std::vector<Totals> after;
    for (const Shipment* p : fresh) {
        Totals& t = now[p->owner];
        t.points += p->price;
        t.pigs += 1;
        // A copy of the running totals: an owner at 100 points with reports of 30 and 20 leaves
        // 130, then 150.
        after.push_back(t);
    }

    std::vector<std::optional<long long>> lastWeights(fresh.size()), lastPrices(fresh.size());
    const auto byWeight = nationalRanks(fresh, true, lastWeights);
    const auto byPrice = nationalRanks(fresh, false, lastPrices);

    RankingRepo ranks(s_);
    std::vector<long long> points;
    for (const Totals& t : after) points.push_back(t.points);
    const auto higherBefore = ranks.higherByPoints(points);
    long long ranked = ranks.rankedCount(RankList::Points);
    for (const auto& [owner, t] : now) {
        if (before.at(owner).pigs == 0 && t.pigs > 0) ++ranked;
    }

    // The owner's place right after each report: the owners above it before the batch,
    // less those the batch's earlier reports have moved, plus where they stand now.
    std::vector<long long> ownerRanks;
    std::map<long long, long long> moved; // owner -> points after the reports so far
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        moved[fresh[k]->owner] = after[k].points;
        long long higher = higherBefore.at(after[k].points);
        // Suppose 4 owners stood above 140 before the batch, A went from 100 to 150 and B now
        // reaches 140. A wasn't among the 4 but is above now, so `higher` is 5 and B's rank 6. An
        // owner above both before and after is taken off and added back, so it counts once.
        for (const auto& [owner, value] : moved) {
            const Totals& was = before.at(owner);
            // An owner without pigs is not ranked, so it has no place to take off.
            if (was.pigs > 0 && was.points > after[k].points) --higher;
            if (value > after[k].points) ++higher;
        }
        ownerRanks.push_back(1 + higher);
    }

    const auto ids = reserveIds(fresh.size());
    ValuesTable rows(s_.dialect(), "r",
                     {{"id", Type::Integer},
                      {"o", Type::Integer},
                      {"p", Type::Integer},
                      {"a", Type::Text},
                      {"b", Type::Integer},
                      {"n", Type::Integer},
                      {"w", Type::Integer},
                      {"f", Type::Text},
                      {"pr", Type::Integer},
                      {"t", Type::Integer},
                      {"ans", Type::Text}});
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        const Shipment& p = *fresh[k];
        Outcome& o = out[freshIndex[k]];
        // The same text goes to the caller and into the row, where `storedAnswers` finds it for a
        // repeat. The order of the fields is thus also a storage format.
        o.answer = std::to_string(ids[k]) + "," + std::to_string(byWeight[k]) + "," + std::to_string(byPrice[k]) + "," +
                   std::to_string(after[k].points) + "," + std::to_string(ownerRanks[k]) + "," +
                   std::to_string(ranked) + "," + std::to_string(p.weight) + "," + std::to_string(p.price);
        o.lastPlaceWeight = lastWeights[k];
        o.lastPlacePrice = lastPrices[k];
        // Values must follow the column order declared for `r`.
        rows.add({ids[k], p.owner, p.pigNo, p.arrival, p.breed, p.nType, p.weight, p.food, p.price,
                  reports[freshIndex[k]].now, o.answer});
    }
    // A conflicting row is left out of RETURNING, so fewer ids than reports reveals the conflict.
    // `WHERE true` is there for SQLite, which could otherwise read ON CONFLICT as a join's ON.
    const auto inserted =
        s_.query(rows.with() +
                     "INSERT INTO shipments (id, owner_no, pig_no, arrival, b_type, n_type, weight, food, price, "
                     "shipped_at, answer) SELECT id, o, p, a, b, n, w, f, pr, t, ans FROM r WHERE true "
                     "ON CONFLICT (owner_no, pig_no, arrival) DO NOTHING RETURNING id",
                 rows.params());
    // Another process stored one of them since it was looked up: the batch again finds it stored.
    if (inserted.size() != fresh.size()) throw SqlRetryable("a report was stored by another process meanwhile");

    ValuesTable owners(s_.dialect(), "u", {{"o", Type::Integer}, {"p", Type::Integer}, {"n", Type::Integer}});
    RankingRepo::BucketDeltas deltas;
    for (const auto& [owner, t] : now) {
        const Totals& was = before.at(owner);
        // `now` began as a copy of `before`, so it also holds owners whose reports were all
        // repeats. Pigs are compared rather than points because a report with price 0 still adds a
        // pig.
        if (t.pigs == was.pigs) continue;
        // One row per owner with the summed difference: 100 points and 2 pigs becoming 150 and 4
        // adds 50 and 2. Several rows for one owner would not add up, since UPDATE ... FROM
        // applies just one match per target row.
        owners.add({owner, t.points - was.points, t.pigs - was.pigs});
        RankingRepo::addMoves(deltas, was.points, t.points, was.pigs, t.pigs);
    }
    s_.query(owners.with() +
                 "UPDATE owners SET total_points = total_points + u.p, pig_count = pig_count + u.n FROM u "
                 "WHERE owners.owner_no = u.o",
             owners.params());
    ranks.addDeltas(deltas);

    std::map<std::pair<long long, long long>, long long> eventPoints; // (event, owner) -> points
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        const long long eventId = reports[freshIndex[k]].eventId;
        // Summed per event and owner for the same reason as the owner totals.
        if (eventId != 0) eventPoints[{eventId, fresh[k]->owner}] += fresh[k]->price;
    }
    if (!eventPoints.empty()) {
        ValuesTable entries(s_.dialect(), "ee", {{"ev", Type::Integer}, {"o", Type::Integer}, {"p", Type::Integer}});
        for (const auto& [key, p] : eventPoints) entries.add({key.first, key.second, p});
        // An owner without an entry in the event matches no row, so no entry is created for it.
        s_.query(entries.with() +
                     "UPDATE event_entries SET points = points + ee.p FROM ee "
                     "WHERE event_entries.event_id = ee.ev AND event_entries.owner_no = ee.o",
                 entries.params());
    }
    return out;
}
