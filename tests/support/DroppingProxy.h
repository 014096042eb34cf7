#pragma once

#include <atomic>
#include <string>
#include <thread>

// A loopback HTTP relay in front of the game server that passes every request
// on but loses the answer to the first `drops` requests of one path: the server
// has handled them, the game sees the connection close without an answer.
class DroppingProxy {
 public:
  DroppingProxy(unsigned short serverPort, std::string path, int drops);
  ~DroppingProxy();
  DroppingProxy(const DroppingProxy&) = delete;
  DroppingProxy& operator=(const DroppingProxy&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int dropped() const { return dropped_; }

 private:
  void serve();
  void relay(int client);

  unsigned short serverPort_;
  std::string path_;
  int drops_;
  std::atomic<int> dropped_{0};
  std::atomic<bool> stopping_{false};
  int listener_ = -1;
  unsigned short port_ = 0;
  std::thread thread_;
};
