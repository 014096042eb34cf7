// Reports committed together keep every promise of a report committed alone: stored
// once, answered after the commit, a repeat answered the same, a bad one failing alone.
#include "OwnerRepo.h"
#include "RankingRepo.h"
#include "ShipmentBatch.h"
#include "ShipmentQueue.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using ShipmentBatches = testing::TestWithParam<Backend>;
INSTANTIATE_TEST_SUITE_P(Backends, ShipmentBatches, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

namespace {

Shipment report(long long owner, long long pig, long long price, long long breed = 3, long long weight = 133) {
    Shipment p;
    p.owner = owner;
    p.pigNo = pig;
    p.arrival = "2026-01-01 10:00:00";
    p.breed = breed;
    p.weight = weight;
    p.food = "1";
    p.price = price;
    return p;
}

// Owners: one that shipped before (points 500), one that never did, one far ahead (5000),
// one just behind the first (835) and one at 910, in the bucket of 40 the newcomer's 900
// falls in; their counts partly folded into the buckets, partly still deltas. 1100
// earlier pigs of breed 3 at 150 kg and 900 points fill the shown national places; an
// event runs with two of the owners in it.
struct Seeded {
    long long a, fresh, ahead, behind, near, event;
};

Seeded seed(TestDb& db) {
    SqlSession& s = db.session();
    Seeded o{};
    for (long long* owner : {&o.a, &o.fresh, &o.ahead, &o.behind, &o.near}) {
        *owner = OwnerRepo(s).add("u", "N", "h", 0);
    }
    const auto ship = [&](std::vector<Shipment> reports) {
        s.begin();
        ShipmentRepo repo(s);
        std::vector<ShipmentRepo::Recorded> recorded;
        for (const auto& r : reports) recorded.push_back(repo.record(r, 0, 0));
        repo.complete(std::move(recorded));
        s.commit();
    };
    ship({report(o.a, 1, 500), report(o.ahead, 1, 5000), report(o.behind, 1, 800)});
    s.begin();
    RankingRepo(s).compact();
    s.commit();
    ship({report(o.behind, 2, 35), report(o.near, 1, 910)});
    s.begin();
    s.query(
        "WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < 1100) "
        "INSERT INTO shipments (owner_no, pig_no, arrival, b_type, n_type, weight, food, price, shipped_at, answer) "
        "SELECT $1, 1000 + i, 'x', 3, 0, 150, '1', 900, 0, '' FROM g",
        {o.ahead});
    s.commit();
    s.query("INSERT INTO events (starts_at, ends_at, results_until) VALUES (0, 9000000000, 9000000000)");
    o.event = db.count("SELECT MAX(id) FROM events");
    for (const long long owner : {o.a, o.behind}) {
        s.query("INSERT INTO event_entries (event_id, owner_no, course, points, entered_at) VALUES ($1, $2, 1, 0, 0)",
                {o.event, owner});
    }
    return o;
}

// Shipment numbers may differ: a repeat stored one by one uses up a number.
std::string withoutNumber(const std::string& answer) { return answer.substr(answer.find(',') + 1); }

// What a batch leaves behind besides its answers.
std::string storedState(TestDb& db) {
    std::string out;
    for (const char* sql : {"SELECT owner_no, total_points, pig_count FROM owners ORDER BY owner_no",
                            "SELECT owner_no, points FROM event_entries ORDER BY owner_no",
                            "SELECT kind, bucket, SUM(delta) FROM rank_deltas GROUP BY kind, bucket "
                            "HAVING SUM(delta) <> 0 ORDER BY kind, bucket",
                            "SELECT owner_no, pig_no, weight, price, answer FROM shipments WHERE pig_no < 1000 "
                            "ORDER BY owner_no, pig_no"}) {
        for (const auto& row : db.session().query(sql)) {
            for (std::size_t c = 0; c + 1 < row.cells.size(); ++c) out += row.text(c) + ",";
            out += withoutNumber(row.text(row.cells.size() - 1)); // the answer, or a plain figure
            out += "\n";
        }
    }
    return out;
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

// The batch's few statements must give each report the answer it would have had on its
// own after the batch's earlier reports: its owner's place among owners the batch moves,
// national places among the batch's own pigs, the first answer of a repeat.
TEST_P(ShipmentBatches, ABatchAnswersAndStoresExactlyAsItsReportsOneAfterAnother) {
    TestDb together(GetParam());
    TestDb alone(GetParam());
    const Seeded o = seed(together);
    ASSERT_EQ(seed(alone).a, o.a);

    // In owner order, as the queue hands them over.
    const std::vector<Shipment> reports = {
        report(o.a, 10, 1000, 3, 160), // above the 1100 pigs: placed
        report(o.a, 11, 50, 3, 120),   // below them: no place, by weight or by price
        report(o.fresh, 1, 300, 5, 40),    report(o.fresh, 2, 300, 5, 45),
        report(o.fresh, 3, 300, 5, 40), // ties its first, under its second
        report(o.ahead, 1, 5000),       // stored before: its first answer
        report(o.behind, 5, 2000, 3, 170),
    };
    together.session().begin();
    std::vector<ShipmentBatch::Report> batch;
    for (const auto& r : reports) batch.push_back({&r, 100, o.event});
    const auto outcomes = ShipmentBatch(together.session()).record(batch);
    together.session().commit();

    alone.session().begin();
    ShipmentRepo repo(alone.session());
    std::vector<ShipmentRepo::Recorded> recorded;
    for (const auto& r : reports) recorded.push_back(repo.record(r, 100, o.event));
    const auto expected = repo.complete(std::move(recorded));
    alone.session().commit();

    ASSERT_EQ(outcomes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FALSE(outcomes[i].refused) << i;
        EXPECT_EQ(withoutNumber(outcomes[i].answer), withoutNumber(expected[i])) << i;
    }
    EXPECT_EQ(storedState(together), storedState(alone));
    EXPECT_TRUE(outcomes[1].lastPlaceWeight.has_value()) << "the last shown place is learned";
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

// Reports queue faster than a held database takes them: each is answered busy within
// about twice the wait limit, not after every report queued before it has had its own
// wait, and none is stored.
TEST_P(ShipmentBatches, AReportQueuedPastTheWaitLimitIsRefusedWithoutWaitingItsTurn) {
    TestDb db(GetParam());
    auto database = openDatabase(db.url());
    const long long a = OwnerRepo(db.session()).add("u", "A", "h", 0);
    constexpr std::chrono::milliseconds kLimit(300);
    ShipmentQueue queue(*database, kLimit, 1, 1); // one at a time, each trying for the whole limit
    WriteBlock block(db);
    constexpr int kReports = 20;
    std::mutex mutex;
    std::condition_variable done;
    int busy = 0;
    int answered = 0;
    for (int i = 0; i < kReports; ++i) {
        queue.submit(report(a, i + 1, 300), 0, 0, [&](const std::string&, const std::exception_ptr& error) {
            std::lock_guard lock(mutex);
            try {
                if (error) std::rethrow_exception(error);
            } catch (const SqlBusy&) {
                ++busy;
            } catch (...) {}
            ++answered;
            done.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex);
        // One by one each would take the limit: 20 of them 6 s.
        EXPECT_TRUE(done.wait_for(lock, kLimit * 10, [&] { return answered == kReports; }))
            << answered << " answered while the database was held";
    }
    block.release();
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return answered == kReports; });
    EXPECT_EQ(busy, kReports);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), 0);
}
