#pragma once
#include "HttpServer.h"
#include "MasterData.h"
#include "MetricsEndpoint.h"
#include "Router.h"
#include "StorageGuard.h"
#include "ServerContext.h"
#include "SessionPool.h"
#include "Sql.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <string>

struct ServerOptions {
    std::string listenHost = "127.0.0.1";
    unsigned short listenPort = 8080;
    std::string db = "sqlite:hogmire.db";
    std::string baseUrl; // default: http://HOST:PORT/
    std::string masterData = HOG_SERVER_DEFAULT_MASTER_DATA;
    long long clockOffset = 0;
    int threads = 16;               // threads that run requests needing the database
    int ioThreads = 2;              // network threads
    std::size_t maxConnections = 0; // 0: as many as the open-file limit leaves room for
    int dbWaitMs = 2000;            // longest wait for the database before a request is answered 503
    int shipmentBatch = 256;        // most shipment reports a commit holds; 1: each report committed alone
    int shipmentCommitters = 0;     // transactions of reports at once; 0: the backend's number
    std::string metricsHost;        // empty: no /metrics listener
    unsigned short metricsPort = 0;
    int maintenancePollMs = 1000;
    int rankCompactMs = 1000;        // how often the rank deltas are folded into the bucket counts
    int listCacheMs = 1000;          // how long the top lists are kept in memory; 0: never
    std::string linkKey;             // signs the prize form links; empty: a random key of this process
    int registrationsPerMinute = 30; // per client address; 0: no limit
    std::string playDir;             // the web stage's folder, served under play/; "" = none
    std::string realIpFrom;          // a proxy's address whose X-Real-IP names the client
};

// A whole server: database (schema migrated), breed data, router and the HTTP pool.
class ServerApp {
public:
    explicit ServerApp(ServerOptions options);
    unsigned short port() const { return http_->port(); }
    unsigned short metricsPort() const { return metricsHttp_ ? metricsHttp_->port() : 0; }
    ~ServerApp();
    void start();
    void stop();
    void wait();

private:
    void recheckStorage();
    void keepRankOrder(std::unique_ptr<SqlSession> session); // the refresher thread

    ServerOptions options_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<StorageGuard> storage_;
    MasterData master_;
    std::unique_ptr<SessionPool> pool_;
    std::unique_ptr<ShipmentQueue> shipments_;
    std::unique_ptr<ServerContext> context_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<ServerMetrics> metrics_;
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<MetricsEndpoint> metricsEndpoint_;
    std::unique_ptr<HttpServer> metricsHttp_;
    std::thread compactor_;
    std::thread refresher_;
    std::atomic<bool> renewRefresher_{false};
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

// "HOST:PORT" (port 0 picks a free one); throws std::runtime_error when malformed.
void parseListen(const std::string& text, ServerOptions& options);
void parseListen(const std::string& text, std::string& host, unsigned short& port);
// The path part of the base URL, without the leading slash ("" or "game/").
std::string basePath(const std::string& baseUrl);
