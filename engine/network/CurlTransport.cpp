/*
 * Performs one blocking HTTP exchange per perform() call with libcurl, using a fresh handle each
 * time. collect() gathers the body into a Sink on perform()'s stack, and CurlHandle frees the
 * handle and header list on every return path.
 */
#include <curl/curl.h>

#include <mutex>

#include "engine/network/HttpTransport.h"

namespace eng {
namespace {
// A broken or hostile server must not make the game hold unbounded answers.
constexpr size_t kMaxBodyBytes = 16u << 20;
constexpr long kConnectSeconds = 30;
constexpr long kTotalSeconds = 60;

struct Sink {
  std::string body;
  bool tooLarge = false;
};

// Returning fewer bytes than offered makes curl abort the transfer; tooLarge lets perform() tell
// this from other write errors. The check comes before the append, so the body stays within the
// limit.
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (sink->body.size() + bytes > kMaxBodyBytes) {
    sink->tooLarge = true;
    return 0;
  }
  sink->body.append(data, bytes);
  return bytes;
}

// Curl does not copy the header list, so it has to live until the transfer is over.
struct CurlHandle {
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  ~CurlHandle() {
    curl_slist_free_all(headers);
    if (curl) curl_easy_cleanup(curl);
  }
};
}  // namespace

std::shared_ptr<HttpTransport> makeDeviceTransport() { return std::make_shared<CurlTransport>(); }

CurlTransport::CurlTransport() {
  // curl_global_init must run once, before the first handle is made, however many transports are
  // created.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransport::~CurlTransport() = default;

HttpResult CurlTransport::perform(const HttpRequest& request) {
  HttpResult result;
  CurlHandle handle;
  if (!handle.curl) {
    result.error = "cannot start a transfer";
    return result;
  }
  Sink sink;
  CURL* curl = handle.curl;
  curl_easy_setopt(curl, CURLOPT_URL, request.getUrl().c_str());
  // Keeps curl from using signals for timeouts, which do not mix with transfers on a worker
  // thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTotalSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  if (request.getRequestType() == HttpRequest::Type::Post) {
    handle.headers = curl_slist_append(handle.headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle.headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // Curl keeps only this pointer, so the request's body must stay unchanged until
    // curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.getRequestData().c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.getRequestData().size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    result.error = sink.tooLarge ? "answer too large" : curl_easy_strerror(code);
    return result;
  }
  // An HTTP error such as 404 also gets here: transferred says an answer came, not that it was a
  // good one.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  result.transferred = true;
  result.body = std::move(sink.body);
  return result;
}

}  // namespace eng
