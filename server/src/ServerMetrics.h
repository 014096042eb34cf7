#pragma once
#include "LatencyHistogram.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Requests, errors and latency per endpoint, counted without a lock. The endpoints are
// fixed at the start; anything else counts as "other".
class ServerMetrics {
public:
    explicit ServerMetrics(std::vector<std::string> endpoints);

    void record(std::string_view endpoint, int status, std::chrono::steady_clock::duration elapsed);
    // The endpoint figures in the Prometheus text format.
    void write(std::string& out) const;

private:
    struct Endpoint {
        std::atomic<std::uint64_t> requests{0};
        std::atomic<std::uint64_t> clientErrors{0};
        std::atomic<std::uint64_t> serverErrors{0};
        std::atomic<std::uint64_t> busy{0};
        LatencyHistogram latency;
    };

    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Endpoint>> stats_;
    std::unordered_map<std::string_view, std::size_t> index_;
    std::size_t other_ = 0;
};
