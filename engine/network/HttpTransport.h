#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/network/HttpRequest.h"

namespace eng {

// Carries one request and waits for its answer. Called on the HTTP worker thread.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual HttpResult perform(const HttpRequest& request) = 0;
};

// The device's own transport, the HTTP client's default: libcurl on our Linux stages, the
// browser's on the web stage (each stage's build links one).
std::shared_ptr<HttpTransport> makeDeviceTransport();

// libcurl; generous time limits (the game shows its own loading animation).
class CurlTransport : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  HttpResult perform(const HttpRequest& request) override;
};

// Answers from a table keyed by URL path; an unknown path gets no connection (-1).
class TableTransport : public HttpTransport {
 public:
  using Responder = std::function<HttpResult(const HttpRequest&)>;
  void answer(const std::string& path, long status, const std::string& body);
  void answerWith(const std::string& path, Responder responder);
  HttpResult perform(const HttpRequest& request) override;
  int requestCount(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Responder> responders_;
  std::map<std::string, int> counts_;
};

}  // namespace eng
