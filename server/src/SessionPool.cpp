#include "SessionPool.h"

SessionPool::Lease::~Lease() {
    if (pool_ && session_) pool_->giveBack(std::move(session_));
}

SessionPool::Lease SessionPool::lease() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        auto session = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(session));
    }
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, database_.connect());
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
