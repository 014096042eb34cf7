#pragma once
#include "LatencyHistogram.h"
#include "Sql.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

// Sessions shared by the request threads; a session is used by one thread at a time.
// No wait is open-ended: a lease that finds no session free within the wait limit, and
// a session's lock or statement that runs past it, end in SqlBusy.
class SessionPool {
public:
    SessionPool(Database& database, std::size_t size,
                std::chrono::milliseconds waitLimit = std::chrono::milliseconds(2000))
        : database_(database), size_(size), waitLimit_(waitLimit) {}

    class Lease {
    public:
        Lease(SessionPool& pool, std::unique_ptr<SqlSession> session, std::uint64_t generation)
            : pool_(&pool), session_(std::move(session)), generation_(generation) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlSession& operator*() const { return *session_; }
        SqlSession* operator->() const { return session_.get(); }

    private:
        SessionPool* pool_;
        std::unique_ptr<SqlSession> session_;
        std::uint64_t generation_;
    };

    Lease lease();
    // Drops every session open now (those in use once given back): they keep the
    // defaults they started with, e.g. read-only transactions.
    void renew();
    Dialect dialect() const { return database_.dialect(); }
    std::chrono::milliseconds waitLimit() const { return waitLimit_; }
    // Time spent waiting for a free session, for the operators' figures.
    const LatencyHistogram& waits() const { return waits_; }

private:
    void giveBack(std::unique_ptr<SqlSession> session, std::uint64_t generation);

    Database& database_;
    const std::size_t size_;
    const std::chrono::milliseconds waitLimit_;
    LatencyHistogram waits_;
    std::size_t open_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<std::unique_ptr<SqlSession>> idle_;
    std::mutex mutex_;
    std::condition_variable available_;
};

// Runs `work` in one transaction and commits; a conflict with another writer runs it
// again from the start until the session's wait limit has passed (then SqlBusy),
// anything else rolls back and is passed on.
template <typename F>
auto inTransaction(SqlSession& session, F&& work) -> decltype(work()) {
    const auto giveUp = std::chrono::steady_clock::now() + session.waitLimit();
    for (;;) {
        try {
            session.begin();
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                session.commit();
                return;
            } else {
                auto result = work();
                session.commit();
                return result;
            }
        } catch (const SqlRetryable& e) {
            session.rollback();
            if (std::chrono::steady_clock::now() >= giveUp) throw SqlBusy(e.what());
        } catch (...) {
            session.rollback();
            throw;
        }
    }
}
