/*
 * Each duration is counted in a single bucket, and the counts are only added up into cumulative
 * ones when written, so recording costs two relaxed atomic additions.
 */
#include "LatencyHistogram.h"

#include <cstdio>

void LatencyHistogram::record(std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    // A duration equal to a bound stays in that bound's bucket, as `le` means: 1 ms stops at index
    // 1, while 12 s passes every bound and lands in the extra last slot.
    std::size_t i = 0;
    while (i < kBounds.size() && seconds > kBounds[i]) ++i;
    counts_[i].fetch_add(1, std::memory_order_relaxed);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
    sumNs_.fetch_add(static_cast<std::uint64_t>(ns < 0 ? 0 : ns), std::memory_order_relaxed);
}

void LatencyHistogram::write(std::string& out, const std::string& name, const std::string& labels) const {
    const std::string sep = labels.empty() ? "" : ",";
    std::uint64_t running = 0;
    char bound[32];
    for (std::size_t i = 0; i <= kBounds.size(); ++i) {
        running += counts_[i].load(std::memory_order_relaxed);
        if (i < kBounds.size()) {
            std::snprintf(bound, sizeof bound, "%g", kBounds[i]);
        } else {
            std::snprintf(bound, sizeof bound, "+Inf");
        }
        out += name + "_bucket{" + labels + sep + "le=\"" + bound + "\"} " + std::to_string(running) + "\n";
    }
    char sum[48];
    std::snprintf(sum, sizeof sum, "%.6f", static_cast<double>(sumNs_.load(std::memory_order_relaxed)) / 1e9);
    const std::string braces = labels.empty() ? "" : "{" + labels + "}";
    out += name + "_sum" + braces + " " + sum + "\n";
    // The count is the total just written as `+Inf`, so the two agree even while other threads
    // record.
    out += name + "_count" + braces + " " + std::to_string(running) + "\n";
}
