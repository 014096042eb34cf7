#pragma once
#include "ServerApp.h"
#include "Sql.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class Backend { Sqlite, Postgres };
std::string backendName(const testing::TestParamInfo<Backend>& info);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    int status = 0;
    std::string body;
    std::string setCookie;
    HttpHeaders headers;
    std::string header(const std::string& name) const; // "" when absent
};
HttpResult httpRequest(unsigned short port, const std::string& method, const std::string& target,
                       const std::string& body = "", const std::string& cookie = "", const HttpHeaders& headers = {});

// Seconds to add to the real clock so that it reads `localDateTime` now.
long long offsetTo(const std::string& localDateTime);

// An empty database of the chosen backend, its schema in place.
class TestDb {
public:
    explicit TestDb(Backend backend);
    ~TestDb();
    const std::string& url() const { return url_; }
    SqlSession& session() { return *session_; }
    long long count(const std::string& sql, const SqlParams& params = {});

private:
    std::string dir_;
    std::string url_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<SqlSession> session_;
};

class TestServer {
public:
    // `tune` changes the options before the start; registrations are not limited unless it says so.
    TestServer(const std::string& dbUrl, long long clockOffset, const std::function<void(ServerOptions&)>& tune = {});
    ~TestServer();
    unsigned short port() const { return app_->port(); }
    ServerApp& app() { return *app_; }
    HttpResult post(const std::string& path, const std::string& body) {
        return httpRequest(port(), "POST", "/" + path, body);
    }
    HttpResult get(const std::string& target, const std::string& cookie = "") {
        return httpRequest(port(), "GET", "/" + target, "", cookie);
    }

private:
    std::unique_ptr<ServerApp> app_;
};

struct TestOwner {
    long long no = 0;
    std::string token;
    std::string auth() const { return "&token=" + token; }
    std::string owner() const { return "&owner=" + std::to_string(no) + auth(); }
};
// The owner a registration's answer ("number,token") names; a failure when it names none.
TestOwner registeredOwner(const HttpResult& answer);

// A server on a fresh database of each backend; restartAt moves its clock.
class ServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void restartAt(const std::string& localDateTime);
    TestOwner registerOwner(const std::string& name);
    // A shipment report that the price rules accept; returns the answer.
    HttpResult ship(const TestOwner& o, long long pigNo, long long breed, long long weight, long long price,
                    const std::string& food = "1 2 3");
    std::string runAdmin(const std::vector<std::string>& words, int expectedCode = 0);

    std::unique_ptr<TestDb> db;
    std::unique_ptr<TestServer> server;
    long long offset = 0;
};
