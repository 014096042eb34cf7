/*
 * Holds canned answers per URL path and counts the requests that come in; one mutex guards both
 * tables.
 */
#include "engine/network/HttpTransport.h"

namespace eng {

void TableTransport::answer(const std::string& path, long status, const std::string& body) {
  answerWith(path, [status, body](const HttpRequest&) { return HttpResult{true, status, body, ""}; });
}

void TableTransport::answerWith(const std::string& path, Responder responder) {
  std::lock_guard<std::mutex> lock(mutex_);
  responders_[path] = std::move(responder);
}

HttpResult TableTransport::perform(const HttpRequest& request) {
  const std::string path = request.urlPath();
  // The responder is copied out so that it runs with the lock released: one that calls back into
  // this transport would otherwise deadlock on the non-recursive mutex. Unknown paths are counted
  // too.
  Responder responder;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[path];
    const auto found = responders_.find(path);
    if (found != responders_.end()) responder = found->second;
  }
  if (!responder) return HttpResult{false, -1, "", "no answer for " + path};
  return responder(request);
}

int TableTransport::requestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = counts_.find(path);
  return found == counts_.end() ? 0 : found->second;
}

}  // namespace eng
