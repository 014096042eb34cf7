/*
 * Opens plain IPv4 loopback connections, sends the bytes as given and collects what comes back.
 * Both exchange functions connect through rawConnect and share one read loop, differing in when
 * they stop reading. They close their descriptor on every path, while a direct caller of
 * rawConnect owns the one it gets.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

int rawConnect(unsigned short port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

namespace {

// Reads until EOF, until `waitMs` passes without data, or until `enough` says so.
template <typename Enough>
RawExchange readFrom(int fd, int waitMs, Enough&& enough) {
    RawExchange out;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The wait starts anew after each read, so `waitMs` limits silence, not the whole
        // exchange. A poll error also ends the loop, with `closed` left false.
        if (poll(&p, 1, waitMs) <= 0) break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read error, such as a connection reset, counts as closed just like EOF.
        if (n <= 0) {
            out.closed = true;
            break;
        }
        out.data.append(buffer, static_cast<std::size_t>(n));
        if (enough(out.data)) break;
    }
    return out;
}

} // namespace

RawExchange rawExchange(unsigned short port, const std::string& bytes, int waitMs) {
    const int fd = rawConnect(port);
    if (fd < 0) return {};
    // A partial write counts as a failure and gives the same empty result as a failed connect.
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        close(fd);
        return {};
    }
    auto out = readFrom(fd, waitMs, [](const std::string&) { return false; });
    close(fd);
    return out;
}

int rawStatus(unsigned short port, const std::string& method, const std::string& target, const std::string& body,
              int waitMs, std::string* headers) {
    const int fd = rawConnect(port);
    if (fd < 0) return 0;
    const std::string request =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body;
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        close(fd);
        return 0;
    }
    const auto out = readFrom(fd, waitMs, [](const std::string& d) { return d.find("\r\n\r\n") != std::string::npos; });
    close(fd);
    const auto end = out.data.find("\r\n\r\n");
    // rfind from 0 tests only the start of the data. In "HTTP/1.1 200 OK" nine characters come
    // before the status, so substr(9, 3) is "200".
    if (out.data.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return 0;
    if (headers) *headers = out.data.substr(0, end);
    return std::stoi(out.data.substr(9, 3));
}
