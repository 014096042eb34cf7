/*
 * Maps owners to token hashes in shards with a mutex each, so threads working on different shards
 * do not wait for each other. The index leads to a slot; slots fill up to the shard's limit and
 * are then reused.
 */
#include "TokenCache.h"

std::optional<std::string> TokenCache::find(long long owner) {
    Shard& s = shard(owner);
    std::lock_guard lock(s.mutex);
    const auto it = s.index.find(owner);
    if (it == s.index.end()) return std::nullopt;
    Slot& slot = s.slots[it->second];
    slot.used = true;
    return slot.hash;
}

// The clock hand sweeps the slots, giving each used one a second chance.
std::size_t TokenCache::victim(Shard& s) {
    // Ends within one lap and a step, as passed slots lose their mark. The caller holds the
    // shard's lock.
    for (;;) {
        Slot& slot = s.slots[s.hand];
        const std::size_t at = s.hand;
        s.hand = (s.hand + 1) % s.slots.size();
        if (!slot.used) return at;
        slot.used = false;
    }
}

void TokenCache::remember(long long owner, const std::string& hash) {
    Shard& s = shard(owner);
    std::lock_guard lock(s.mutex);
    // Another thread may have stored this owner since the caller's look-up missed.
    if (s.index.count(owner) != 0) return;
    if (s.slots.size() < perShard_) {
        s.index.emplace(owner, s.slots.size());
        s.slots.push_back({owner, hash, false});
        return;
    }
    const std::size_t at = victim(s);
    s.index.erase(s.slots[at].owner);
    s.slots[at] = {owner, hash, false};
    s.index.emplace(owner, at);
}
