/*
 * Lends sessions to threads and takes them back when a lease ends. open_ counts idle, lent and
 * still connecting sessions and is kept at or below size_; renew() raises the generation, which
 * marks older sessions for dropping on return.
 */
#include "SessionPool.h"

SessionPool::Lease::~Lease() {
    // A moved-from lease holds no session and returns nothing.
    if (pool_ && session_) pool_->giveBack(std::move(session_), generation_);
}

SessionPool::Lease SessionPool::lease() {
    std::unique_lock lock(mutex_);
    const auto asked = std::chrono::steady_clock::now();
    const bool free = available_.wait_for(lock, waitLimit_, [&] { return !idle_.empty() || open_ < size_; });
    waits_.record(std::chrono::steady_clock::now() - asked);
    if (!free) throw SqlBusy("no database session free within the wait limit");
    if (!idle_.empty()) {
        auto session = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(session), generation_);
    }
    // Reserved before unlocking, so that others cannot exceed size_ while this thread connects.
    ++open_;
    const std::uint64_t generation = generation_;
    lock.unlock();
    try {
        auto session = database_.connect();
        session->limitWaits(waitLimit_);
        return Lease(*this, std::move(session), generation);
    } catch (...) {
        lock.lock();
        --open_;
        available_.notify_one();
        throw;
    }
}

void SessionPool::renew() {
    std::vector<std::unique_ptr<SqlSession>> dropped;
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        // With five open and three idle, two stay counted until giveBack().
        open_ -= idle_.size();
        dropped.swap(idle_);
    }
    available_.notify_all();
}

void SessionPool::giveBack(std::unique_ptr<SqlSession> session, std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (session->healthy() && generation == generation_) {
        idle_.push_back(std::move(session));
    } else {
        --open_; // a broken connection is dropped; the next lease opens a fresh one
    }
    available_.notify_one();
}
