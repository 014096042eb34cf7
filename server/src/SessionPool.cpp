#include "SessionPool.h"

SessionPool::Lease::~Lease() {
    if (pool_ && session_) pool_->giveBack(std::move(session_));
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
        return Lease(*this, std::move(session));
    }
    ++open_;
    lock.unlock();
    try {
        auto session = database_.connect();
        session->limitWaits(waitLimit_);
        return Lease(*this, std::move(session));
    } catch (...) {
        lock.lock();
        --open_;
        available_.notify_one();
        throw;
    }
}

void SessionPool::giveBack(std::unique_ptr<SqlSession> session) {
    std::lock_guard lock(mutex_);
    if (session->healthy()) {
        idle_.push_back(std::move(session));
    } else {
        --open_;  // a broken connection is dropped; the next lease opens a fresh one
    }
    available_.notify_one();
}
