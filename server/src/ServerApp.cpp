#include "ServerApp.h"

#include "Crypto.h"
#include "RankingRepo.h"
#include "Schema.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

void parseListen(const std::string& text, ServerOptions& options) {
    parseListen(text, options.listenHost, options.listenPort);
}

void parseListen(const std::string& text, std::string& host, unsigned short& listenPort) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("--listen takes HOST:PORT");
    unsigned port = 0;
    const std::string p = text.substr(colon + 1);
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
    if (ec != std::errc{} || end != p.data() + p.size() || port > 65535) {
        throw std::runtime_error("--listen takes HOST:PORT with a port number");
    }
    host = text.substr(0, colon);
    listenPort = static_cast<unsigned short>(port);
}

std::string basePath(const std::string& baseUrl) {
    const auto scheme = baseUrl.find("://");
    const auto slash = baseUrl.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (slash == std::string::npos) return {};
    std::string path = baseUrl.substr(slash + 1);
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

namespace {

std::string linkKey(const std::string& given) {
    if (!given.empty()) return given;
    std::fprintf(stderr, "prize form links are signed with a key of this process only (--link-key-file shares one)\n");
    return crypto::randomHex(32);
}

} // namespace

ServerApp::ServerApp(ServerOptions options) : options_(std::move(options)) {
    database_ = openDatabase(options_.db);
    {
        auto session = database_->connect(); // creates a new SQLite file: only then can it be watched
        storage_ = std::make_unique<StorageGuard>(options_.db);
        storage_->probe(*session);
        // A read-only database is served for reading when its schema is current.
        if (storage_->writable()) {
            schema::migrate(*session);
        } else if (schema::version(*session) != schema::kVersion) {
            throw std::runtime_error("cannot start: " + storage_->problem() + ", and its schema is not current");
        }
    }
    master_ = MasterData::load(options_.masterData);
    pool_ = std::make_unique<SessionPool>(*database_, static_cast<std::size_t>(options_.threads) + 2,
                                          std::chrono::milliseconds(options_.dbWaitMs));
    // Committed alone, every database thread commits its own report, as before batches.
    const std::size_t committers = options_.shipmentCommitters > 0
                                       ? static_cast<std::size_t>(options_.shipmentCommitters)
                                   : options_.shipmentBatch == 1 ? static_cast<std::size_t>(options_.threads)
                                                                 : 0;
    shipments_ = std::make_unique<ShipmentQueue>(*database_, std::chrono::milliseconds(options_.dbWaitMs),
                                                 static_cast<std::size_t>(options_.shipmentBatch), committers);
    context_.reset(new ServerContext{*pool_, master_, Clock(options_.clockOffset), "", TokenCache(), *shipments_,
                                     *storage_, PrizeLink(linkKey(options_.linkKey)),
                                     RegistrationLimiter(options_.registrationsPerMinute), ReportLimits(master_),
                                     ListCache(std::chrono::milliseconds(options_.listCacheMs)),
                                     RankOrder(std::chrono::milliseconds(options_.listCacheMs))});
    router_ = std::make_unique<Router>(*context_, basePath(options_.baseUrl), options_.maintenancePollMs,
                                       options_.realIpFrom);
    if (!options_.playDir.empty()) router_->servePlay(options_.playDir);
    metrics_ = std::make_unique<ServerMetrics>(router_->endpoints());
    HttpOptions http;
    http.host = options_.listenHost;
    http.port = options_.listenPort;
    http.ioThreads = options_.ioThreads;
    http.workers = options_.threads;
    http.maxConnections = options_.maxConnections;
    http.queueLimit = std::chrono::milliseconds(options_.dbWaitMs);
    http_ = std::make_unique<HttpServer>(*router_, http, metrics_.get());
    if (!options_.metricsHost.empty()) {
        metricsEndpoint_ = std::make_unique<MetricsEndpoint>(*metrics_, *pool_, *http_, *shipments_);
        HttpOptions m;
        m.host = options_.metricsHost;
        m.port = options_.metricsPort;
        m.ioThreads = 1;
        m.workers = 1;
        m.maxConnections = 16;
        metricsHttp_ = std::make_unique<HttpServer>(*metricsEndpoint_, m);
    }
    // The pages link back here; by default to the address the server listens on.
    context_->baseUrl = options_.baseUrl.empty()
                            ? "http://" + options_.listenHost + ":" + std::to_string(http_->port()) + "/"
                            : options_.baseUrl + (options_.baseUrl.back() == '/' ? "" : "/");
}

ServerApp::~ServerApp() {
    stop();
    wait();
}

void ServerApp::start() {
    http_->start();
    if (metricsHttp_) metricsHttp_->start();
    if (context_->order.enabled()) {
        auto session = database_->connect();
        session->limitWaits(std::chrono::milliseconds(options_.dbWaitMs));
        refresher_ = std::thread([this, s = std::move(session)]() mutable { keepRankOrder(std::move(s)); });
    }
    compactor_ = std::thread([this] {
        std::unique_lock lock(stopMutex_);
        while (!stopped_.wait_for(lock, std::chrono::milliseconds(options_.rankCompactMs), [&] { return stopping_; })) {
            lock.unlock();
            recheckStorage();
            try {
                // A lost storage was logged once; folding into it would only hide more rows.
                if (!storage_->writable()) {
                    lock.lock();
                    continue;
                }
                auto session = pool_->lease();
                if (inTransaction(*session, [&] { return RankingRepo(*session).compact(); })) {
                    RankingRepo(*session).reclaim();
                }
            } catch (const SqlReadOnly& e) {
                storage_->refused(e.what());
            } catch (const std::exception& e) {
                // Readers add the deltas in themselves; the next round tries again.
                std::fprintf(stderr, "rank compaction failed: %s\n", e.what());
            }
            lock.lock();
        }
    });
}

// On a session of its own, opened at the start: it neither waits for the requests'
// sessions nor makes the pool open one more.
void ServerApp::keepRankOrder(std::unique_ptr<SqlSession> session) {
    bool failing = false; // one line per run of failures
    while (context_->order.awaitRefresh()) {
        // A session keeps the defaults it started with: after the storage came back, a
        // fresh one.
        if (renewRefresher_.exchange(false)) session.reset();
        try {
            if (!session) {
                session = database_->connect();
                session->limitWaits(std::chrono::milliseconds(options_.dbWaitMs));
            }
            context_->order.refresh(*session);
            failing = false;
        } catch (const std::exception& e) {
            // Until it works again the database threads answer the own places.
            if (!failing) std::fprintf(stderr, "ranked owners not read: %s\n", e.what());
            failing = true;
            if (session && !session->healthy()) session.reset();
        }
    }
}

// A PostgreSQL database may turn read-only, or take writes again, at any time; only a
// session opened now sees its current defaults.
void ServerApp::recheckStorage() {
    if (database_->dialect() != Dialect::Postgres) return;
    try {
        const auto fresh = database_->connect();
        if (storage_->recheck(*fresh)) {
            pool_->renew();
            shipments_->renew();
            renewRefresher_ = true;
        }
    } catch (const std::exception&) {
        // An unreachable database says nothing about its writes; the requests report it.
    }
}

void ServerApp::stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    context_->order.stop();
    http_->stop();
    if (metricsHttp_) metricsHttp_->stop();
}

void ServerApp::wait() {
    if (compactor_.joinable()) compactor_.join();
    if (refresher_.joinable()) refresher_.join();
    http_->wait();
    if (metricsHttp_) metricsHttp_->wait();
}
