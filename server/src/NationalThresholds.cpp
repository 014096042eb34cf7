/*
 * Keeps thresholds that only ever rise, one weight per breed and one price, behind a single mutex.
 * Until a raise call has stored a value, the matching question answers false.
 */
#include "NationalThresholds.h"

#include <algorithm>

bool NationalThresholds::beyondWeight(long long breed, long long weight) const {
    std::lock_guard lock(mutex_);
    const auto it = weights_.find(breed);
    return it != weights_.end() && weight < it->second;
}

bool NationalThresholds::beyondPrice(long long price) const {
    std::lock_guard lock(mutex_);
    return price_ && price < *price_;
}

void NationalThresholds::raiseWeight(long long breed, long long weight) {
    std::lock_guard lock(mutex_);
    // try_emplace leaves an existing entry alone, so a stored 200 survives a later 180.
    auto [it, added] = weights_.try_emplace(breed, weight);
    if (!added) it->second = std::max(it->second, weight);
}

void NationalThresholds::raisePrice(long long price) {
    std::lock_guard lock(mutex_);
    price_ = std::max(price_.value_or(price), price);
}
