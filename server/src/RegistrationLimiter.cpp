/*
 * Keeps one token bucket per address key in a map guarded by a mutex. allow() spends a token;
 * retryAfter() turns what is lacking into seconds without spending. Buckets gain tokens only when
 * touched, from the time elapsed, so no timer is needed. refill() and forgetIdle() rely on the
 * caller holding the lock.
 */
#include "RegistrationLimiter.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t kSweepFrom = 10000; // addresses kept before idle ones are dropped

} // namespace

void RegistrationLimiter::refill(Bucket& bucket, Clock::time_point now) const {
    // With perMinute_ at 6, ten seconds add one token.
    const double minutes = std::chrono::duration<double>(now - bucket.at).count() / 60.0;
    bucket.tokens = std::min(static_cast<double>(perMinute_), bucket.tokens + minutes * perMinute_);
    bucket.at = now;
}

// A full bucket says nothing an empty map would not: those addresses can go.
void RegistrationLimiter::forgetIdle(Clock::time_point now) {
    // A sweep walks the whole map under the lock, hence the gap between sweeps.
    if (buckets_.size() < kSweepFrom || now - sweptAt_ < std::chrono::seconds(10)) return;
    sweptAt_ = now;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        refill(it->second, now);
        it = it->second.tokens >= perMinute_ ? buckets_.erase(it) : std::next(it);
    }
}

std::string RegistrationLimiter::keyOf(const std::string& address) {
    boost::system::error_code ec;
    const auto parsed = boost::asio::ip::make_address(address, ec);
    // Mapped IPv4 addresses share their upper 64 bits, so a /64 key would put them all in one
    // bucket.
    if (ec || !parsed.is_v6() || parsed.to_v6().is_v4_mapped()) return address;
    const auto bytes = parsed.to_v6().to_bytes();
    char key[32];
    std::snprintf(key, sizeof key, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", bytes[0], bytes[1], bytes[2], bytes[3],
                  bytes[4], bytes[5], bytes[6], bytes[7]);
    return key;
}

bool RegistrationLimiter::allow(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0) return true;
    const std::string key = keyOf(address);
    std::lock_guard lock(mutex_);
    forgetIdle(now);
    // Comes after the sweep, which may have made room; addresses already tracked still go on to
    // their bucket.
    if (buckets_.size() >= kMaxAddresses && buckets_.find(key) == buckets_.end()) return false;
    const auto [it, fresh] = buckets_.try_emplace(key, Bucket{static_cast<double>(perMinute_), now});
    Bucket& bucket = it->second;
    if (!fresh) refill(bucket, now);
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

int RegistrationLimiter::retryAfter(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0) return 1;
    std::lock_guard lock(mutex_);
    const auto it = buckets_.find(keyOf(address));
    if (it == buckets_.end()) return 1;
    refill(it->second, now);
    const double missing = std::max(0.0, 1.0 - it->second.tokens);
    // Rounded up so the wait covers a whole token: at 6 a minute, 0.25 tokens lack 0.75, or 7.5
    // seconds, giving 8.
    return std::max(1, static_cast<int>(std::ceil(missing * 60.0 / perMinute_)));
}
