/*
 * Moves requests from the calling thread to one worker and brings the answers back. send() queues
 * a job, workerLoop() performs it and stores the answer, and deliverArrived() runs the callbacks
 * on its caller's thread. mutex_ guards the queues, the counter, the transport and the stop flag;
 * it is held neither during a transfer nor during a callback.
 */
#include "engine/network/HttpClient.h"

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"

namespace eng {

HttpClient& HttpClient::shared() {
  // Never destroyed: a transfer still running at exit must not hold the process up.
  static HttpClient* instance = new HttpClient();
  return *instance;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
  std::lock_guard<std::mutex> lock(mutex_);
  transport_ = std::move(transport);
}

void HttpClient::send(const std::shared_ptr<HttpRequest>& request) {
  if (!request) return;
  EventLog::shared().record(
      "http", {{"path", request->urlPath()}, {"tag", request->getTag()}, {"body", request->getLoggedData()}});
  std::lock_guard<std::mutex> lock(mutex_);
  if (!transport_) transport_ = makeDeviceTransport();
  // The job keeps its own transport, so a later setTransport() does not affect requests already
  // queued.
  queue_.push_back({request, transport_});
  // Counts queued and running requests alike, until the answer is stored.
  ++busy_;
  if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
  wake_.notify_one();
}

void HttpClient::workerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Stopping wins over waiting jobs: whatever is still queued is not sent.
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    HttpResult result = job.transport->perform(*job.request);
    lock.lock();
    // Stored before busy_ drops, under the same lock, so whoever sees busy_ at 0 also finds the
    // answer.
    answers_.emplace_back(std::move(job.request), std::move(result));
    --busy_;
    arrived_.notify_all();
  }
}

int HttpClient::deliverArrived() {
  std::deque<HttpResponse> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the whole batch lets callbacks call send() without deadlock; answers that arrive
    // meanwhile wait for the next call.
    ready.swap(answers_);
  }
  for (const HttpResponse& response : ready) {
    const HttpRequest& request = *response.getHttpRequest();
    if (!request.answerIsDue()) {
      log("answer to %s dropped: its scene has left", request.getTag().c_str());
      continue;
    }
    if (const auto& callback = request.getResponseCallback()) callback(response);
  }
  // The requests, and with them their receivers, are released here, after the callbacks.
  return static_cast<int>(ready.size());
}

int HttpClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return busy_;
}

int HttpClient::arrivedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(answers_.size());
}

bool HttpClient::waitUntilArrived(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return arrived_.wait_for(lock, timeout, [this] { return busy_ == 0; });
}

void HttpClient::reset() {
  waitUntilArrived(std::chrono::minutes(2));
  // Declared outside the locked block so that the dropped requests, and the owners they hold, are
  // destroyed after the mutex is released.
  std::deque<HttpResponse> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(answers_);
    transport_.reset();
  }
}

}  // namespace eng
