#include "HttpServer.h"

#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cstdio>

namespace beast = boost::beast;
namespace http = beast::http;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr std::size_t kBodyLimit = 64 * 1024;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Router& router) : stream_(std::move(socket)), router_(router) {}

    void start() { read(); }

private:
    void read() {
        parser_.emplace();
        parser_->body_limit(kBodyLimit);
        stream_.expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::connection_reset) {
            close();
            return;
        }
        if (ec) {
            respond(Reply::text("bad request\n", 400), false);
            return;
        }
        const auto& req = parser_->get();
        Request request{std::string(req.method_string()), std::string(req.target()), req.body(),
                        std::string(req[http::field::cookie])};
        respond(router_.route(request), req.keep_alive());
    }

    void respond(const Reply& reply, bool keepAlive) {
        auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.status), 11);
        res->set(http::field::server, "hogmire-server");
        res->set(http::field::content_type, reply.contentType);
        for (const auto& [name, value] : reply.headers) res->set(name, value);
        res->keep_alive(keepAlive);
        res->body() = reply.body;
        res->prepare_payload();
        http::async_write(stream_, *res, [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
            if (ec || !res->keep_alive()) {
                self->close();
                return;
            }
            self->read();
        });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Router& router_;
};

}  // namespace

HttpServer::HttpServer(Router& router, const std::string& host, unsigned short port, int threads)
    : router_(router), acceptor_(io_), threads_(threads < 1 ? 1 : threads) {
    const tcp::endpoint endpoint(asio::ip::make_address(host), port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    port_ = acceptor_.local_endpoint().port();
}

HttpServer::~HttpServer() {
    stop();
    wait();
}

void HttpServer::accept() {
    acceptor_.async_accept(asio::make_strand(io_), [this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            if (ec != asio::error::operation_aborted) accept();
            return;
        }
        socket.set_option(tcp::no_delay(true));
        std::make_shared<Connection>(std::move(socket), router_)->start();
        accept();
    });
}

void HttpServer::start() {
    accept();
    for (int i = 0; i < threads_; ++i) pool_.emplace_back([this] { io_.run(); });
}

void HttpServer::stop() {
    asio::post(io_, [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
    });
    io_.stop();
}

void HttpServer::wait() {
    for (auto& t : pool_) {
        if (t.joinable()) t.join();
    }
    pool_.clear();
}
