/*
 * Serves HTTP on several event loops with one thread each, while a worker pool runs the requests
 * that need more than a ready answer. The acceptor on the first loop hands sockets to the loops in
 * turn. A connection then goes through read, onHeader, onRead, respond and written on its own
 * loop, so its per-request fields need no lock; other threads reach it by posting there. Pending
 * operations hold a shared_ptr to the connection, which is destroyed and leaves the table when the
 * last one goes. Shutdown is stop(), then wait().
 */
#include "HttpServer.h"

#include "HttpFraming.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace beast = boost::beast;
namespace http = beast::http;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// A request over either limit fails to parse, which onRead() answers with a 400 and a closed
// connection.
constexpr std::size_t kBodyLimit = 64 * 1024;
constexpr std::uint32_t kHeaderLimit = 16 * 1024;

long long steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() +
           1; // never 0: 0 marks a busy connection
}

Reply framingRefusal(const std::string& why) { return Reply::text("bad request: " + why + "\n", 400); }

// Handles one request at a time: after the first, read() is called only from written(), so
// parser_, out_ and the per-request fields never serve two requests at once.
class Connection : public Sheddable, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, HttpShared& shared) : stream_(std::move(socket)), shared_(shared) {}
    ~Connection() override {
        // A connection dropped before start() ran has no table entry to remove.
        if (registered_) shared_.table.remove(handle_);
    }

    // Separate from the constructor because weak_from_this() is empty until a shared_ptr owns the
    // object.
    void start() {
        peer_ = peerAddress();
        handle_ = shared_.table.add(weak_from_this());
        registered_ = true;
        read();
    }

    // Called from the accepting thread, so the closing is posted to the connection's own loop. A
    // pending read then ends with an error that quietEnd() recognises.
    void shed() override {
        asio::post(stream_.get_executor(), [self = shared_from_this()] {
            beast::error_code ignored;
            self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
            self->stream_.close();
        });
    }

private:
    void read() {
        // A parser takes a single message, so each request gets a new one. buffer_ is kept, since
        // it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(kBodyLimit);
        setWaitingSince(steadyMs());
        // One deadline covers header and body: onHeader() does not renew it, so sending bytes
        // slowly does not extend it.
        stream_.expires_after(shared_.options.idleTimeout);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
    }

    // Ends that get no answer: the client left, the deadline passed, or the connection was shed.
    // Other read errors get a 400.
    static bool quietEnd(const beast::error_code& ec) {
        return ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::connection_reset ||
               ec == asio::error::operation_aborted || ec == asio::error::eof;
    }

    void onHeader(beast::error_code ec) {
        if (ec) {
            onRead(ec);
            return;
        }
        const auto& req = parser_->get();
        std::optional<std::string> encodings;
        const auto fields = req.equal_range(http::field::transfer_encoding);
        for (auto f = fields.first; f != fields.second; ++f) {
            // Repeated headers are joined into one list, so "gzip" and "chunked" on separate lines
            // are judged as "gzip, chunked" and refused.
            encodings = encodings ? *encodings + ", " + std::string(f->value()) : std::string(f->value());
        }
        const std::string problem =
            http_framing::problem(encodings, req.find(http::field::content_length) != req.end());
        if (!problem.empty()) {
            refuse(framingRefusal(problem));
            return;
        }
        // A request without a body is complete after its header and needs no second read.
        if (parser_->is_done()) {
            onRead({});
            return;
        }
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code e, std::size_t) { self->onRead(e); });
    }

    void onRead(beast::error_code ec) {
        if (ec) {
            if (quietEnd(ec)) {
                close();
            } else {
                refuse(Reply::text("bad request\n", 400));
            }
            return;
        }
        // Until the next read() the connection counts as busy and shedOne() passes it over. No
        // deadline runs while the handler works; respond() sets one for the write.
        setWaitingSince(0);
        stream_.expires_never();
        started_ = std::chrono::steady_clock::now();
        auto& req = parser_->get();
        keepAlive_ = req.keep_alive();
        head_ = req.method() == http::verb::head;
        // Header values are views into the parser, so they are copied for use on another thread;
        // the body is moved out. An absent header reads as empty text.
        Request request{std::string(req.method_string()),
                        std::string(req.target()),
                        std::move(req.body()),
                        std::string(req[http::field::cookie]),
                        std::string(req[http::field::accept_language]),
                        peer_,
                        std::string(req["X-Real-IP"]),
                        std::string(req[http::field::accept_encoding]),
                        std::string(req[http::field::if_none_match])};
        // This view is used in respond(), after the request has been moved into the worker's task,
        // so it must not point into the target text.
        endpoint_ = shared_.handler.endpoint(request.target);
        if (auto reply = shared_.handler.answerWithoutDatabase(request)) {
            respond(std::move(*reply));
            return;
        }
        // Shared because std::function needs a copyable callable and Owed cannot be copied.
        const auto owed = std::make_shared<Owed>(shared_from_this());
        asio::post(shared_.workers, [owed, request = std::move(request), queued = started_] {
            // A request that waited past the limit for a worker is not worth starting.
            if (std::chrono::steady_clock::now() - queued > owed->shared().options.queueLimit) {
                owed->give(Reply::busy());
                return;
            }
            owed->shared().handler.handleLater(request, [owed](Reply reply) { owed->give(std::move(reply)); });
        });
    }

    // An answer the handler owes, which may come from any thread. The server is done only
    // once every copy of it is gone, the connection it holds with them: the last may be
    // dropped on a thread of the handler's after the answer was given.
    class Owed {
    public:
        explicit Owed(std::shared_ptr<Connection> connection)
            : connection_(std::move(connection)), shared_(connection_->shared_) {
            shared_.owe();
        }
        ~Owed() {
            // The connection goes first: its destructor may use the table in HttpShared, which can
            // be destroyed once paid() lets wait() return.
            connection_.reset();
            shared_.paid();
        }
        Owed(const Owed&) = delete;
        Owed& operator=(const Owed&) = delete;
        HttpShared& shared() const { return shared_; }
        // Written on the connection's own event loop.
        void give(Reply reply) const {
            asio::post(connection_->stream_.get_executor(),
                       [connection = connection_, reply = std::move(reply)]() mutable {
                           connection->respond(std::move(reply));
                       });
        }

    private:
        std::shared_ptr<Connection> connection_;
        HttpShared& shared_;
    };

    // A request whose framing cannot be trusted: answered, and the connection closed,
    // since where its body ends is not known.
    void refuse(Reply reply) {
        // On a kept connection these fields still hold the previous request's values; after a
        // HEAD, for one, the refusal would lose its body.
        setWaitingSince(0);
        keepAlive_ = false;
        head_ = false;
        started_ = std::chrono::steady_clock::now();
        endpoint_ = "other";
        respond(std::move(reply));
    }

    // The answer as one buffer, written in one go: the header is short and fixed in form.
    void respond(Reply reply) {
        status_ = reply.status;
        out_.clear();
        out_ += "HTTP/1.1 ";
        out_ += std::to_string(reply.status);
        out_ += ' ';
        out_ += http::obsolete_reason(static_cast<http::status>(reply.status));
        out_ += "\r\nServer: hogmire-server\r\nContent-Type: ";
        out_ += reply.contentType;
        for (const auto& [name, value] : reply.headers) {
            out_ += "\r\n";
            out_ += name;
            out_ += ": ";
            out_ += value;
        }
        // A HEAD answer tells the length of the body it leaves out.
        out_ += "\r\nContent-Length: ";
        out_ += std::to_string(reply.body.size());
        out_ += keepAlive_ ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
        if (!head_) out_ += reply.body;
        // Counted before the write: a client that has read its answer finds it in /metrics.
        if (shared_.metrics) shared_.metrics->record(endpoint_, status_, std::chrono::steady_clock::now() - started_);
        // out_ is a member because the buffer must stay in place until the write completes.
        stream_.expires_after(shared_.options.idleTimeout);
        asio::async_write(stream_, asio::buffer(out_),
                          [self = shared_from_this()](beast::error_code ec, std::size_t) { self->written(ec); });
    }

    void written(beast::error_code ec) {
        if (ec || !keepAlive_) {
            close();
            return;
        }
        read();
    }

    // Asked once: a system call per request shows under load.
    std::string peerAddress() {
        beast::error_code ec;
        const auto remote = stream_.socket().remote_endpoint(ec);
        return ec ? std::string{} : remote.address().to_string();
    }

    // Ends the sending side only, so an answer already written can still reach the client. The
    // socket itself closes with the connection object.
    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream stream_;
    HttpShared& shared_;
    ConnectionTable::Handle handle_{};
    bool registered_ = false;
    std::string peer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string out_;
    std::chrono::steady_clock::time_point started_{};
    std::string_view endpoint_ = "other";
    int status_ = 0;
    bool keepAlive_ = false;
    bool head_ = false;
};

// Accept fails with the system's error numbers.
bool outOfDescriptors(const beast::error_code& ec) {
    const int v = ec.value();
    return v == EMFILE || v == ENFILE || v == ENOBUFS || v == ENOMEM;
}

} // namespace

void HttpShared::owe() {
    std::lock_guard lock(owedMutex_);
    ++owed_;
}

void HttpShared::paid() {
    std::lock_guard lock(owedMutex_);
    // Notified under the lock, so the waiter cannot return, and let this object be destroyed,
    // before notify_all() is done.
    if (--owed_ == 0) allPaid_.notify_all();
}

void HttpShared::awaitPaid() {
    std::unique_lock lock(owedMutex_);
    allPaid_.wait(lock, [&] { return owed_ == 0; });
}

// With a soft limit of 1024 and 40 reserved this gives 984; when little or nothing would be left
// it gives 8. An unknown or unlimited limit gives 100000.
std::size_t connectionsWithinFileLimit(std::size_t reserved) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 100000;
    const auto soft = static_cast<std::size_t>(limit.rlim_cur);
    return soft > reserved + 8 ? soft - reserved : 8;
}

HttpServer::HttpServer(HttpHandler& handler, const HttpOptions& options, ServerMetrics* metrics)
    : shared_(std::make_unique<HttpShared>(
          handler, metrics, options,
          // Database sessions, the listening socket, files and logs need descriptors too.
          options.maxConnections ? options.maxConnections
                                 : connectionsWithinFileLimit(static_cast<std::size_t>(options.workers) + 32))),
      loops_([&] {
          std::vector<std::unique_ptr<asio::io_context>> loops;
          for (int i = 0; i < std::max(1, options.ioThreads); ++i)
              loops.push_back(std::make_unique<asio::io_context>(1));
          return loops;
      }()),
      acceptor_(*loops_[0]),
      retry_(*loops_[0]) {
    // Without a guard, run() would return as soon as its loop had no work, ending the thread of a
    // loop without connections.
    for (auto& loop : loops_) guards_.push_back(asio::make_work_guard(*loop));
    const tcp::endpoint endpoint(asio::ip::make_address(options.host), options.port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    // Read back from the socket, so that port 0 in the options yields the one the system picked.
    port_ = acceptor_.local_endpoint().port();
}

HttpServer::~HttpServer() {
    stop();
    wait();
}

// The socket belongs to the chosen loop, but the callback runs on the acceptor's; the connection
// is therefore started by a post to its own loop, while next_ and backoff_ stay with one thread.
void HttpServer::accept() {
    asio::io_context& loop = *loops_[next_++ % loops_.size()];
    acceptor_.async_accept(loop, [this, &loop](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            onAcceptError(ec);
            return;
        }
        backoff_ = std::chrono::milliseconds(0);
        // shedOne() only starts a close, and the entry goes with the connection object, so the
        // table can pass its limit for a moment.
        if (shared_->table.full() && !shared_->table.shedOne()) {
            beast::error_code ignored;
            socket.close(ignored); // every connection is busy: this one waits its turn elsewhere
        } else {
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            auto connection = std::make_shared<Connection>(std::move(socket), *shared_);
            asio::post(loop, [connection] { connection->start(); });
        }
        accept();
    });
}

// Accepting again at once after running out of descriptors would spin: make room by
// closing the longest-waiting connection and try again a little later.
void HttpServer::onAcceptError(const boost::system::error_code& ec) {
    acceptErrors_.fetch_add(1, std::memory_order_relaxed);
    // The client gave up before it was accepted; no resource is short, so there is no pause.
    if (ec.value() == ECONNABORTED) {
        accept();
        return;
    }
    if (outOfDescriptors(ec)) shared_->table.shedOne();
    // Failures in a row wait 10, 20, 40 and so on to 640, then 1000 ms. A successful accept resets
    // this to 0, which the clamp lifts to 10.
    backoff_ = std::clamp(backoff_ * 2, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
    retry_.expires_after(backoff_);
    retry_.async_wait([this](const boost::system::error_code& e) {
        if (!e) accept();
    });
}

void HttpServer::start() {
    // Called before any loop thread exists, so it cannot overlap with the accept callback.
    accept();
    for (auto& loop : loops_) threads_.emplace_back([&loop] { loop->run(); });
}

void HttpServer::stop() {
    asio::post(*loops_[0], [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
        retry_.cancel();
    });
    // Only tells the loops to return; wait() joins their threads.
    for (auto& loop : loops_) loop->stop();
}

void HttpServer::wait() {
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    // Lets wait() run again, as the destructor does after an explicit call.
    threads_.clear();
    // Joined after the loop threads, which are the ones that queue requests here.
    shared_->workers.join();
    // An answer given later (a shipment waiting for its commit) is posted to a loop,
    // stopped by now, which drops it: the loops, and the connection table, must outlive
    // every one.
    shared_->awaitPaid();
}
