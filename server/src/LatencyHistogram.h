#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

// Durations counted in fixed buckets without a lock, written out in the Prometheus
// text format (cumulative `_bucket{le=...}`, `_sum` in seconds, `_count`).
class LatencyHistogram {
public:
    static constexpr std::array<double, 14> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                       0.1,    0.25,  0.5,    1,     2.5,  5,     10};

    void record(std::chrono::steady_clock::duration elapsed);
    // `name` the metric, `labels` e.g. `endpoint="pig/ping"` or empty.
    void write(std::string& out, const std::string& name, const std::string& labels) const;

private:
    std::array<std::atomic<std::uint64_t>, kBounds.size() + 1> counts_{};
    std::atomic<std::uint64_t> sumNs_{0};
};
