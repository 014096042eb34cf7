#pragma once
#include "Router.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <string>
#include <thread>
#include <vector>

// HTTP/1.1 with keep-alive on a pool of threads; every request goes to the router.
class HttpServer {
public:
    HttpServer(Router& router, const std::string& host, unsigned short port, int threads);
    ~HttpServer();

    unsigned short port() const { return port_; }
    void start();  // returns at once; the pool serves until stop()
    void stop();
    void wait();

private:
    void accept();

    Router& router_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    int threads_;
    std::vector<std::thread> pool_;
};
