#pragma once
#include "RankedOwners.h"
#include "Sql.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// The ranked owners kept in memory and brought up to date from the change rows about
// twice per lifetime (`--list-cache-ms`), so that an owner's own place is answered on
// the network threads. A copy is served only while younger than its lifetime and read
// after this process's last write that may change a place: a write of another process
// shows within the lifetime, one of this process at once (the database thread answers
// until the copy has caught up).
class RankOrder {
public:
    using Clock = std::chrono::steady_clock;
    // A lifetime of 0 keeps nothing.
    explicit RankOrder(std::chrono::milliseconds lifetime) : lifetime_(lifetime) {}

    bool enabled() const { return lifetime_.count() > 0; }
    struct View {
        std::shared_ptr<const RankedOwners> owners;
        Clock::time_point readAt; // what is built from it lasts as long as it would
        explicit operator bool() const { return owners != nullptr; }
    };
    // The copy when it may be served; none otherwise. One outdated by a write of this
    // process asks for a new read: only a copy someone asks for is read again at once.
    View fresh(Clock::time_point now = Clock::now()) const;
    // Any copy, however old: for what never changes (token hashes).
    std::shared_ptr<const RankedOwners> any() const;
    // After a write of this process that may change points, pigs or a name.
    void invalidate();

    // One refresh (the first reads every ranked owner); runs on the refresher thread.
    void refresh(SqlSession& session, Clock::time_point now = Clock::now());
    // Waits until a refresh is due; false once `stop` was called.
    bool awaitRefresh();
    void stop();

private:
    struct Published {
        std::shared_ptr<const RankedOwners> owners;
        Clock::time_point readAt;
        std::uint64_t generation = 0;
    };
    void prune(SqlSession& session, Clock::time_point now);
    void wanted() const;

    const std::chrono::milliseconds lifetime_;
    std::atomic<std::uint64_t> generation_{1};
    mutable std::mutex mutex_; // guards published_
    Published published_;

    // Refresher state: its thread only, apart from the wake-up.
    long long mark_ = 0;
    Clock::time_point lastDone_{};
    Clock::time_point lastStart_{};
    Clock::duration lastCost_{};
    struct OldMark {
        long long mark;
        Clock::time_point at;
    };
    OldMark pruneCandidate_{0, {}};
    Clock::time_point lastPrune_{};
    mutable std::atomic<bool> wanted_{false}; // a refresh was asked for and not begun yet
    mutable std::mutex wakeMutex_;
    mutable std::condition_variable wake_;
    mutable bool due_ = true;
    bool stopping_ = false;
};
