#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// Registrations per client address: each address may register `perMinute` owners a
// minute, in bursts of up to that many (a token bucket); 0 turns the limit off. Kept in
// the memory of one process: behind a load balancer each process counts its own share.
class RegistrationLimiter {
public:
    using Clock = std::chrono::steady_clock;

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

    const int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point sweptAt_{};
};
