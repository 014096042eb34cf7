#pragma once
#include "NationalThresholds.h"
#include "ShipmentRepo.h"
#include "Sql.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Shipment reports committed together: what arrives while a transaction commits goes
// into the next, so a durable commit and a few statements (ShipmentBatch) are shared by
// every report waiting for one. SQLite takes one writer at a time, so it gets one
// committer; PostgreSQL a few, each with a batch of its own (owners locked in one order,
// so they never deadlock). Each report still gets its answer only after the commit that
// holds it, and keeps the exactly-once key: a repeat, also inside one batch, gets the
// first answer. A report waits for its batch without holding a thread (`submit`), so a
// batch holds every report that arrived meanwhile. A report the database refuses fails
// alone; the rest of its batch is committed without it. A `maxBatch` of 1 commits each
// report alone, with its own statements, by `committers` threads (0: the backend's number).
class ShipmentQueue {
public:
    ShipmentQueue(Database& database, std::chrono::milliseconds waitLimit, std::size_t maxBatch = 256,
                  std::size_t committers = 0);
    ~ShipmentQueue();
    ShipmentQueue(const ShipmentQueue&) = delete;
    ShipmentQueue& operator=(const ShipmentQueue&) = delete;

    // Called once with the report's answer, or with what refused it (SqlBusy when the
    // database could not be had within the wait limit), on the queue's delivery thread.
    using Answered = std::function<void(std::string answer, std::exception_ptr error)>;

    // ShipmentRepo::record in the next batch. Returns at once: waiting for the commit
    // holds no thread of the caller's, so batches grow with the reports waiting, not with
    // the threads that wait. A report still queued after the wait limit is not started.
    void submit(const Shipment& shipment, long long now, long long eventId, Answered answered);
    // The same, waiting for the answer; throws what refused it.
    std::string record(const Shipment& shipment, long long now, long long eventId);

    // Each committer opens a fresh session before its next batch (see SessionPool::renew).
    void renew() { generation_.fetch_add(1); }

    std::uint64_t batches() const { return batches_.load(std::memory_order_relaxed); }
    std::uint64_t committedReports() const { return committedReports_.load(std::memory_order_relaxed); }
    std::size_t committers() const { return committers_.size(); }

private:
    struct Item {
        Shipment shipment;
        long long now = 0;
        long long eventId = 0;
        std::chrono::steady_clock::time_point queuedAt;
        Answered answered;
    };

    // An answer on its way to the caller.
    struct Delivery {
        Answered answered;
        std::string answer;
        std::exception_ptr error;
    };

    struct Committer {
        std::unique_ptr<SqlSession> session;
        std::uint64_t generation = 0; // of the session
    };

    void run(Committer& committer);
    using Batch = std::vector<std::unique_ptr<Item>>;
    using Deadline = std::chrono::steady_clock::time_point;
    void commit(Committer& committer, Batch batch);
    // false when the database refused a statement of the batch: the reports one by one
    // then find the one it refuses.
    bool commitTogether(Committer& committer, Batch& batch, Deadline giveUp);
    void commitEach(Committer& committer, Batch& batch, Deadline giveUp);
    void raiseThresholds(long long breed, const std::optional<long long>& weight,
                         const std::optional<long long>& price);
    SqlSession& connected(Committer& committer);
    static std::vector<std::size_t> firstOfEach(const std::vector<std::unique_ptr<Item>>& batch);
    void succeed(Item& item, std::string answer) { deliver(item, std::move(answer), nullptr); }
    void fail(Item& item, std::exception_ptr error) { deliver(item, {}, std::move(error)); }
    void deliver(Item& item, std::string answer, std::exception_ptr error);
    void runDeliveries();
    Batch takeBatch(); // under the lock
    Batch refuseStale(Batch batch);
    void counted(const Batch& batch);

    Database& database_;
    const std::chrono::milliseconds waitLimit_;
    const std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::unique_ptr<Item>> pending_;
    bool stopping_ = false;
    std::atomic<std::uint64_t> batches_{0};
    std::atomic<std::uint64_t> committedReports_{0};
    std::atomic<std::uint64_t> generation_{0};
    NationalThresholds thresholds_;
    std::vector<Committer> sessions_; // one per committer
    std::vector<std::thread> committers_;
    // The callers' answers are given on a thread of their own, so that a committer goes on
    // with the next batch at once instead of running what each caller does with its answer.
    std::mutex deliveryMutex_;
    std::condition_variable delivered_;
    std::vector<Delivery> deliveries_;
    bool deliveriesStopping_ = false;
    std::thread deliverer_;
};
