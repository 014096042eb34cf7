#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Owners' token hashes kept in memory after the first look-up: a token never changes
// and an owner is never removed, so entries cannot go stale, also with several server
// processes. Only hashes found in the database are kept. Bounded: a full shard evicts
// one entry not used since the clock hand last passed it, so a hot set stays cached.
class TokenCache {
public:
    TokenCache() : TokenCache(400000) {}
    explicit TokenCache(std::size_t capacity) : perShard_(capacity / kShards + 1) {}

    std::optional<std::string> find(long long owner);
    void remember(long long owner, const std::string& hash);

private:
    static constexpr std::size_t kShards = 16;
    struct Slot {
        long long owner = 0;
        std::string hash;
        bool used = false;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<long long, std::size_t> index; // owner -> slot
        std::vector<Slot> slots;
        std::size_t hand = 0;
    };
    Shard& shard(long long owner) { return shards_[static_cast<std::size_t>(owner) % kShards]; }
    static std::size_t victim(Shard& s);

    const std::size_t perShard_;
    std::array<Shard, kShards> shards_;
};
