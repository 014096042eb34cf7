#include "ListCache.h"

std::optional<std::string> ListCache::find(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || now >= it->second.until) return std::nullopt;
    return it->second.answer;
}

std::uint64_t ListCache::generation() {
    std::lock_guard lock(mutex_);
    return generation_;
}

void ListCache::store(const std::string& key, std::string answer, std::uint64_t generation, Clock::time_point now) {
    if (lifetime_.count() <= 0) return;
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    entries_.insert_or_assign(key, Entry{std::move(answer), now + lifetime_});
}

void ListCache::invalidate() {
    std::lock_guard lock(mutex_);
    ++generation_;
    entries_.clear();
}
