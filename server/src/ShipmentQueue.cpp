#include "ShipmentQueue.h"

#include "ShipmentBatch.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <tuple>

namespace {

// A report the database refused while the others of its batch may still go in.
struct RefusedReport {
    std::size_t index;
    std::exception_ptr error;
};

} // namespace

ShipmentQueue::ShipmentQueue(Database& database, std::chrono::milliseconds waitLimit, std::size_t maxBatch,
                             std::size_t committers)
    : database_(database), waitLimit_(waitLimit), maxBatch_(std::max<std::size_t>(1, maxBatch)) {
    // Fewer committers make larger batches; PostgreSQL's others gather and run theirs while
    // one's commit is flushed. Three measured best on three database cores: more spend more
    // of the database's time a report in smaller batches.
    if (committers == 0) committers = database.dialect() == Dialect::Sqlite ? 1 : 3;
    sessions_.resize(committers);
    deliverer_ = std::thread([this] { runDeliveries(); });
    for (auto& committer : sessions_) committers_.emplace_back([this, &committer] { run(committer); });
}

ShipmentQueue::~ShipmentQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    arrived_.notify_all();
    for (auto& t : committers_) t.join(); // they commit what is still queued
    {
        std::lock_guard lock(deliveryMutex_);
        deliveriesStopping_ = true;
    }
    delivered_.notify_all();
    deliverer_.join();
}

void ShipmentQueue::submit(const Shipment& shipment, long long now, long long eventId, Answered answered) {
    auto item = std::make_unique<Item>();
    item->shipment = shipment;
    item->now = now;
    item->eventId = eventId;
    item->queuedAt = std::chrono::steady_clock::now();
    item->answered = std::move(answered);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw SqlBusy("the server is stopping");
        pending_.push_back(std::move(item));
    }
    arrived_.notify_one();
}

std::string ShipmentQueue::record(const Shipment& shipment, long long now, long long eventId) {
    // Shared: the answer may come after this call gave up waiting.
    const auto answer = std::make_shared<std::promise<std::string>>();
    auto future = answer->get_future();
    submit(shipment, now, eventId, [answer](std::string text, const std::exception_ptr& error) {
        if (error) {
            answer->set_exception(error);
        } else {
            answer->set_value(std::move(text));
        }
    });
    // Committing is bounded by the wait limit; the margin covers a batch that started just before.
    if (future.wait_for(waitLimit_ * 3) != std::future_status::ready) throw SqlBusy("shipment commit did not finish");
    return future.get();
}

void ShipmentQueue::run(Committer& committer) {
    std::unique_lock lock(mutex_);
    for (;;) {
        arrived_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return; // stopping, nothing left
        Batch batch = takeBatch();
        lock.unlock();
        batch = refuseStale(std::move(batch));
        if (!batch.empty()) commit(committer, std::move(batch));
        lock.lock();
    }
}

ShipmentQueue::Batch ShipmentQueue::takeBatch() {
    Batch batch;
    const std::size_t n = std::min(maxBatch_, pending_.size());
    std::move(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n), std::back_inserter(batch));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
    return batch;
}

// A report that queued past the wait limit is refused before anything of it is stored:
// its client hears "busy" in bounded time and tries again, instead of a queue that grows
// without end under more reports than the database takes.
ShipmentQueue::Batch ShipmentQueue::refuseStale(Batch batch) {
    const auto now = std::chrono::steady_clock::now();
    Batch fresh;
    fresh.reserve(batch.size());
    for (auto& item : batch) {
        if (now - item->queuedAt > waitLimit_) {
            fail(*item, std::make_exception_ptr(SqlBusy("shipment report queued past the wait limit")));
        } else {
            fresh.push_back(std::move(item));
        }
    }
    return fresh;
}

void ShipmentQueue::deliver(Item& item, std::string answer, std::exception_ptr error) {
    {
        std::lock_guard lock(deliveryMutex_);
        deliveries_.push_back({std::move(item.answered), std::move(answer), std::move(error)});
    }
    delivered_.notify_one();
}

void ShipmentQueue::runDeliveries() {
    std::unique_lock lock(deliveryMutex_);
    for (;;) {
        delivered_.wait(lock, [&] { return deliveriesStopping_ || !deliveries_.empty(); });
        if (deliveries_.empty()) return; // stopping, nothing left
        std::vector<Delivery> due;
        due.swap(deliveries_);
        lock.unlock();
        for (auto& d : due) {
            // This thread must go on whatever a caller does with its answer.
            try {
                d.answered(std::move(d.answer), d.error);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "shipment answer not delivered: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "shipment answer not delivered\n");
            }
        }
        lock.lock();
    }
}

void ShipmentQueue::counted(const Batch& batch) {
    batches_.fetch_add(1, std::memory_order_relaxed);
    committedReports_.fetch_add(batch.size(), std::memory_order_relaxed);
}

SqlSession& ShipmentQueue::connected(Committer& committer) {
    const std::uint64_t generation = generation_.load();
    if (!committer.session || !committer.session->healthy() || committer.generation != generation) {
        committer.session.reset();
        committer.session = database_.connect();
        committer.session->limitWaits(waitLimit_);
        committer.generation = generation;
    }
    return *committer.session;
}

// For each report the index of the first in the batch with its key (owner, pig, arrival).
std::vector<std::size_t> ShipmentQueue::firstOfEach(const std::vector<std::unique_ptr<Item>>& batch) {
    std::map<std::tuple<long long, long long, std::string>, std::size_t> seen;
    std::vector<std::size_t> first;
    first.reserve(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const Shipment& s = batch[i]->shipment;
        first.push_back(seen.try_emplace({s.owner, s.pigNo, s.arrival}, i).first->second);
    }
    return first;
}

void ShipmentQueue::commit(Committer& committer, Batch batch) {
    // Keys in one order in every batch: two processes' batches never deadlock on the
    // owners they lock or on the reports they both store.
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
        const Shipment& x = a->shipment;
        const Shipment& y = b->shipment;
        return std::tie(x.owner, x.pigNo, x.arrival) < std::tie(y.owner, y.pigNo, y.arrival);
    });
    const Deadline giveUp = std::chrono::steady_clock::now() + waitLimit_;
    if (maxBatch_ > 1 && commitTogether(committer, batch, giveUp)) return;
    commitEach(committer, batch, giveUp);
}

void ShipmentQueue::raiseThresholds(long long breed, const std::optional<long long>& weight,
                                    const std::optional<long long>& price) {
    if (weight) thresholds_.raiseWeight(breed, *weight);
    if (price) thresholds_.raisePrice(*price);
}

bool ShipmentQueue::commitTogether(Committer& committer, Batch& batch, Deadline giveUp) {
    const auto failAll = [&](const std::exception_ptr& error) {
        for (auto& item : batch) fail(*item, error);
    };
    // A repeat inside the batch gets the answer of the first.
    const std::vector<std::size_t> first = firstOfEach(batch);
    std::vector<ShipmentBatch::Report> reports;
    std::vector<std::size_t> slot(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (first[i] != i) {
            slot[i] = slot[first[i]];
            continue;
        }
        slot[i] = reports.size();
        reports.push_back({&batch[i]->shipment, batch[i]->now, batch[i]->eventId});
    }
    for (;;) {
        std::vector<ShipmentBatch::Outcome> outcomes;
        bool committing = false;
        try {
            SqlSession& s = connected(committer);
            s.begin();
            outcomes = ShipmentBatch(s, &thresholds_).record(reports);
            committing = true;
            s.commit();
        } catch (const SqlRetryable& e) {
            if (committer.session) committer.session->rollback();
            if (std::chrono::steady_clock::now() < giveUp) continue;
            failAll(std::make_exception_ptr(SqlBusy(e.what())));
            return true;
        } catch (const SqlReadOnly&) {
            if (committer.session) committer.session->rollback();
            failAll(std::current_exception());
            return true;
        } catch (const SqlError&) {
            if (committer.session) committer.session->rollback();
            if (!committing) return false;
            failAll(std::current_exception()); // may or may not have landed: the client's repeat finds out
            return true;
        } catch (...) {
            if (committer.session) committer.session->rollback();
            failAll(std::current_exception());
            return true;
        }
        // Committed: the places read in the transaction hold.
        for (std::size_t i = 0; i < batch.size(); ++i) {
            ShipmentBatch::Outcome& o = outcomes[slot[i]];
            if (first[i] == i) raiseThresholds(batch[i]->shipment.breed, o.lastPlaceWeight, o.lastPlacePrice);
        }
        counted(batch);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const ShipmentBatch::Outcome& o = outcomes[slot[i]];
            if (o.refused) {
                fail(*batch[i], o.refused);
            } else {
                succeed(*batch[i], o.answer);
            }
        }
        return true;
    }
}

void ShipmentQueue::commitEach(Committer& committer, Batch& batch, Deadline giveUp) {
    auto& session = committer.session;
    const auto failAll = [&](const std::exception_ptr& error) {
        for (auto& item : batch) fail(*item, error);
    };
    while (!batch.empty()) {
        // A repeat inside the batch gets the answer of the first (its row has no answer
        // before the batch is complete).
        const std::vector<std::size_t> first = firstOfEach(batch);
        std::vector<std::string> answers;
        std::vector<ShipmentRepo::Recorded> learned;
        try {
            SqlSession& s = connected(committer);
            s.begin();
            std::vector<ShipmentRepo::Recorded> recorded;
            for (std::size_t i = 0; i < batch.size(); ++i) {
                const Item& item = *batch[i];
                if (first[i] != i) {
                    recorded.emplace_back();
                    continue;
                }
                try {
                    recorded.push_back(ShipmentRepo(s, &thresholds_).record(item.shipment, item.now, item.eventId));
                } catch (const SqlRetryable&) {
                    throw;
                } catch (const SqlReadOnly&) {
                    throw; // the whole batch is refused, not this report alone
                } catch (const std::exception&) {
                    throw RefusedReport{i, std::current_exception()};
                }
            }
            learned = recorded;
            answers = ShipmentRepo(s).complete(std::move(recorded));
            for (std::size_t i = 0; i < batch.size(); ++i) answers[i] = answers[first[i]];
            s.commit();
        } catch (const RefusedReport& refused) {
            session->rollback();
            fail(*batch[refused.index], refused.error);
            batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(refused.index));
            continue;
        } catch (const SqlRetryable& e) {
            if (session) session->rollback();
            if (std::chrono::steady_clock::now() < giveUp) continue;
            failAll(std::make_exception_ptr(SqlBusy(e.what())));
            return;
        } catch (...) {
            // A failed commit may or may not have landed: the client's repeat finds out.
            if (session) session->rollback();
            failAll(std::current_exception());
            return;
        }
        // Committed: the places read in the transaction hold.
        for (std::size_t i = 0; i < batch.size(); ++i) {
            raiseThresholds(batch[i]->shipment.breed, learned[i].lastPlaceWeight, learned[i].lastPlacePrice);
        }
        counted(batch);
        for (std::size_t i = 0; i < batch.size(); ++i) succeed(*batch[i], std::move(answers[i]));
        return;
    }
}
