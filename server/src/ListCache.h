#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

// Ranking answers that everyone asks for alike (the top lists, the heaviest of a breed),
// kept for a short while so that a crowd asking for them costs the database one query.
// A write of this process that changes a list drops it at once; a write of another
// process on the same database shows once the lifetime has passed.
class ListCache {
public:
    using Clock = std::chrono::steady_clock;
    // A lifetime of 0 keeps nothing.
    explicit ListCache(std::chrono::milliseconds lifetime) : lifetime_(lifetime) {}

    std::optional<std::string> find(const std::string& key, Clock::time_point now = Clock::now());
    // Read before computing an answer; `store` keeps the answer only if the list was not
    // dropped in between, so an answer read before a commit never outlives the commit.
    std::uint64_t generation(const std::string& key);
    void store(const std::string& key, std::string answer, std::uint64_t generation,
               Clock::time_point now = Clock::now());
    // After a write that may change the list `key`, or any list.
    void drop(const std::string& key);
    void dropAll();

private:
    struct Slot {
        std::optional<std::string> answer;
        Clock::time_point until;
        std::uint64_t generation = 0;
    };

    const std::chrono::milliseconds lifetime_;
    std::mutex mutex_;
    std::unordered_map<std::string, Slot> slots_; // a few: two top lists and one per breed
};
