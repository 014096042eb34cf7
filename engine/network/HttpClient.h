#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpTransport.h"

namespace eng {

// Sends requests one at a time on a worker thread; answers are handed to their callbacks on
// the main thread by the Director's frame, the frame after they arrive. Each request is
// recorded in the EventLog ("http": path, tag, body) when sent.
class HttpClient {
 public:
  static HttpClient& shared();

  // The transport for requests sent from now on; the default is the device's (makeDeviceTransport).
  void setTransport(std::shared_ptr<HttpTransport> transport);
  void send(const std::shared_ptr<HttpRequest>& request);

  // Main thread: calls back every answer that has arrived. Returns how many.
  int deliverArrived();
  // Requests sent whose answers have not arrived yet.
  int inFlight() const;
  // Answers arrived and not yet delivered.
  int arrivedCount() const;
  // Blocks until nothing is in flight, or the timeout passes; true when nothing is in flight.
  bool waitUntilArrived(std::chrono::milliseconds timeout);

  // Drops undelivered answers and waits for the worker to finish what it carries (tests).
  void reset();
  ~HttpClient();

 private:
  HttpClient();
  void workerLoop();

  struct Job {
    std::shared_ptr<HttpRequest> request;
    std::shared_ptr<HttpTransport> transport;
  };
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable arrived_;
  std::deque<Job> queue_;
  std::deque<HttpResponse> answers_;
  std::shared_ptr<HttpTransport> transport_;
  int busy_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace eng
