/*
 * One mutex guards a slot per key; a caller that finds nothing takes the generation, computes the
 * answer and hands both to `store`.
 */
#include "ListCache.h"

std::optional<std::string> ListCache::find(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto it = slots_.find(key);
    if (it == slots_.end() || !it->second.answer || now >= it->second.until) return std::nullopt;
    return it->second.answer;
}

std::uint64_t ListCache::generation(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Creates the slot for a new key, so that `dropAll`, which walks existing slots only, raises
    // this number too.
    return slots_[key].generation;
}

void ListCache::store(const std::string& key, std::string answer, std::uint64_t generation, Clock::time_point now) {
    if (lifetime_.count() <= 0) return;
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[key];
    if (slot.generation != generation) return;
    slot.answer = std::move(answer);
    slot.until = now + lifetime_;
}

void ListCache::drop(const std::string& key) {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[key];
    ++slot.generation;
    // The slot itself stays: a new one would start at generation 0 again and could match a number
    // read earlier.
    slot.answer.reset();
}

void ListCache::dropAll() {
    std::lock_guard lock(mutex_);
    for (auto& [key, slot] : slots_) {
        ++slot.generation;
        slot.answer.reset();
    }
}
