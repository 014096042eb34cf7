#pragma once
#include "NationalThresholds.h"
#include "ShipmentRepo.h"
#include "Sql.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A batch of shipment reports recorded with a few statements for all of them, each
// answered exactly as if the reports had been recorded one after another in the batch's
// order: the ranks are read once for the batch's distinct values, before its rows go in,
// and the batch's own earlier reports are added to them here.
class ShipmentBatch {
public:
    struct Report {
        const Shipment* shipment = nullptr;
        long long now = 0;
        long long eventId = 0; // 0 when no event is running
    };
    struct Outcome {
        std::string answer;
        std::exception_ptr refused; // this report alone is refused (no such owner)
        // The last shown places, read while counting, for NationalThresholds once committed.
        std::optional<long long> lastPlaceWeight, lastPlacePrice;
    };

    explicit ShipmentBatch(SqlSession& session, const NationalThresholds* thresholds = nullptr)
        : s_(session), thresholds_(thresholds) {}

    // Runs inside the caller's transaction. Every report has a key (owner, pig number,
    // arrival) of its own, and the owners come in ascending order (the order they are
    // locked in, so that two batches never deadlock).
    std::vector<Outcome> record(const std::vector<Report>& reports);

private:
    struct Totals {
        long long points = 0;
        long long pigs = 0;
    };
    using Key = std::pair<long long, long long>; // (breed, weight) or (0, price)

    std::map<long long, Totals> lockOwners(const std::vector<Report>& reports);
    std::map<std::size_t, std::string> storedAnswers(const std::vector<Report>& reports);
    // How many shipments stand above each value, up to the shown limit; values beyond the
    // known last places are left out. `byWeight` false: by price over all breeds.
    std::map<Key, long long> higherCounts(const std::vector<const Shipment*>& fresh, bool byWeight);
    std::optional<long long> lastPlace(long long breed, bool byWeight);
    std::vector<long long> nationalRanks(const std::vector<const Shipment*>& fresh, bool byWeight,
                                         std::vector<std::optional<long long>>& lastPlaces);
    std::vector<long long> reserveIds(std::size_t n);

    SqlSession& s_;
    const NationalThresholds* thresholds_;
};
