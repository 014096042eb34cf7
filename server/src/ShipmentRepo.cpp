/*
 * Stores shipment reports and builds the comma-separated answer for each, in a transaction the
 * caller owns. `record` inserts the row, adds its price to the owner's totals, moves the ranking
 * buckets and works out the ranks; `complete` then adds the number of ranked owners and the
 * settlement, and stores the finished text so that a repeat can be given it. The id in `Recorded`
 * links the two steps: 0 marks a repeat, which `complete` passes through unchanged.
 */
#include "ShipmentRepo.h"

#include "RankingRepo.h"

#include <algorithm>

namespace {

// What the row was settled at goes after the six figures, so a repeat with a heavier
// pig learns the weight and price the first report was counted at. Rows stored before
// the answer carried it hold the six figures only.
constexpr std::size_t kFigures = 6;

} // namespace

// The commas tell the two stored forms apart: six figures have five, and with weight and price
// there are seven. "5,1,2,300,4,90" with weight 80 and price 70 becomes "5,1,2,300,4,90,80,70"; a
// text already that long comes back as it is.
std::string ShipmentRepo::settled(const std::string& figures, long long weight, long long price) {
    if (static_cast<std::size_t>(std::count(figures.begin(), figures.end(), ',')) >= kFigures) return figures;
    return figures + "," + std::to_string(weight) + "," + std::to_string(price);
}

ShipmentRepo::Recorded ShipmentRepo::record(const Shipment& p, long long now, long long eventId) {
    const auto inserted = s_.query(
        "INSERT INTO shipments (owner_no, pig_no, arrival, b_type, n_type, weight, food, price, shipped_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (owner_no, pig_no, arrival) DO NOTHING RETURNING id",
        {p.owner, p.pigNo, p.arrival, p.breed, p.nType, p.weight, p.food, p.price, now});
    if (inserted.empty()) {
        const auto earlier =
            s_.query("SELECT answer, weight, price FROM shipments WHERE owner_no = $1 AND pig_no = $2 AND arrival = $3",
                     {p.owner, p.pigNo, p.arrival});
        // The insert met a row that the read no longer finds, so the whole transaction has to run
        // again.
        if (earlier.empty()) throw SqlRetryable("shipment vanished between insert and read");
        // Leaving here keeps a repeat from adding points, pigs, bucket moves or event points a
        // second time.
        return {0,
                settled(earlier[0].text(0), earlier[0].integer(1), earlier[0].integer(2)),
                {},
                std::nullopt,
                std::nullopt};
    }
    const long long id = inserted[0].integer(0);
    const auto totals = s_.query(
        "UPDATE owners SET total_points = total_points + $2, pig_count = pig_count + 1 WHERE owner_no = $1 "
        "RETURNING total_points, pig_count",
        {p.owner, p.price});
    // The shipment row is already inserted at this point; the caller has to roll back to be rid of
    // it.
    if (totals.empty()) throw SqlError("shipment for an unknown owner");
    const long long points = totals[0].integer(0);
    const long long pigs = totals[0].integer(1);

    RankingRepo ranks(s_);
    // The totals before this report are derived from the new ones: at 500 points and 5 pigs after
    // a price of 120, the owner moves from 380 and 4.
    ranks.moveBuckets(points - p.price, points, pigs - 1, pigs);
    if (eventId != 0) {
        s_.query("UPDATE event_entries SET points = points + $3 WHERE event_id = $1 AND owner_no = $2",
                 {eventId, p.owner, p.price});
    }
    Recorded recorded{
        id, {}, "," + std::to_string(p.weight) + "," + std::to_string(p.price), std::nullopt, std::nullopt};
    const long long byWeight = weightRank(p, recorded);
    const long long byPrice = priceRank(p, recorded);
    const long long ownerRank = ranks.rankOf(RankList::Points, points);
    // The closing comma leaves room for `complete`: "12,3,0,500,7," plus the count "90" plus the
    // settlement ",80,70" gives "12,3,0,500,7,90,80,70".
    recorded.answer = std::to_string(id) + "," + std::to_string(byWeight) + "," + std::to_string(byPrice) + "," +
                      std::to_string(points) + "," + std::to_string(ownerRank) + ",";
    return recorded;
}

// National ranks are given within the first kShownRankLimit places; further down the
// answer is 0, which the client shows as no rank line.
long long ShipmentRepo::weightRank(const Shipment& p, Recorded& learned) {
    if (thresholds_ && thresholds_->beyondWeight(p.breed, p.weight)) return 0;
    // The inner LIMIT stops the count at 1000 rows, however many are heavier. Only strictly
    // heavier pigs count, so equal weights share a place: 999 heavier ones give rank 1000, 1000
    // give 0.
    const long long higher = s_.query(
                                   "SELECT COUNT(*) FROM (SELECT 1 FROM shipments WHERE b_type = $1 AND weight > $2 "
                                   "LIMIT $3) AS w",
                                   {p.breed, p.weight, kShownRankLimit})[0]
                                 .integer(0);
    if (higher < kShownRankLimit) return higher + 1;
    // Offset 999 is the 1000th place, the weight a pig must at least equal to be ranked.
    const auto last = s_.query("SELECT weight FROM shipments WHERE b_type = $1 ORDER BY weight DESC LIMIT 1 OFFSET $2",
                               {p.breed, kShownRankLimit - 1});
    if (!last.empty()) learned.lastPlaceWeight = last[0].integer(0);
    return 0;
}

long long ShipmentRepo::priceRank(const Shipment& p, Recorded& learned) {
    // Prices are ranked over all breeds, weights within one breed.
    if (thresholds_ && thresholds_->beyondPrice(p.price)) return 0;
    const long long higher = s_.query("SELECT COUNT(*) FROM (SELECT 1 FROM shipments WHERE price > $1 LIMIT $2) AS p",
                                      {p.price, kShownRankLimit})[0]
                                 .integer(0);
    if (higher < kShownRankLimit) return higher + 1;
    const auto last =
        s_.query("SELECT price FROM shipments ORDER BY price DESC LIMIT 1 OFFSET $1", {kShownRankLimit - 1});
    if (!last.empty()) learned.lastPlacePrice = last[0].integer(0);
    return 0;
}

std::vector<std::string> ShipmentRepo::complete(std::vector<Recorded> batch) {
    // Summing the rank counts is the dearest read of a report: once per batch will do,
    // and the count then holds every owner the batch ranked.
    std::string ranked;
    std::vector<std::string> answers;
    answers.reserve(batch.size());
    for (auto& r : batch) {
        if (r.id != 0) {
            // Stays empty until the first new row, so a batch of repeats never runs the count.
            if (ranked.empty()) ranked = std::to_string(RankingRepo(s_).rankedCount(RankList::Points));
            r.answer += ranked + r.settlement;
            s_.query("UPDATE shipments SET answer = $2 WHERE id = $1", {r.id, r.answer});
        }
        answers.push_back(std::move(r.answer));
    }
    return answers;
}
