// The HTTP layer on its own: body framing a proxy in front could read differently, HEAD
// and 405 answers, the operators' figures, answers given later.
#include "HttpServer.h"
#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

namespace {

// Gives each test a new SQLite database and a server on it that also serves metrics on a port of
// their own.
class Http : public testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDb>(Backend::Sqlite);
        server = std::make_unique<TestServer>(db->url(), 0, [](ServerOptions& o) {
            o.metricsHost = "127.0.0.1";
            // Port 0 lets the system pick a free port, so the metrics test has to ask the running
            // server which one it got.
            o.metricsPort = 0;
        });
    }
    unsigned short port() const { return server->port(); }

    // Declared before the server because members are destroyed in reverse order: the server goes
    // first, then the database it uses.
    std::unique_ptr<TestDb> db;
    std::unique_ptr<TestServer> server;
};

// Counts status line starts, so two answers back to back give 2. A body containing the same text
// would be counted as well.
std::size_t answers(const std::string& data) {
    std::size_t n = 0;
    for (auto at = data.find("HTTP/1.1 "); at != std::string::npos; at = data.find("HTTP/1.1 ", at + 1)) ++n;
    return n;
}

// A complete request to send right behind another one's body. An answer to it shows that the
// server took those bytes as a new request.
const std::string kSmuggled = "GET /pig/ping HTTP/1.1\r\nHost: x\r\n\r\n";

} // namespace

TEST_F(Http, AnUntrustworthyBodyFramingIsRefusedAndTheConnectionClosed) {
    const std::string framings[] = {
        "Transfer-Encoding: xchunked\r\n",
        "Transfer-Encoding: gzip\r\n",
        "Transfer-Encoding: chunked, identity\r\n",
        "Transfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n",
        "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n",
        "Transfer-Encoding: chunked\r\nContent-Length: 0\r\n",
    };
    // The bytes after the headers are an empty chunked body and then kSmuggled. A server that
    // accepted one of these framings as chunked would go on to answer the GET too.
    for (const auto& framing : framings) {
        SCOPED_TRACE(framing);
        const auto r =
            rawExchange(port(), "POST /pig/ping HTTP/1.1\r\nHost: x\r\n" + framing + "\r\n0\r\n\r\n" + kSmuggled);
        // With position 0, rfind() looks at the start of the data alone, so this is a "starts
        // with" test.
        EXPECT_EQ(r.data.rfind("HTTP/1.1 400", 0), 0u) << r.data;
        EXPECT_EQ(answers(r.data), 1u) << "the rest was taken as another request:\n" << r.data;
        // Once the framing is refused, nothing tells where the next request would begin, so the
        // connection cannot be used further.
        EXPECT_TRUE(r.closed);
    }
    // Plain chunked, in any letter case, stays usable and keeps the connection.
    for (const std::string te : {"chunked", "Chunked", " chunked "}) {
        // The value follows the colon directly: "chunked" tests a header without a space, "
        // chunked " one with spaces on both sides. The body is one chunk of 3 bytes, "abc", and
        // the closing chunk of size 0.
        const auto r = rawExchange(port(),
                                   "POST /pig/ping HTTP/1.1\r\nHost: x\r\nTransfer-Encoding:" + te +
                                       "\r\n\r\n3\r\nabc\r\n0\r\n\r\n" + kSmuggled,
                                   500);
        EXPECT_EQ(r.data.rfind("HTTP/1.1 200", 0), 0u) << te << "\n" << r.data;
        // The second answer belongs to the GET behind the body. It can come only if the body was
        // read exactly to its end and the connection stayed open.
        EXPECT_EQ(answers(r.data), 2u) << te << "\n" << r.data;
    }
}

TEST_F(Http, HeadAnswersTellTheLengthButCarryNoBody) {
    for (const std::string target : {"/pig/ping", "/pig/support.php?l=ja", "/pig/credit.php", "/pig/rule.php"}) {
        SCOPED_TRACE(target);
        // A second request right behind: a body left in the HEAD answer would stand before its answer.
        const auto r = rawExchange(
            port(), "HEAD " + target +
                        " HTTP/1.1\r\nHost: x\r\n\r\nGET /pig/ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(r.data.rfind("HTTP/1.1 200", 0), 0u) << r.data;
        const auto end = r.data.find("\r\n\r\n");
        ASSERT_NE(end, std::string::npos) << r.data;
        // The blank line is 4 characters long, so end + 4 is the first byte after the HEAD
        // answer's headers. The next status line must stand exactly there.
        EXPECT_EQ(r.data.compare(end + 4, 9, "HTTP/1.1 "), 0) << r.data;
        EXPECT_NE(r.data.substr(0, end).find("Content-Length: "), std::string::npos);
        // The search runs over both answers, so the GET's length must not be 0 either.
        EXPECT_EQ(r.data.find("Content-Length: 0\r\n"), std::string::npos) << "the length of the body left out";
    }
}

TEST_F(Http, MethodNotAllowedNamesTheAllowedOnes) {
    struct Case {
        std::string method, target, allowed;
    };
    // Known paths, each asked with a method it does not take. HEAD on a path that takes POST is
    // refused like GET.
    for (const auto& c : {Case{"GET", "/pig/ntimer.php", "POST"}, Case{"HEAD", "/pig/bye.php", "POST"},
                          Case{"PUT", "/pig/owners.php", "POST"}, Case{"POST", "/pig/support.php", "GET"},
                          Case{"DELETE", "/pig/rule.php", "GET"}}) {
        SCOPED_TRACE(c.method + " " + c.target);
        std::string headers;
        EXPECT_EQ(rawStatus(port(), c.method, c.target, "", 2000, &headers), 405);
        const auto allow = headers.find("\r\nAllow: ");
        ASSERT_NE(allow, std::string::npos) << headers;
        // `allow` points at the line break before the header, so the search for the header's end
        // starts 2 characters later; otherwise it would find that same break and cut out nothing.
        // Looking for the method inside the line lets the server name others beside it.
        EXPECT_NE(headers.substr(allow, headers.find("\r\n", allow + 2) - allow).find(c.allowed), std::string::npos)
            << headers;
    }
}

TEST_F(Http, MetricsAreServedApartInThePrometheusFormat) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server->post("pig/ping", "").status, 200);
    // One good and one bad request to the same endpoint: the figures below must show 2 requests
    // but 1 client error.
    EXPECT_EQ(server->post("pig/ntimer.php", "&owner=1").status, 200);
    EXPECT_EQ(server->post("pig/ntimer.php", "&owner=x").status, 400);
    const unsigned short metrics = server->app().metricsPort();
    ASSERT_NE(metrics, 0);
    const auto text = httpRequest(metrics, "GET", "/metrics").body;
    // Lines with a known value end in a line break, so that 3 does not also match 30. The last
    // three stop before the value, which depends on the run.
    for (const std::string line : {
             "hogmire_requests_total{endpoint=\"pig/ping\"} 3\n",
             "hogmire_requests_total{endpoint=\"pig/ntimer.php\"} 2\n",
             "hogmire_client_errors_total{endpoint=\"pig/ntimer.php\"} 1\n",
             "hogmire_server_errors_total{endpoint=\"pig/ping\"} 0\n",
             "hogmire_request_duration_seconds_bucket{endpoint=\"pig/ping\",le=\"+Inf\"} 3\n",
             "hogmire_request_duration_seconds_count{endpoint=\"pig/ntimer.php\"} 2\n",
             "# TYPE hogmire_request_duration_seconds histogram\n",
             "# TYPE hogmire_database_wait_seconds histogram\n",
             "hogmire_database_wait_seconds_bucket{le=\"+Inf\"} ",
             "hogmire_connections_open ",
             "hogmire_connections_limit ",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
    }
    // Every sample line is NAME{LABELS} VALUE or NAME VALUE; buckets never fall.
    long long previous = -1;
    // Each round cuts out one line and steps over its line break. If the last line has none,
    // substr() takes the rest and `at` passes the end, which stops the loop.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string line = text.substr(at, text.find('\n', at) - at);
        at += line.size() + 1;
        if (line.empty() || line[0] == '#') continue;
        // The value stands after the last space; what comes before it is the name with its labels.
        const auto space = line.rfind(' ');
        ASSERT_NE(space, std::string::npos) << line;
        // Digits and dots are all a value may hold here, so a minus sign, an exponent or NaN
        // fails.
        EXPECT_EQ(line.find_first_not_of("0123456789.", space + 1), std::string::npos) << line;
        // Buckets are cumulative: each also counts what the smaller ones hold. One endpoint is
        // followed, since the next one's buckets start low again. Starting from -1 lets a first
        // bucket of 0 pass.
        if (line.find("_bucket{endpoint=\"pig/ping\"") != std::string::npos) {
            const long long v = std::stoll(line.substr(space + 1));
            EXPECT_GE(v, previous) << line;
            previous = v;
        }
    }
    // Not on the public address.
    EXPECT_EQ(httpRequest(port(), "GET", "/metrics").status, 404);
}

// Every request is one whole log line, also with the network threads writing at once and
// for a path too long for the usual line.
TEST(RequestLog, EveryRequestIsOneWholeLineInTheSameFormat) {
    const TestDb db(Backend::Sqlite);
    // The process number keeps test runs going on at the same time from sharing a log file.
    const std::string log = testing::TempDir() + "/request-log-" + std::to_string(::getpid()) + ".txt";
    const std::string longPath = "pig/" + std::string(400, 'x');
    {
        // A process of its own, so that its output can go to a file, with four network threads to
        // make log lines compete.
        ServerProcess server(db.url(), {"--io-threads", "4"}, 0, "", log);
        std::vector<std::thread> clients;
        for (int t = 0; t < 4; ++t) {
            clients.emplace_back([&] {
                for (int i = 0; i < 50; ++i) server.post("pig/ping", "");
            });
        }
        for (auto& c : clients) c.join();
        EXPECT_EQ(server.post("pig/ntimer.php", "&owner=0").status, 200); // answered from memory
        EXPECT_EQ(server.post(longPath, "").status, 404);
        // The server is stopped before the log is read, as a running one could still be writing
        // lines.
        server.stop(SIGTERM);
    }
    std::ifstream in(log);
    // Matches a line such as "POST /pig/ping 200 0.12ms". regex_match() needs the whole line to
    // fit, so two lines run together or one cut short fail.
    const std::regex line(R"((GET|POST) /\S* \d{3} \d+\.\d\dms)");
    std::size_t pings = 0;
    bool memory = false;
    bool longOne = false;
    for (std::string l; std::getline(in, l);) {
        // Other output of the server is skipped. A request line torn at its start would be skipped
        // too, but then the count of pings falls short.
        if (l.rfind("POST ", 0) != 0 && l.rfind("GET ", 0) != 0) continue;
        EXPECT_TRUE(std::regex_match(l, line)) << l;
        pings += l.rfind("POST /pig/ping 200 ", 0) == 0;
        memory = memory || l.rfind("POST /pig/ntimer.php 200 ", 0) == 0;
        longOne = longOne || l.rfind("POST /" + longPath + " 404 ", 0) == 0;
    }
    // Four clients with 50 requests each.
    EXPECT_EQ(pings, 200u);
    EXPECT_TRUE(memory);
    EXPECT_TRUE(longOne);
    std::remove(log.c_str());
}

namespace {

// Keeps every request's answer owed until the test gives it.
class LaterHandler : public HttpHandler {
public:
    // Nothing is answered from memory, so the requests go on to handleLater().
    std::optional<Reply> answerWithoutDatabase(const Request&) override { return std::nullopt; }
    // A text the test never expects: a request that came this way would show up in the results.
    Reply handle(const Request&) override { return Reply::text("at once"); }
    // Stores the answer and returns, which frees the worker. The lock is needed because the
    // server's threads add to the list while the test's threads wait on it or empty it.
    void handleLater(const Request& request, Answer answer) override {
        std::lock_guard lock(mutex_);
        owed_.emplace_back(request.target, std::move(answer));
        arrived_.notify_all();
    }
    std::vector<std::string> endpoints() const override { return {}; }
    std::string_view endpoint(std::string_view) const override { return "other"; }

    bool awaitOwed(std::size_t n) {
        std::unique_lock lock(mutex_);
        // Gives up after ten seconds, so a held worker fails the test instead of hanging it. What
        // counts is the answers owed now: payAll() empties the list, so a later wait for 1 means a
        // new request.
        return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return owed_.size() >= n; });
    }
    // Answers each with its own target, from this thread.
    void payAll() {
        std::vector<std::pair<std::string, HttpHandler::Answer>> owed;
        {
            std::lock_guard lock(mutex_);
            // Taken out under the lock but answered outside it, so handleLater() can add new
            // requests meanwhile.
            owed.swap(owed_);
        }
        // `owed` lives until this method returns, so its copies outlast the answers by the pause
        // below, and a stopping server has to wait that long too.
        for (auto& [target, answer] : owed) answer(Reply::text("later " + target));
        // A handler may drop its copies of the answers a while after giving them.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::pair<std::string, HttpHandler::Answer>> owed_;
};

} // namespace

// An answer given later from another thread holds no worker meanwhile, reaches its own
// connection, and a server stopped while one is owed waits for it, and for the last copy
// of it to go, instead of leaving it to post into event loops that are gone.
TEST(HttpLater, OwedAnswersHoldNoWorkerAndAStoppedServerWaitsForThem) {
    LaterHandler handler;
    HttpOptions options;
    // With a single worker, six requests can be owed together only if none of them keeps it.
    options.workers = 1;
    auto server = std::make_unique<HttpServer>(handler, options);
    server->start();
    constexpr int kClients = 6;
    // Sized before the threads start, so each client writes to its own element without a lock.
    std::vector<HttpResult> results(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] { results[i] = httpRequest(server->port(), "POST", "/r" + std::to_string(i)); });
    }
    ASSERT_TRUE(handler.awaitOwed(kClients)) << "the one worker was held by an owed answer";
    handler.payAll();
    for (auto& c : clients) c.join();
    // Each target comes back to the client that sent it, so a mix-up between connections would
    // show.
    for (int i = 0; i < kClients; ++i) EXPECT_EQ(results[i].body, "later /r" + std::to_string(i));

    // A stopped server answers nothing more: the client sees the connection end.
    std::thread client([port = server->port()] {
        // An exception leaving a thread's function would end the whole test program.
        try {
            httpRequest(port, "POST", "/last");
        } catch (const std::exception&) {}
    });
    // The request must be owed before the server stops, or there would be nothing to wait for.
    ASSERT_TRUE(handler.awaitOwed(1));
    std::atomic<bool> paid{false};
    std::thread payer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before the answer is given: wait() may return as soon as the last copy is gone, and
        // the check after it must already see true.
        paid = true;
        handler.payAll();
    });
    server->stop();
    server->wait();
    EXPECT_TRUE(paid) << "the server was done before the owed answer";
    server.reset();
    payer.join();
    client.join();
}
