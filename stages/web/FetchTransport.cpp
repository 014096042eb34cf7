// The web stage's requests: the HTTP client's worker thread is a Web Worker, where the
// browser lets a request wait for its answer, so the client's one-at-a-time rule holds.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/network/HttpTransport.h"

namespace {

// Status -1 when the request never reached a server (network down, blocked). The body
// comes back in a malloc'd buffer the caller frees.
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(int, hog_fetch_sync, (int post, const char* url, const char* body, int bodyLength, char** answer,
                            int* answerLength), {
  const xhr = new XMLHttpRequest();
  let status = -1;
  let text = "";
  try {
    xhr.open(post ? "POST" : "GET", UTF8ToString(url), false);
    if (post) xhr.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    xhr.send(post ? UTF8ToString(body, bodyLength) : null);
    status = xhr.status === 0 ? -1 : xhr.status;
    text = xhr.responseText || "";
  } catch (e) {
    status = -1;
  }
  const length = lengthBytesUTF8(text);
  const buffer = _malloc(length + 1);
  stringToUTF8(text, buffer, length + 1);
  HEAP32[answer >> 2] = buffer;
  HEAP32[answerLength >> 2] = length;
  return status;
});
// clang-format on

class FetchTransport : public eng::HttpTransport {
 public:
  eng::HttpResult perform(const eng::HttpRequest& request) override {
    char* answer = nullptr;
    int length = 0;
    const std::string& body = request.getRequestData();
    const bool post = request.getRequestType() == eng::HttpRequest::Type::Post;
    const int status = hog_fetch_sync(post ? 1 : 0, request.getUrl().c_str(), body.c_str(),
                                      static_cast<int>(body.size()), &answer, &length);
    eng::HttpResult result;
    if (answer) {
      if (status > 0) result.body.assign(answer, static_cast<size_t>(length));
      std::free(answer);
    }
    if (status <= 0) {
      result.error = "no connection to the game server";
      return result;
    }
    result.transferred = true;
    result.status = status;
    return result;
  }
};

}  // namespace

namespace eng {
std::shared_ptr<HttpTransport> makeDeviceTransport() { return std::make_shared<FetchTransport>(); }
}  // namespace eng
