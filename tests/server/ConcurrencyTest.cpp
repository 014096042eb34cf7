// Many writers at once: owner numbers, shipment dedup and ranks must hold, also with
// several server processes on one PostgreSQL database.
#include "ServerProcess.h"
#include "TestServer.h"
#include "RankingRepo.h"
#include "SessionPool.h"
#include "TextRules.h"

#include "Clock.h"
#include "PgCluster.h"
#include "Schema.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using Concurrency = ServerTest;
// Each TEST_P below runs once per backend. The MultiProcess tests are plain TESTs because they
// need PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, Concurrency, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

namespace {

// Runs work(0) to work(threads - 1) at the same time and returns when all are done, so callers may
// let the threads write to their locals by reference. An exception that escapes work ends the
// whole test program.
template <typename F>
void inThreads(int threads, F&& work) {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back([&, t] { work(t); });
    for (auto& th : pool) th.join();
}

} // namespace

TEST_P(Concurrency, ParallelRegistrationsGetDistinctNumbers) {
    // One list per thread, so that no lock is needed.
    std::vector<std::vector<long long>> numbers(8);
    inThreads(8, [&](int t) {
        for (int i = 0; i < 15; ++i) {
            const auto r = server->post("pig/owners.php", "&uuid=d" + std::to_string(t) + "&owner=N&friend=0");
            numbers[t].push_back(std::stoll(r.body.substr(0, r.body.find(','))));
        }
    });
    std::set<long long> all;
    for (const auto& v : numbers) all.insert(v.begin(), v.end());
    // 8 threads with 15 registrations each. A thread repeats its uuid, and each registration must
    // still get a number of its own.
    EXPECT_EQ(all.size(), 120u);
    EXPECT_EQ(*all.begin(), 2);
}

// Eight threads send the same pig number for the same owner. Each must get the same answer, and
// the points must be 1300, not 8 times that.
TEST_P(Concurrency, TheSameShipmentSentAtOnceCountsOnce) {
    const auto a = registerOwner("A");
    std::vector<std::string> answers(8);
    inThreads(8, [&](int t) { answers[t] = ship(a, 42, 3, 133, 1300).body; });
    for (const auto& ans : answers) EXPECT_EQ(ans, answers[0]);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM shipments"), 1);
    EXPECT_EQ(db->count("SELECT total_points FROM owners WHERE owner_no = $1", {a.no}), 1300);
}

TEST_P(Concurrency, RankCountsStayExactUnderParallelShipments) {
    std::vector<TestOwner> owners;
    for (int i = 0; i < 8; ++i) owners.push_back(registerOwner("O" + std::to_string(i)));
    inThreads(8, [&](int t) {
        // The prices keep the totals apart: thread t ends at 444 * (t + 1) + 66 points, so 510 for
        // the first and 954 for the second.
        for (int pig = 0; pig < 12; ++pig) ship(owners[t], pig + 1, 3, 133, 37 * (t + 1) + pig);
    });
    const auto checkRanks = [&] {
        for (const long long kind : {1LL, 3LL, 4LL}) {
            // An owner's count may sit in a bucket or still be waiting as a delta, so the two sums
            // are added. Per kind they must come to the 8 owners, each counted once.
            EXPECT_EQ(db->count("SELECT (SELECT COALESCE(SUM(n), 0) FROM rank_buckets WHERE kind = $1) + "
                                "(SELECT COALESCE(SUM(delta), 0) FROM rank_deltas WHERE kind = $1)",
                                {kind}),
                      8);
        }
        // Every owner's rank from the buckets agrees with a plain count.
        const auto rows = text_rules::split(server->post("pig/ranking_103.php", "&selectRank=1&owner=1").body, ',');
        // One leading count, then four fields per owner. For owner i the value is at 2 + 4 * i and
        // the rank at 4 + 4 * i.
        ASSERT_EQ(rows.size(), 1u + 4 * 8);
        for (std::size_t i = 0; i < 8; ++i) {
            const long long value = std::stoll(rows[2 + 4 * i]);
            EXPECT_EQ(std::stoll(rows[4 + 4 * i]),
                      1 + db->count("SELECT COUNT(*) FROM owners WHERE total_points > $1", {value}));
        }
    };
    checkRanks();
    // Folding the deltas changes no rank.
    inTransaction(db->session(), [&] { RankingRepo(db->session()).compact(); });
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM rank_deltas"), 0);
    // The sum of 8 could hide a bucket below zero made up for by another one, so that is checked
    // separately.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM rank_buckets WHERE n < 0"), 0);
    checkRanks();
}

TEST(MultiProcess, TwoServerProcessesOnOnePostgresGiveTheSameAnswers) {
    TestDb db(Backend::Postgres);
    const ServerProcess one(db.url());
    const ServerProcess two(db.url());
    const ServerProcess* servers[] = {&one, &two};
    std::vector<TestOwner> owners;
    // Registrations alternate between the processes but run one after another, so the numbers must
    // come out as 2 to 7 without a gap, whichever process hands them out.
    for (int i = 0; i < 6; ++i) {
        const auto r = servers[i % 2]->post("pig/owners.php", "&uuid=u&owner=P" + std::to_string(i) + "&friend=0");
        ASSERT_EQ(r.status, 200);
        owners.push_back(registeredOwner(r));
    }
    for (std::size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(owners[i].no, static_cast<long long>(i) + 2);
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // Prices go 100, 200, 300, 100, 200, 300, which makes three pairs of equal totals.
        const std::string body = "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&nType=0&weight=133&food=1&price=" +
                                 std::to_string(100 * (i % 3 + 1)) + owners[i].owner();
        const auto first = servers[i % 2]->post("pig/bye.php", body);
        ASSERT_EQ(first.status, 200);
        // The retry reaches the other process and is still counted once.
        EXPECT_EQ(servers[(i + 1) % 2]->post("pig/bye.php", body).body, first.body);
    }
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), 6);
    const std::string paths[][2] = {
        {"pig/ranking_103.php", "&selectRank=1&owner=1"},
        {"pig/ranking_103.php", "&selectRank=1" + owners[3].owner()},
        {"pig/ranking_103.php", "&selectRank=3&owner=1"},
        {"pig/ranking_103.php", "&bType=3"},
        {"pig/news.php", owners[0].owner()},
        {"pig/adChange.php", owners[0].owner()},
    };
    for (const auto& [path, body] : paths) {
        const auto a = one.post(path, body);
        EXPECT_EQ(a.status, 200) << path;
        EXPECT_EQ(a.body, two.post(path, body).body) << path << body;
    }
    // Ties: owners 0 and 3 shipped at 100 points, so they share the lowest rank.
    const auto top = text_rules::split(one.post("pig/ranking_103.php", "&selectRank=1&owner=1").body, ',');
    // 1 + 6 * 4 fields. The totals 300, 300, 200, 200, 100, 100 give the ranks 1, 1, 3, 3, 5, 5,
    // since a tie uses up the places behind it.
    ASSERT_EQ(top.size(), 25u);
    EXPECT_EQ(top[4], "1");
    EXPECT_EQ(top[8], "1");
    EXPECT_EQ(top[12], "3");
    EXPECT_EQ(top[20], "5");
    EXPECT_EQ(top[24], "5");
}

TEST_P(Concurrency, AServerKilledMidWriteLeavesNoHalfShipment) {
    std::vector<TestOwner> owners;
    for (int i = 0; i < 4; ++i) owners.push_back(registerOwner("K" + std::to_string(i)));
    // A second process on the fixture's database. The fixture's own server outlives it and takes
    // the retries.
    ServerProcess victim(db->url());
    // The body depends on nothing but t and pig, so a retry repeats the first attempt exactly and
    // can be recognised as the same shipment.
    const auto report = [&](int t, int pig) {
        return "&pigNo=" + std::to_string(pig) +
               "&arrival=2026-01-01 10:00:00&bType=3&nType=0&weight=133&food=1&price=" +
               std::to_string(100 + pig % 50) + owners[t].owner();
    };
    std::vector<int> attempted(4, 0);
    std::atomic<bool> killed{false};
    inThreads(5, [&](int t) {
        // The fifth thread sends nothing. It lets the others write for 300 ms and then kills the
        // server with a signal that leaves it no chance to finish or clean up.
        if (t == 4) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            killed = true;
            victim.stop(SIGKILL);
            return;
        }
        try {
            while (attempted[t] < 100000) {
                // Counted before sending, so that the report under way at the kill is among those
                // retried below.
                ++attempted[t];
                victim.post("pig/bye.php", report(t, attempted[t]));
            }
        } catch (const std::exception&) {
            // the server is gone
        }
    });
    ASSERT_TRUE(killed);
    // The totals kept on the owners must agree with the shipment rows, and no row may lack its
    // answer. A shipment written by halves would break one of these.
    const auto consistent = [&] {
        EXPECT_EQ(db->count("SELECT COALESCE(SUM(pig_count), 0) FROM owners"),
                  db->count("SELECT COUNT(*) FROM shipments"));
        EXPECT_EQ(db->count("SELECT COALESCE(SUM(total_points), 0) FROM owners"),
                  db->count("SELECT COALESCE(SUM(price), 0) FROM shipments"));
        EXPECT_EQ(db->count("SELECT COUNT(*) FROM shipments WHERE answer = ''"), 0);
    };
    // Checked before any retry, while the database is still as the kill left it.
    consistent();
    // The clients retry everything they sent; each report ends up stored exactly once.
    long long total = 0;
    for (int t = 0; t < 4; ++t) {
        for (int pig = 1; pig <= attempted[t]; ++pig)
            ASSERT_EQ(server->post("pig/bye.php", report(t, pig)).status, 200);
        total += attempted[t];
    }
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM shipments"), total);
    consistent();
}

// A database of the build before the ranked owners got a count of their own and the
// points their middle buckets: the migration counts them, and every later answer carries
// the number and the owner's place.
TEST_P(Concurrency, TheRankedOwnersOfAnOlderDatabaseAreCountedWhenItIsMigrated) {
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    registerOwner("C"); // never ships: not ranked
    ASSERT_EQ(ship(a, 1, 3, 133, 100).status, 200);
    ASSERT_EQ(ship(b, 1, 3, 133, 200).status, 200);
    ASSERT_EQ(ship(b, 2, 3, 133, 200).status, 200);
    // The server is stopped before its tables are edited, and the restart below finds the older
    // schema version and migrates.
    server.reset();
    db->session().script(
        "DELETE FROM rank_buckets WHERE kind IN (4, 5); DELETE FROM rank_deltas WHERE kind IN (4, 5); "
        "DELETE FROM schema_version WHERE version >= 5");
    restartAt("2026-06-01 10:00:00");
    const auto d = registerOwner("D");
    // A now has 200 points. The next two fields are its place and the number of ranked owners, 2
    // because C has shipped nothing.
    const auto first = text_rules::split(ship(a, 2, 3, 133, 100).body, ',');
    EXPECT_EQ(first.at(4), "2"); // behind B's 400
    EXPECT_EQ(first.at(5), "2");
    // D's first shipment makes it the third ranked owner, and its 100 points put it last.
    const auto second = text_rules::split(ship(d, 1, 3, 133, 100).body, ',');
    EXPECT_EQ(second.at(4), "3");
    EXPECT_EQ(second.at(5), "3");
}

TEST_P(Concurrency, ClockOffsetMovesTheServerTime) {
    restartAt("2031-07-04 12:00:00");
    const auto time = server->post("pig/ntimer.php", "&owner=0&cash=3").body;
    const auto parsed = Clock::parseLocalDateTime(time); // the tests run in UTC
    ASSERT_TRUE(parsed) << time;
    // Allows 5 seconds for the time that passes between the restart and the answer.
    EXPECT_LE(std::llabs(*parsed - *Clock::parseLocalDateTime("2031-07-04 12:00:00")), 5);
}

TEST(MultiProcess, ProcessesStartingTogetherOnANewDatabaseMigrateItOnce) {
    const std::string url = PgCluster::shared().createDatabase();
    std::unique_ptr<ServerProcess> servers[3];
    // Each thread fills its own slot. All three processes find the database empty and have to
    // agree on who migrates it.
    inThreads(3, [&](int t) { servers[t] = std::make_unique<ServerProcess>(url); });
    for (const auto& s : servers) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->post("pig/adChange.php", "&owner=0").body, "0");
    }
    auto db = openDatabase(url);
    auto session = db->connect();
    // Each step recorded once.
    EXPECT_EQ(session->query("SELECT COUNT(*) FROM schema_version")[0].integer(0), schema::kVersion);
}
