#pragma once
#include <atomic>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

// A connection as the table sees it: whether it is waiting for a request (idle, or
// sending one slowly) and since when, and a way to close it from any thread.
class Sheddable {
public:
    virtual ~Sheddable() = default;
    virtual void shed() = 0;
    // Steady-clock milliseconds since which it waits for a request; 0 while it is busy.
    long long waitingSinceMs() const { return waitingSince_.load(std::memory_order_relaxed); }
    void setWaitingSince(long long ms) { waitingSince_.store(ms, std::memory_order_relaxed); }

private:
    std::atomic<long long> waitingSince_{0};
};

// The open connections, so that a server at its limit makes room by closing the one
// that has waited longest for a request rather than refusing a new client.
class ConnectionTable {
public:
    using Handle = std::list<std::weak_ptr<Sheddable>>::iterator;

    explicit ConnectionTable(std::size_t limit) : limit_(limit) {}

    std::size_t limit() const { return limit_; }
    std::size_t size() const { return size_.load(std::memory_order_relaxed); }
    bool full() const { return size() >= limit_; }
    std::size_t shedCount() const { return shed_.load(std::memory_order_relaxed); }

    Handle add(std::weak_ptr<Sheddable> connection);
    void remove(Handle handle);
    // Closes the connection waiting longest for a request; false when every one is busy.
    bool shedOne();

private:
    const std::size_t limit_;
    std::mutex mutex_;
    std::list<std::weak_ptr<Sheddable>> open_;
    std::atomic<std::size_t> size_{0};
    std::atomic<std::size_t> shed_{0};
};
