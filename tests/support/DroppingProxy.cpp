/*
 * Relays HTTP between the game and a server on loopback, one connection at a time, on a thread of
 * its own. Each accepted client has its request read whole, rewritten to ask for a closing
 * connection and sent upstream; the answer is then returned or thrown away. The destructor raises
 * the stop flag, waits for the thread and only then closes the listening socket the thread polls.
 */
#include "DroppingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {

sockaddr_in loopback(unsigned short port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// The request head and its body (Content-Length bytes).
std::string readRequest(int socket) {
  std::string data;
  char buffer[4096];
  size_t headEnd = std::string::npos;
  size_t wanted = 0;
  while (true) {
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        std::string head = data.substr(0, headEnd);
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t length = head.find("content-length:");
        // The body starts 4 bytes after the head's end, past the blank line, and 15 is the length
        // of "content-length:". With the head ending at 100 and a length of 20, 124 bytes are
        // wanted; without the header, 104.
        wanted =
            headEnd + 4 + (length == std::string::npos ? 0 : std::strtoul(head.c_str() + length + 15, nullptr, 10));
      }
    }
    if (headEnd != std::string::npos && data.size() >= wanted) return data;
    const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
    // A client that closes or fails before its request is complete yields an empty text, which
    // relay() takes as nothing to pass on.
    if (got <= 0) return {};
    data.append(buffer, static_cast<size_t>(got));
  }
}

// The request with "Connection: close", so that the server's answer ends with
// its close.
std::string closing(const std::string& request) {
  const size_t headEnd = request.find("\r\n\r\n");
  std::istringstream head(request.substr(0, headEnd));
  std::string line;
  std::string out;
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The client's own header is left out so that it cannot contradict the one added at the end.
    if (lower.rfind("connection:", 0) == 0) continue;
    out += line + "\r\n";
  }
  return out + "Connection: close\r\n\r\n" + request.substr(headEnd + 4);
}

// Reads until the server closes, which is why the request must have gone through closing() first.
// An empty answer means that connecting or sending failed, or that nothing came back.
std::string passOn(unsigned short port, const std::string& request) {
  const int upstream = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = loopback(port);
  std::string answer;
  if (connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      send(upstream, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = recv(upstream, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<size_t>(got));
  }
  close(upstream);
  return answer;
}

}  // namespace

DroppingProxy::DroppingProxy(unsigned short serverPort, std::string path, int drops)
    : serverPort_(serverPort), path_("/" + std::move(path)), drops_(drops) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system pick a free one; getsockname then reports which it was.
  sockaddr_in address = loopback(0);
  socklen_t size = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    return;
  port_ = ntohs(address.sin_port);
  // Started last, when the listener and port are already set.
  thread_ = std::thread([this] { serve(); });
}

DroppingProxy::~DroppingProxy() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  close(listener_);
}

void DroppingProxy::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // Waking every 50 ms lets the loop notice the stop flag even when no client connects.
    if (poll(&waiting, 1, 50) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    relay(client);
    close(client);
  }
}

void DroppingProxy::relay(int client) {
  const std::string request = readRequest(client);
  if (request.empty()) return;
  const std::string answer = passOn(serverPort_, closing(request));
  const size_t target = request.find(' ') + 1;
  // The path must end where the target or its query does: "/a" matches "/a" and "/a?x=1" but not
  // "/ab".
  const bool matches = request.compare(target, path_.size(), path_) == 0 &&
                       (request[target + path_.size()] == ' ' || request[target + path_.size()] == '?');
  if (matches && dropped_ < drops_) {
    ++dropped_;
    return;
  }
  send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
}
