/*
 * Gives tests a migrated empty database, a server running inside the test process and a blocking
 * HTTP client. ServerTest ties them together: it owns one TestDb and one TestServer on the same
 * url, and its helpers send form posts through httpRequest. Admin commands bypass HTTP and use the
 * TestDb's session. The offset set by restartAt reaches both the new server and the admin clock,
 * so the two agree on the time.
 */
#include "TestServer.h"

#include "Admin.h"
#include "Args.h"
#include "Clock.h"
#include "PgCluster.h"
#include "Schema.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <filesystem>
#include <sstream>

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

// The result becomes part of the test's name, where gtest accepts only letters, digits and
// underscores.
std::string backendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

std::string HttpResult::header(const std::string& name) const {
    for (const auto& [n, v] : headers) {
        // Names match in any letter case, and the first of several equal fields wins.
        if (beast::iequals(n, name)) return v;
    }
    return {};
}

HttpResult httpRequest(unsigned short port, const std::string& method, const std::string& target,
                       const std::string& body, const std::string& cookie, const HttpHeaders& headers) {
    boost::asio::io_context io;
    tcp::resolver resolver(io);
    beast::tcp_stream stream(io);
    stream.connect(resolver.resolve("127.0.0.1", std::to_string(port)));
    // 11 is Beast's notation for HTTP/1.1.
    http::request<http::string_body> req(http::string_to_verb(method), target, 11);
    req.set(http::field::host, "127.0.0.1");
    if (!cookie.empty()) req.set(http::field::cookie, cookie);
    if (method == "POST") req.set(http::field::content_type, "application/x-www-form-urlencoded");
    // Runs after the defaults and replaces fields of the same name, so a caller can override the
    // host, cookie or content type.
    for (const auto& [name, value] : headers) req.set(name, value);
    req.body() = body;
    // Derives Content-Length from the body, so it must follow the assignment above.
    req.prepare_payload();
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    // The response is already complete here, so a peer that closed first must not fail the
    // request.
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    // setCookie takes only the first Set-Cookie field; the loop below keeps repeated ones.
    HttpResult result{static_cast<int>(res.result_int()), res.body(), std::string(res[http::field::set_cookie]), {}};
    for (const auto& field : res)
        result.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    return result;
}

long long offsetTo(const std::string& localDateTime) {
    const auto target = Clock::parseLocalDateTime(localDateTime);
    if (!target) throw std::runtime_error("bad test time " + localDateTime);
    // With the clock at 1000 and a target of 4600 this gives 3600; a target in the past gives a
    // negative offset.
    return *target - Clock().now();
}

TestDb::TestDb(Backend backend) {
    if (backend == Backend::Sqlite) {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/hogsqlite.XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        url_ = "sqlite:" + dir_ + "/server.db";
    } else {
        url_ = PgCluster::shared().createDatabase();
    }
    db_ = openDatabase(url_);
    session_ = db_->connect();
    schema::migrate(*session_);
}

TestDb::~TestDb() {
    // The session goes before the database that made it, and both before the folder that holds
    // their file. dir_ stays empty for Postgres, which has no folder to remove.
    session_.reset();
    db_.reset();
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

long long TestDb::count(const std::string& sql, const SqlParams& params) {
    // Works for a statement whose first row starts with a number, such as a SUM or a single
    // column, not just COUNT.
    return session_->query(sql, params).at(0).integer(0);
}

TestServer::TestServer(const std::string& dbUrl, long long clockOffset,
                       const std::function<void(ServerOptions&)>& tune) {
    ServerOptions options;
    // Port 0 lets the system pick a free one, so servers can run side by side; port() tells which.
    options.listenPort = 0;
    options.db = dbUrl;
    options.masterData = HOG_TEST_FIXTURES;
    options.clockOffset = clockOffset;
    options.threads = 4;
    options.maintenancePollMs = 0;
    options.registrationsPerMinute = 0;
    // Comes after the defaults so that it can override them, and before the app is built from the
    // options.
    if (tune) tune(options);
    app_ = std::make_unique<ServerApp>(options);
    app_->start();
}

TestServer::~TestServer() {
    app_->stop();
    app_->wait();
}

void ServerTest::SetUp() {
    db = std::make_unique<TestDb>(GetParam());
    server = std::make_unique<TestServer>(db->url(), 0);
}

void ServerTest::restartAt(const std::string& localDateTime) {
    // The old server is gone before the new one opens the same database, whose data survives. The
    // offset is computed afterwards, so a slow shutdown does not skew it. The port may change.
    server.reset();
    offset = offsetTo(localDateTime);
    server = std::make_unique<TestServer>(db->url(), offset);
}

// "12,abc" gives number 12 and token "abc". Without a comma the test is marked failed but goes on,
// with owner 0 and an empty token.
TestOwner registeredOwner(const HttpResult& answer) {
    const auto comma = answer.body.find(',');
    if (comma == std::string::npos) {
        ADD_FAILURE() << "registration answer without token: " << answer.body;
        return {};
    }
    return {std::stoll(answer.body.substr(0, comma)), answer.body.substr(comma + 1)};
}

// The name is put into the form body unescaped, so it must not contain characters such as & or %.
TestOwner ServerTest::registerOwner(const std::string& name) {
    const auto r = server->post("pig/owners.php", "&uuid=device-" + name + "&owner=" + name + "&friend=0");
    EXPECT_EQ(r.status, 200) << r.body;
    return registeredOwner(r);
}

HttpResult ServerTest::ship(const TestOwner& o, long long pigNo, long long breed, long long weight, long long price,
                            const std::string& food) {
    return server->post("pig/bye.php", "&pigNo=" + std::to_string(pigNo) + "&arrival=2026-01-01 10:00:00&bType=" +
                                           std::to_string(breed) + "&nType=0&weight=" + std::to_string(weight) +
                                           "&food=" + food + "&price=" + std::to_string(price) + o.owner() + "&rand=1");
}

std::string ServerTest::runAdmin(const std::vector<std::string>& words, int expectedCode) {
    std::ostringstream out;
    std::ostringstream err;
    // The leading colons pick the free function; the method's own name would hide it.
    const int code = ::runAdmin(db->session(), Clock(offset), Args(words), out, err);
    EXPECT_EQ(code, expectedCode) << err.str();
    return out.str() + err.str();
}
