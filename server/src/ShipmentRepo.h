#pragma once
#include "NationalThresholds.h"
#include "Sql.h"

#include <optional>

#include <string>
#include <vector>

struct Shipment {
    long long owner = 0;
    long long pigNo = 0;
    std::string arrival;
    long long breed = 0;
    long long nType = 0;
    long long weight = 0;
    std::string food;
    long long price = 0;
};

// Shipment reports. One report per (owner, pig number, arrival): a repeat changes
// nothing and gets the answer the first one got, which ends with the weight and price
// that report was settled at.
class ShipmentRepo {
public:
    // `thresholds`, when given, spares counting the national places of reports far down.
    explicit ShipmentRepo(SqlSession& session, const NationalThresholds* thresholds = nullptr)
        : s_(session), thresholds_(thresholds) {}

    // One report of a batch: a new row, whose answer still lacks the number of ranked
    // owners, or a repeat of a report stored before, with the answer it got.
    struct Recorded {
        long long id = 0; // the new row; 0 for a repeat
        std::string answer;
        std::string settlement; // a new row's: ",weight,price", after the ranked owners
        // Read while counting a report beyond the shown places, for NationalThresholds
        // once the batch is committed (this transaction's own rows are in them).
        std::optional<long long> lastPlaceWeight, lastPlacePrice;
    };

    // Runs inside the caller's transaction; `eventId` 0 when no event is running. The
    // batch's new rows get their answers from `complete`, in the same transaction.
    Recorded record(const Shipment& shipment, long long now, long long eventId);
    // The batch's answers, in its order: the ranked owners counted once, after all of it.
    std::vector<std::string> complete(std::vector<Recorded> batch);

    // A stored answer with the weight and price its report was settled at.
    static std::string settled(const std::string& figures, long long weight, long long price);

    static constexpr long long kShownRankLimit = 1000;

private:
    long long weightRank(const Shipment& p, Recorded& learned);
    long long priceRank(const Shipment& p, Recorded& learned);

    SqlSession& s_;
    const NationalThresholds* thresholds_;
};
