#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "TempDir.h"

// The reference game server on SQLite, started on a free loopback port for one test.
class LoopbackServer {
 public:
  // `clockOffset` moves the server's clock (seconds), as its --clock-offset does.
  explicit LoopbackServer(long long clockOffset = 0);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:PORT/", or empty when the server did not come up.
  const std::string& baseUrl() const { return baseUrl_; }
  unsigned short port() const { return port_; }
  // Stops the server and starts it again on the same database with another clock.
  void restart(long long clockOffset);
  // The server's SQLite file; copyDatabase writes a copy of it (the server stopped for the
  // copy and started again), restartFrom starts the server again on such a copy.
  std::string databaseFile() const { return (dir_.path() / "server.db").string(); }
  void copyDatabase(const std::string& to);
  void restartFrom(const std::string& copy);
  void restartFrom(const std::string& copy, long long clockOffset);
  // Runs "hogmire-server admin WORDS... --db ..." on the server's database; its exit status.
  int admin(const std::vector<std::string>& words) const;

 private:
  void start(long long clockOffset);
  void stop();

  long long clockOffset_ = 0;

  TempDir dir_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::string baseUrl_;
};
