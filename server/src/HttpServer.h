#pragma once
#include "ConnectionTable.h"
#include "HttpHandler.h"
#include "ServerMetrics.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpOptions {
    std::string host = "127.0.0.1";
    unsigned short port = 0;
    int ioThreads = 2;                          // network threads, one event loop each
    int workers = 4;                            // threads that run requests needing the database
    std::size_t maxConnections = 0;             // 0: what the open-file limit leaves
    std::chrono::milliseconds queueLimit{2000}; // longer queued for a worker: 503
    std::chrono::seconds idleTimeout{30};
};

// What every connection of one server shares.
struct HttpShared {
    HttpShared(HttpHandler& h, ServerMetrics* m, const HttpOptions& o, std::size_t limit)
        : handler(h), metrics(m), options(o), table(limit), workers(static_cast<std::size_t>(o.workers)) {}
    HttpHandler& handler;
    ServerMetrics* metrics;
    const HttpOptions options;
    ConnectionTable table;
    boost::asio::thread_pool workers;

    // Answers the handler still owes: the server is not done before they are given.
    void owe();
    void paid();
    void awaitPaid();

private:
    std::mutex owedMutex_;
    std::condition_variable allPaid_;
    std::size_t owed_ = 0;
};

// HTTP/1.1 with keep-alive. Network threads each run an event loop of their own and
// answer what needs no database at once; the rest goes to the worker threads, so a
// slow or locked database never holds up the network. The open connections are capped:
// at the cap, or when the process runs out of file descriptors, the connection that has
// waited longest for a request is closed to make room, and accepting backs off.
class HttpServer {
public:
    HttpServer(HttpHandler& handler, const HttpOptions& options, ServerMetrics* metrics = nullptr);
    ~HttpServer();

    unsigned short port() const { return port_; }
    void start(); // returns at once; the threads serve until stop()
    void stop();
    void wait();

    std::size_t openConnections() const { return shared_->table.size(); }
    std::size_t connectionLimit() const { return shared_->table.limit(); }
    std::size_t shedConnections() const { return shared_->table.shedCount(); }
    std::size_t acceptErrors() const { return acceptErrors_.load(std::memory_order_relaxed); }

private:
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    void accept();
    void onAcceptError(const boost::system::error_code& ec);

    std::unique_ptr<HttpShared> shared_; // outlives the event loops: connections use it to the end
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    std::vector<WorkGuard> guards_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    std::chrono::milliseconds backoff_{0};
    std::size_t next_ = 0;
    unsigned short port_ = 0;
    std::atomic<std::size_t> acceptErrors_{0};
    std::vector<std::thread> threads_;
};

// The connections the open-file limit leaves room for, after `reserved` descriptors.
std::size_t connectionsWithinFileLimit(std::size_t reserved);
