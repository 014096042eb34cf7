#pragma once

#include <sys/types.h>

#include <string>

#include "TempDir.h"

// The reference game server on SQLite, started on a free loopback port for one test.
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:PORT/", or empty when the server did not come up.
  const std::string& baseUrl() const { return baseUrl_; }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  std::string baseUrl_;
};
