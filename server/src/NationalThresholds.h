#pragma once
#include <mutex>
#include <optional>
#include <unordered_map>

// The weight (per breed) and the price standing at the last shown national place, as
// last read from committed rows. Shipments are never removed, so those places can only
// have risen since: a report below them is beyond the shown places without counting.
class NationalThresholds {
public:
    bool beyondWeight(long long breed, long long weight) const;
    bool beyondPrice(long long price) const;
    void raiseWeight(long long breed, long long weight);
    void raisePrice(long long price);

private:
    mutable std::mutex mutex_;
    std::unordered_map<long long, long long> weights_; // by breed
    std::optional<long long> price_;
};
