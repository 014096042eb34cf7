#include "ShipmentRepo.h"

#include "RankingRepo.h"

#include <algorithm>

namespace {

// What the row was settled at goes after the six figures, so a repeat with a heavier
// pig learns the weight and price the first report was counted at. Rows stored before
// the answer carried it hold the six figures only.
constexpr std::size_t kFigures = 6;

std::string withSettlement(const std::string& figures, long long weight, long long price) {
    if (static_cast<std::size_t>(std::count(figures.begin(), figures.end(), ',')) >= kFigures) return figures;
    return figures + "," + std::to_string(weight) + "," + std::to_string(price);
}

}  // namespace

std::string ShipmentRepo::record(const Shipment& p, long long now, long long eventId) {
    const auto inserted = s_.query(
        "INSERT INTO shipments (owner_no, pig_no, arrival, b_type, n_type, weight, food, price, shipped_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (owner_no, pig_no, arrival) DO NOTHING RETURNING id",
        {p.owner, p.pigNo, p.arrival, p.breed, p.nType, p.weight, p.food, p.price, now});
    if (inserted.empty()) {
        const auto earlier =
            s_.query("SELECT answer, weight, price FROM shipments WHERE owner_no = $1 AND pig_no = $2 AND arrival = $3",
                     {p.owner, p.pigNo, p.arrival});
        if (earlier.empty()) throw SqlRetryable("shipment vanished between insert and read");
        return withSettlement(earlier[0].text(0), earlier[0].integer(1), earlier[0].integer(2));
    }
    const long long id = inserted[0].integer(0);
    const auto totals = s_.query(
        "UPDATE owners SET total_points = total_points + $2, pig_count = pig_count + 1 WHERE owner_no = $1 "
        "RETURNING total_points, pig_count",
        {p.owner, p.price});
    if (totals.empty()) throw SqlError("shipment for an unknown owner");
    const long long points = totals[0].integer(0);
    const long long pigs = totals[0].integer(1);

    RankingRepo ranks(s_);
    ranks.moveBuckets(points - p.price, points, pigs - 1, pigs);
    if (eventId != 0) {
        s_.query("UPDATE event_entries SET points = points + $3 WHERE event_id = $1 AND owner_no = $2",
                 {eventId, p.owner, p.price});
    }
    // National ranks are given within the first kShownRankLimit places; further down
    // the answer is 0, which the client shows as no rank line.
    const auto national = s_.query(
        "SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM shipments WHERE b_type = $1 AND weight > $2 LIMIT $3) AS w), "
        "(SELECT COUNT(*) FROM (SELECT 1 FROM shipments WHERE price > $4 LIMIT $3) AS p)",
        {p.breed, p.weight, kShownRankLimit, p.price})[0];
    const auto shown = [](long long higher) { return higher >= kShownRankLimit ? 0 : higher + 1; };
    const long long weightRank = shown(national.integer(0));
    const long long priceRank = shown(national.integer(1));
    const long long ownerRank = ranks.rankOf(RankList::Points, points);
    const long long ranked = ranks.rankedCount(RankList::Points);

    const std::string answer = withSettlement(std::to_string(id) + "," + std::to_string(weightRank) + "," + std::to_string(priceRank) +
                               "," + std::to_string(points) + "," + std::to_string(ownerRank) + "," +
                               std::to_string(ranked), p.weight, p.price);
    s_.query("UPDATE shipments SET answer = $2 WHERE id = $1", {id, answer});
    return answer;
}
