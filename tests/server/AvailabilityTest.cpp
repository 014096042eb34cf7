// The server keeps answering what it can: a locked database holds up only the requests
// that need it, and those get a clear 503 in bounded time; running out of connections
// or file descriptors closes the longest-idle connection instead of refusing everyone.
#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <thread>

using Availability = testing::TestWithParam<Backend>;
INSTANTIATE_TEST_SUITE_P(Backends, Availability, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

namespace {

std::string shipmentBody(const TestOwner& o, int pig) {
    return "&pigNo=" + std::to_string(pig) +
           "&arrival=2026-01-01 10:00:00&bType=3&nType=0&weight=133&food=1&price=100" + o.owner();
}

// True once the server has closed `fd` (a read sees the end), false while it stays open.
bool closedByServer(int fd, int waitMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    char c = 0;
    return read(fd, &c, 1) <= 0;
}

} // namespace

TEST_P(Availability, ALockedDatabaseHoldsUpNoPingAndWaitersGetBusyInBoundedTime) {
    TestDb db(GetParam());
    TestServer server(db.url(), 0, [](ServerOptions& o) {
        o.threads = 2;
        o.dbWaitMs = 1000;
    });
    const auto r = server.post("pig/owners.php", "&uuid=u&owner=Lock&friend=0");
    ASSERT_EQ(r.status, 200);
    const TestOwner owner = registeredOwner(r);

    // Another process holds the database: the write lock, or on PostgreSQL the owners.
    db.session().begin();
    if (GetParam() == Backend::Postgres) db.session().script("LOCK TABLE owners IN ACCESS EXCLUSIVE MODE");
    db.session().query("INSERT INTO flags (name, value) VALUES ('held', '1')");

    constexpr int kWaiting = 6; // more than the server has threads for the database
    std::vector<int> statuses(kWaiting, -1);
    std::vector<std::string> headers(kWaiting);
    std::vector<std::thread> clients;
    for (int i = 0; i < kWaiting; ++i) {
        clients.emplace_back([&, i] {
            statuses[i] =
                rawStatus(server.port(), "POST", "/pig/bye.php", shipmentBody(owner, i + 1), 15000, &headers[i]);
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(rawStatus(server.port(), "POST", "/pig/ping", "", 3000), 200) << "ping waited for the database";
    for (auto& c : clients) c.join();
    for (int i = 0; i < kWaiting; ++i) {
        EXPECT_EQ(statuses[i], 503) << "request " << i << " (0: no answer in 15 s)";
        EXPECT_NE(headers[i].find("\r\nRetry-After: "), std::string::npos) << headers[i];
    }
    db.session().rollback();
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), 0);
    // Once the database is free the same reports go through, each once.
    for (int i = 0; i < kWaiting; ++i) EXPECT_EQ(server.post("pig/bye.php", shipmentBody(owner, i + 1)).status, 200);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), kWaiting);
}

// A report waits for its batch's commit without a database thread: on a server with two
// of them, reports held up by a locked table neither stop other requests that need the
// database nor cap how many reports one commit takes.
TEST_P(Availability, ReportsWaitingForTheirCommitHoldNoDatabaseThread) {
    TestDb db(GetParam());
    const int committers = GetParam() == Backend::Postgres ? 2 : 1;
    TestServer server(db.url(), 0, [&](ServerOptions& o) {
        o.threads = 2;
        o.shipmentCommitters = committers;
        o.dbWaitMs = 5000;
        o.metricsHost = "127.0.0.1";
        o.metricsPort = 0;
    });
    constexpr int kReports = 24;
    std::vector<TestOwner> owners;
    for (int i = 0; i < kReports; ++i) {
        const auto r = server.post("pig/owners.php", "&uuid=u" + std::to_string(i) + "&owner=W&friend=0");
        ASSERT_EQ(r.status, 200);
        owners.push_back(registeredOwner(r));
    }

    db.session().begin();
    if (GetParam() == Backend::Postgres) db.session().script("LOCK TABLE shipments IN EXCLUSIVE MODE");
    db.session().query("INSERT INTO flags (name, value) VALUES ('held', '1')");
    std::vector<HttpResult> answers(kReports);
    std::vector<std::thread> clients;
    for (int i = 0; i < kReports; ++i) {
        clients.emplace_back([&, i] { answers[i] = server.post("pig/bye.php", shipmentBody(owners[i], 1)); });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto read = server.post("pig/adChange.php", owners[0].owner());
    EXPECT_EQ(read.status, 200) << "a read waited behind the reports: " << read.body;
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), 0);
    db.session().rollback();
    for (auto& c : clients) c.join();

    for (int i = 0; i < kReports; ++i) EXPECT_EQ(answers[i].status, 200) << i << ": " << answers[i].body;
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM shipments"), kReports);
    // Each committer may have taken one report before the lock; the rest went in together.
    const std::string metrics = httpRequest(server.app().metricsPort(), "GET", "/metrics").body;
    const auto figure = [&](const std::string& name) {
        const auto at = metrics.find("\n" + name + " ");
        return at == std::string::npos ? -1 : std::stoll(metrics.substr(at + name.size() + 2));
    };
    EXPECT_EQ(figure("hogmire_shipment_reports_total"), kReports);
    EXPECT_LE(figure("hogmire_shipment_batches_total"), committers + 1) << metrics;
}

TEST(Connections, AtTheCapTheLongestIdleConnectionMakesRoom) {
    TestDb db(Backend::Sqlite);
    TestServer server(db.url(), 0, [](ServerOptions& o) { o.maxConnections = 8; });
    std::vector<int> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(rawConnect(server.port()));
        ASSERT_GE(idle.back(), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // an order of arrival
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rawStatus(server.port(), "POST", "/pig/ping", "", 3000), 200) << i;
    EXPECT_TRUE(closedByServer(idle.front(), 2000)) << "the oldest idle connection was kept";
    EXPECT_FALSE(closedByServer(idle.back(), 200)) << "the newest idle connection was closed";
    for (const int fd : idle) close(fd);
}

TEST(Connections, OutOfFileDescriptorsNewClientsAreServedWithoutSpinning) {
    TestDb db(Backend::Sqlite);
    // The cap the open-file limit leaves, and a cap set above what the limit allows.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--max-connections", "1000"}}) {
        SCOPED_TRACE(args.empty() ? "derived cap" : "cap above the limit");
        ServerProcess server(db.url(), args, 64);
        std::vector<int> idle;
        for (int i = 0; i < 90; ++i) idle.push_back(rawConnect(server.port()));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long long before = server.cpuTicks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // At most a fifth of a core while holding its connections (a spinning accept takes all of one).
        EXPECT_LT(server.cpuTicks() - before, sysconf(_SC_CLK_TCK) * 3 / 10);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(rawStatus(server.port(), "POST", "/pig/ping", "", 3000), 200) << "ping " << i;
        }
        for (const int fd : idle) {
            if (fd >= 0) close(fd);
        }
    }
}
