#include "RankOrder.h"

#include "RankedOwnerRepo.h"

#include <cstdio>
#include <thread>

namespace {

// Change rows are kept this long; a process that has not caught up for kReadAllAfter
// reads every owner again instead of the changes (some may be gone).
constexpr auto kKeepChanges = std::chrono::minutes(5);
constexpr auto kReadAllAfter = std::chrono::minutes(1);
constexpr auto kPruneEvery = std::chrono::minutes(1);
// Between two refreshes at least, however often this process writes; and ten times what
// the last one took, so that refreshing costs a tenth of a core at most (one bringing in a
// thousand changed owners takes about 20 ms at a million).
constexpr auto kMinGap = std::chrono::milliseconds(100);
constexpr int kGapPerCost = 10;
constexpr long long kPage = 50000;

} // namespace

RankOrder::View RankOrder::fresh(Clock::time_point now) const {
    {
        std::lock_guard lock(mutex_);
        if (published_.owners && now - published_.readAt < lifetime_ &&
            published_.generation == generation_.load(std::memory_order_acquire)) {
            return {published_.owners, published_.readAt};
        }
    }
    wanted();
    return {};
}

void RankOrder::wanted() const {
    if (wanted_.exchange(true, std::memory_order_acq_rel)) return; // asked already
    {
        std::lock_guard lock(wakeMutex_);
        due_ = true;
    }
    wake_.notify_one();
}

std::shared_ptr<const RankedOwners> RankOrder::any() const {
    std::lock_guard lock(mutex_);
    return published_.owners;
}

// Read again when next asked for, not now: a process busy with shipments alone would
// otherwise read (and rebuild the orders) ten times a second for nobody.
void RankOrder::invalidate() { generation_.fetch_add(1, std::memory_order_acq_rel); }

void RankOrder::stop() {
    {
        std::lock_guard lock(wakeMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

bool RankOrder::awaitRefresh() {
    {
        std::unique_lock lock(wakeMutex_);
        const auto period = std::max<Clock::duration>(lifetime_ / 2, kMinGap);
        wake_.wait_until(lock, lastStart_ + period, [&] { return due_ || stopping_; });
        if (stopping_) return false;
        due_ = false;
    }
    std::this_thread::sleep_until(lastStart_ + std::max<Clock::duration>(kMinGap, kGapPerCost * lastCost_));
    return true;
}

void RankOrder::refresh(SqlSession& session, Clock::time_point now) {
    lastStart_ = now;
    wanted_.store(false, std::memory_order_release);                              // a request from now on asks again
    const std::uint64_t generation = generation_.load(std::memory_order_acquire); // before reading
    RankedOwnerRepo repo(session);
    auto owners = any();
    const long long mark = repo.mark();
    const bool readAll = !owners || now - lastDone_ >= kReadAllAfter;
    if (readAll) {
        std::vector<RankedOwner> all;
        for (long long after = 0;;) {
            auto page = repo.page(after, kPage);
            if (page.empty()) break;
            after = page.back().owner;
            all.insert(all.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
        }
        owners = RankedOwners::build(std::move(all));
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - now).count();
        std::fprintf(stderr, "ranked owners read: %zu in %lld ms\n", owners->size(), static_cast<long long>(ms));
    } else if (auto changed = repo.changedSince(mark_); !changed.empty()) {
        owners = owners->with(std::move(changed));
    }
    mark_ = mark;
    lastDone_ = now;
    lastCost_ = readAll ? Clock::duration{} : Clock::now() - now; // a full read is rare
    {
        std::lock_guard lock(mutex_);
        published_ = {owners, now, generation};
    }
    prune(session, now);
}

// Every process reading changes caught up within kReadAllAfter, so its mark is past one
// taken kKeepChanges ago: the rows before that are read by nobody any more.
void RankOrder::prune(SqlSession& session, Clock::time_point now) {
    if (now - lastPrune_ < kPruneEvery) return;
    lastPrune_ = now;
    if (pruneCandidate_.mark != 0 && now - pruneCandidate_.at >= kKeepChanges) {
        try {
            RankedOwnerRepo(session).forgetBefore(pruneCandidate_.mark);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "old owner changes not removed: %s\n", e.what());
        }
        pruneCandidate_.mark = 0;
    }
    if (pruneCandidate_.mark == 0) pruneCandidate_ = {mark_, now};
}
