#pragma once
#include "Sql.h"

#include <string>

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
    explicit ShipmentRepo(SqlSession& session) : s_(session) {}

    // Runs inside the caller's transaction; `eventId` 0 when no event is running.
    std::string record(const Shipment& shipment, long long now, long long eventId);

    static constexpr long long kShownRankLimit = 1000;

private:
    SqlSession& s_;
};
