#include "TokenCache.h"

std::optional<std::string> TokenCache::find(long long owner) {
    Shard& s = shard(owner);
    std::lock_guard lock(s.mutex);
    const auto it = s.hashes.find(owner);
    if (it == s.hashes.end()) return std::nullopt;
    return it->second;
}

void TokenCache::remember(long long owner, const std::string& hash) {
    Shard& s = shard(owner);
    std::lock_guard lock(s.mutex);
    if (s.hashes.size() >= perShard_) s.hashes.clear();
    s.hashes.emplace(owner, hash);
}
