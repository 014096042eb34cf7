#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// Registrations per client address: each address may register `perMinute` owners a
// minute, in bursts of up to that many (a token bucket); 0 turns the limit off. An IPv6
// client counts by its /64 network (one line is handed a whole /64). Kept in the memory
// of one process: behind a load balancer each process counts its own share. At most
// kMaxAddresses are tracked; while that many are busy a new address waits.
class RegistrationLimiter {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kMaxAddresses = 200000;

    explicit RegistrationLimiter(int perMinute) : perMinute_(perMinute) {}

    // True when `address` may register now (and counts it).
    bool allow(const std::string& address, Clock::time_point now = Clock::now());
    // Seconds until the address may register again (at least 1).
    int retryAfter(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };
    void refill(Bucket& bucket, Clock::time_point now) const;
    void forgetIdle(Clock::time_point now);
    static std::string keyOf(const std::string& address);

    const int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point sweptAt_{};
};
