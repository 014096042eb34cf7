#pragma once
#include "Sql.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

// Sessions shared by the request threads; a session is used by one thread at a time.
class SessionPool {
public:
    SessionPool(Database& database, std::size_t size) : database_(database), size_(size) {}

    class Lease {
    public:
        Lease(SessionPool& pool, std::unique_ptr<SqlSession> session) : pool_(&pool), session_(std::move(session)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlSession& operator*() const { return *session_; }
        SqlSession* operator->() const { return session_.get(); }

    private:
        SessionPool* pool_;
        std::unique_ptr<SqlSession> session_;
    };

    Lease lease();
    Dialect dialect() const { return database_.dialect(); }

private:
    void giveBack(std::unique_ptr<SqlSession> session);

    Database& database_;
    const std::size_t size_;
    std::size_t open_ = 0;
    std::vector<std::unique_ptr<SqlSession>> idle_;
    std::mutex mutex_;
    std::condition_variable available_;
};

// Runs `work` in one transaction and commits; a conflict with another writer runs it
// again from the start, anything else rolls back and is passed on.
template <typename F>
auto inTransaction(SqlSession& session, F&& work) -> decltype(work()) {
    for (int attempt = 1;; ++attempt) {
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
        } catch (const SqlRetryable&) {
            session.rollback();
            if (attempt >= 20) throw;
        } catch (...) {
            session.rollback();
            throw;
        }
    }
}
