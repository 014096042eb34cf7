// Reports committed together keep every promise of a report committed alone: stored
// once, answered after the commit, a repeat answered the same, a bad one failing alone.
#include "OwnerRepo.h"
#include "ShipmentQueue.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <thread>

using ShipmentBatches = testing::TestWithParam<Backend>;
INSTANTIATE_TEST_SUITE_P(Backends, ShipmentBatches, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

namespace {

Shipment report(long long owner, long long pig, long long price) {
    Shipment p;
    p.owner = owner;
    p.pigNo = pig;
    p.arrival = "2026-01-01 10:00:00";
    p.breed = 3;
    p.weight = 133;
    p.food = "1";
    p.price = price;
    return p;
}

// Holds the shipments against writers until release(), so that reports queue up.
class WriteBlock {
public:
    explicit WriteBlock(TestDb& db) : s_(db.session()) {
        s_.begin();
        if (s_.dialect() == Dialect::Postgres) s_.script("LOCK TABLE shipments IN EXCLUSIVE MODE");
        s_.query("INSERT INTO flags (name, value) VALUES ('block', '1')");
    }
    void release() { s_.rollback(); }

private:
    SqlSession& s_;
};

} // namespace

TEST_P(ShipmentBatches, ReportsWaitingTogetherShareOneCommitAndEachGetsItsOwnAnswer) {
    TestDb db(GetParam());
    auto database = openDatabase(db.url());
    ShipmentQueue queue(*database, std::chrono::milliseconds(5000));
    // Each committer may take one report before the rest queue up behind the lock.
    std::vector<long long> owners;
    for (std::size_t i = 0; i < std::max<std::size_t>(8, 3 * queue.committers()); ++i) {
        owners.push_back(OwnerRepo(db.session()).add("u", "B" + std::to_string(i), "h", 0));
    }

    WriteBlock block(db);
    std::vector<std::string> answers(owners.size());
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < owners.size(); ++i) {
        clients.emplace_back([&, i] { answers[i] = queue.record(report(owners[i], 1, 100 * (i + 1)), 0, 0); });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), 0);
    block.release();
    for (auto& c : clients) c.join();

    EXPECT_LE(queue.batches(), queue.committers() + 1) << "the reports that queued up went in one batch";
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), static_cast<long long>(owners.size()));
    for (std::size_t i = 0; i < owners.size(); ++i) {
        SCOPED_TRACE(i);
        const auto stored = db.session().query("SELECT answer, price FROM shipments WHERE owner_no = $1", {owners[i]});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].text(0), answers[i]);
        EXPECT_EQ(stored[0].integer(1), static_cast<long long>(100 * (i + 1)));
        // id, weight rank, price rank, total points, owner rank, ranked owners
        EXPECT_NE(answers[i].find("," + std::to_string(100 * (i + 1)) + ","), std::string::npos) << answers[i];
    }
}

TEST_P(ShipmentBatches, ARefusedReportFailsAloneAndARepeatInTheSameBatchCountsOnce) {
    TestDb db(GetParam());
    auto database = openDatabase(db.url());
    const long long a = OwnerRepo(db.session()).add("u", "A", "h", 0);
    const long long b = OwnerRepo(db.session()).add("u", "B", "h", 0);
    ShipmentQueue queue(*database, std::chrono::milliseconds(5000));

    struct Sent {
        Shipment shipment;
        bool refused;
    };
    const std::vector<Sent> sent = {
        {report(a, 1, 300), false}, {report(99'999, 1, 300), true}, // no such owner
        {report(b, 7, 500), false}, {report(a, 1, 300), false},     // the first one again
        {report(b, 8, 200), false},
    };
    WriteBlock block(db);
    std::vector<std::string> answers(sent.size());
    std::vector<bool> failed(sent.size(), false);
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        clients.emplace_back([&, i] {
            try {
                answers[i] = queue.record(sent[i].shipment, 0, 0);
            } catch (const SqlError&) {
                failed[i] = true;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    block.release();
    for (auto& c : clients) c.join();

    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(failed[i], sent[i].refused) << i;
    EXPECT_EQ(answers[0], answers[3]);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), 3);
    EXPECT_EQ(db.count("SELECT total_points FROM owners WHERE owner_no = $1", {a}), 300);
    EXPECT_EQ(db.count("SELECT total_points FROM owners WHERE owner_no = $1", {b}), 700);
    EXPECT_EQ(db.count("SELECT pig_count FROM owners WHERE owner_no = $1", {b}), 2);
}

TEST_P(ShipmentBatches, ADatabaseHeldPastTheWaitLimitAnswersBusyAndStoresNothing) {
    TestDb db(GetParam());
    auto database = openDatabase(db.url());
    const long long a = OwnerRepo(db.session()).add("u", "A", "h", 0);
    ShipmentQueue queue(*database, std::chrono::milliseconds(600));
    WriteBlock block(db);
    EXPECT_THROW(queue.record(report(a, 1, 300), 0, 0), SqlBusy);
    block.release();
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), 0);
    EXPECT_FALSE(queue.record(report(a, 1, 300), 0, 0).empty());
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), 1);
}
